// The command-line switches: applied in order to the current student
// record, before the Application exists. Messages go to standard output;
// only the refusal of a student file name goes to standard error.
#pragma once

#include <cstdint>
#include <string>

// Applies every argument (argv[1] on) in order. Ends the program with exit
// code 3 after the usage text.
void ApplyArguments(int argc, char** argv);
// Before anything is read: a student file name that does not fit the record
// uncut ends the program with exit code 3 and says why on standard error,
// so that no cut name leads to another file.
void RefuseUnfitFileNames(int argc, char** argv);
// The message for an argument whose -S name does not fit; empty when the
// argument is no such switch.
std::string UnfitFileNameMessage(const char* argument);
void ParseSwitch(const char* argument);
void SetDifficulty(const char* value);
[[noreturn]] void Usage(const char* argument);
void ShowParameter(int16_t index, const char* argument);

// The usage text for an argument (the empty text for a bare "?").
std::string UsageText(const char* argument);
// A decimal number as the switches read it, taken to 16 bits.
int16_t SwitchNumber(const char* text);

// Where the messages go: standard output, unless a test captures them.
void SetCommandLineOutput(std::string* capture);
