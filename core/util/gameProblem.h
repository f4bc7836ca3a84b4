// Faults in the data the game reads (a damaged level file, a tip whose object is missing): one
// line each, so that a broken level says why it looks broken.
#pragma once

// Formats one line (cut at 250 characters) and writes it to the game log, the error log and
// standard error.
void gameReportProblem(const char* format, ...) __attribute__((format(printf, 1, 2)));
