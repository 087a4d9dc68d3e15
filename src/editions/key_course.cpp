/*
 * Keeps the chosen course by address, so one passed to Select must outlive every later lookup.
 */
#include "editions/key_course.h"

namespace {

const KeyCourse* current = &TwoHandCourse;

}  // namespace

const KeyCourse& KeyCourse::Current() { return *current; }

void KeyCourse::Select(const KeyCourse& course) { current = &course; }

int16_t FingerColour(int16_t hand, int16_t finger) { return KeyCourse::Current().FingerColour(hand, finger); }
