#pragma once

namespace tarnsel {

// Writes "ERROR: ", the printf-formatted text and a line end to standard
// output, then flushes it. Standard output is redirected into the log file,
// so the line reaches the log even when the program dies right after; the
// stream stays locked for the whole line, so lines from the loader thread
// and the main thread never interleave.
void printError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace tarnsel
