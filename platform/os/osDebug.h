// Debugger output: diagnostic text for the developer.
#pragma once

// Writes the text unchanged to stderr (the developer's console stands in for a debugger);
// null is ignored. Any thread.
void osDebugOutput(const char* text);
