// The frame's part of the engine logs (logMessage.h has the outputs themselves).
#pragma once

// Creates the file manager, switches the debugger output by "game.ini" [engine] DebugOutput
// (default 0: off), then reads the console level once: [BraskEngine] verbose of
// "BraskEngine.ini" in the user folder, default 0 (the level is 1 while it is read).
void logInitLevel();
const char* logLevelFilePath(); // the user folder, "/" and "BraskEngine.ini"
// Switches "gerr.log" in the temporary folder on or off.
void appEnableErrorLog(bool enabled);

// Memory-debugging keys of "game.ini" [main]: dbgMemoryMode, and dbgHeapMemoryTest and
// dbgMemoryLeaks when the mode is "crtdbg". Read only; nothing depends on them.
void dbgInitMemoryMode();
// The leak report at process exit: the engine keeps no records, so it prints nothing.
void dbgReportLeaks();
