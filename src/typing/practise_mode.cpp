/*
 * Turns a practise mode or two option flags into label text.
 */
#include "typing/practise_mode.h"

const char* PractiseModeName(PractiseMode mode) {
  switch (mode) {
    case kModeRandom:
      return "Random";
    case kModeEasy:
      return "Easy practise";
    case kModeHard:
      return "Hard practise";
    default:
      return "<unknown>";
  }
}

std::string OptionsLabelText(int16_t marker, int16_t repeats) {
  // Both choices of each part are equally long, so the label has 16 characters whatever the flags.
  std::string label = marker ? "<> " : "   ";
  label += repeats ? "(   repeats) " : "(no repeats) ";
  return label;
}
