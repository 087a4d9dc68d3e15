// The way out for faults the program cannot go on from.
#pragma once

// Set by the program entry to the terminal's restore, so a fatal fault
// leaves a usable terminal behind.
void SetFatalErrorCleanup(void (*cleanup)());

// Restores the terminal, prints "<message>: file=<file>, line=<line>" and
// ends the program with exit code 3.
[[noreturn]] void FatalError(const char* message, const char* file, int line);
