/*
 * Plays keyboard, clock, speaker and printer without really waiting: waits and delays only add to
 * nowMs_, which also stamps the tones, while keys and printer statuses come off queues in order.
 */
#include "platform/memory_backend.h"

#include "platform/screen.h"

namespace platform {

MemoryBackend::MemoryBackend() {
  previous_ = InstallBackend(this);
  TheScreen().Reset();
}

// Nested backends must go in reverse order of their making, or a destroyed one is installed again.
MemoryBackend::~MemoryBackend() { InstallBackend(previous_); }

void MemoryBackend::QueueKey(int key) {
  // Key 315 is queued as the two bytes 0 and 59; zero and negative keys queue nothing.
  if (key >= 256) {
    keys_.push_back(0);
    keys_.push_back(static_cast<uint8_t>(key - 256));
  } else if (key > 0) {
    keys_.push_back(static_cast<uint8_t>(key));
  }
}

void MemoryBackend::QueueText(std::string_view bytes) {
  for (char c : bytes) keys_.push_back(static_cast<uint8_t>(c));
}

bool MemoryBackend::KeyWaiting() { return !keys_.empty(); }

uint8_t MemoryBackend::ReadKeyByte() {
  if (keys_.empty() && onStarved) onStarved();
  // Looked at again, since onStarved may have queued keys.
  if (keys_.empty()) {
    ++starvedReads;
    return 27;
  }
  uint8_t b = keys_.front();
  keys_.pop_front();
  return b;
}

void MemoryBackend::WaitForKey(int timeoutMs) {
  if (keys_.empty() && onStarved) onStarved();
  if (!keys_.empty() || timeoutMs <= 0) return;
  nowMs_ += timeoutMs;
  waitedMs += timeoutMs;
}

void MemoryBackend::Delay(int ms) {
  delays.push_back(ms);
  nowMs_ += ms;
}

void MemoryBackend::ToneOn(int hertz) { tones.push_back({hertz, nowMs_}); }
void MemoryBackend::ToneOff() { tones.push_back({0, nowMs_}); }

// Init, status and put-byte calls each use up one script entry.
uint8_t MemoryBackend::NextPrinterStatus() {
  if (printerStatusScript.empty()) return printerDefaultStatus;
  uint8_t s = printerStatusScript.front();
  printerStatusScript.pop_front();
  return s;
}

uint8_t MemoryBackend::PrinterInit() {
  ++printerInits;
  return NextPrinterStatus();
}

uint8_t MemoryBackend::PrinterStatus() { return NextPrinterStatus(); }

uint8_t MemoryBackend::PrinterPutByte(uint8_t byte) {
  printed += static_cast<char>(byte);
  return NextPrinterStatus();
}

}  // namespace platform
