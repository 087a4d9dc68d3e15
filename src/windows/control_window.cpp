/*
 * Switches between chains of windows by saving the next pointer in a slot and later putting it
 * back; a slot only points at its chain, so releasing one deletes no window.
 */
#include "windows/control_window.h"

#include "platform/console.h"
#include "platform/screen.h"

ControlWindow::ControlWindow(WindowManager* owner, int16_t x, int16_t y, int16_t width, int16_t height)
    : Window(owner, x, y, width, height) {}

ControlWindow::~ControlWindow() = default;

int16_t ControlWindow::StorePath() { return StorePathAt(pathCount); }

int16_t ControlWindow::StorePathAt(int16_t slot) {
  const char* fault = nullptr;
  if (slot < 0 || slot >= kSlots) {
    fault = "OOPS!!!! - Store too many paths!!!";
  } else if (paths[static_cast<size_t>(slot)] != nullptr) {
    fault = "!!! Attempt to re-store already active path";
  }
  if (fault == nullptr) {
    // Storing leaves next as it was; ClearPath is what detaches the chain.
    paths[static_cast<size_t>(slot)] = next;
    ++pathCount;
    return slot;
  }
  ReportFault(fault);
  return -1;
}

void ControlWindow::ReportFault(const char* message) {
  platform::Beep(100, 100);
  platform::Beep(200, 100);
  platform::TheScreen().Print(message);
  platform::WaitAnyKey();
}

void ControlWindow::RestorePath(int16_t slot) {
  if (slot < 0 || slot >= kSlots) return;
  Window* chain = paths[static_cast<size_t>(slot)];
  // An empty slot holds null, so restoring it detaches the current chain; a chain already linked
  // is not marked for redrawing.
  if (chain == next) return;
  next = chain;
  MarkDirty();
}

void ControlWindow::ReleasePath(int16_t slot) {
  if (slot < 0 || slot >= kSlots || paths[static_cast<size_t>(slot)] == nullptr) return;
  paths[static_cast<size_t>(slot)] = nullptr;
  --pathCount;
}
