// The command-line switches: applied in order to the current student
// record, before the Application exists. Messages go to standard output.
#pragma once

#include <cstdint>
#include <string>

// Applies every argument (argv[1] on) in order. Ends the program with exit
// code 3 after the usage text.
void ApplyArguments(int argc, char** argv);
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
