// Small pieces the game levels share: dressing their windows, finding their
// settings, running a child screen, loading a screen pair, the wrong-key
// sound and the quotients by the speed target.
#pragma once

#include <cstdint>
#include <string>

class ControlWindow;
class FileScreen;
class KeyBoard;
class LeftHand;
class RightHand;
class Student;
class Window;
struct LevelSettings;

// Frame, title and colour of a level's window; the title colour is the
// window colour.
template <typename W>
W* DressWindow(W* window, int16_t frameStyle, const char* title, int16_t colour) {
  window->frameStyle = frameStyle;
  window->title = title;
  window->colour = colour;
  window->titleColour = colour;
  return window;
}

// The settings entry of a level (0-based) at the student's difficulty; a
// difficulty outside the table (an edited student file) falls back to the
// first.
LevelSettings& SettingsOfLevel(Student& student, int16_t level);

// Runs a child screen of a level with the level as caller and makes its
// path the current one.
void RunScreen(ControlWindow& level, Window& screen, int16_t path, int16_t& running);

// Loads "<stem>.SCR" and "<stem>.BSC".
void LoadScreenPair(FileScreen& screen, const std::string& stem);

// The hands and the hidden keyboard show the next key.
void SetHandsKey(KeyBoard& keyBoard, LeftHand& leftHand, RightHand& rightHand, int16_t key);

// The speaker's answer to a wrong key: 400 Hz for 25 ms.
void SoundWrongKey();

// numerator / (factor x speed), the product taken in 16 bits and the
// quotient truncated. A product of 0 (a target of 0 wpm from the command
// line or an edited student file) is taken as the slowest real target,
// 1 wpm, instead of dividing by zero.
int16_t DivideBySpeed(int16_t numerator, int16_t factor, int16_t speed);
