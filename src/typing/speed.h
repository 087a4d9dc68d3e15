// Typing speed in words per minute, five keystrokes to a word, rounded half
// up; 32-bit arithmetic with truncated quotients.
#pragma once

#include <cstdint>

// (keys x 12 + secs / 2) / secs; 0 when secs is 0 or less.
int32_t WPM(int32_t keys, int32_t secs);
// The same after taking five keystrokes off for every error; negative when
// the errors outweigh the keys.
int32_t Adjusted(int32_t keys, int32_t errors, int32_t secs);
