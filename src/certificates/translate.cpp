#include "certificates/translate.h"

#include <cstring>

#include "platform/files.h"
#include "text/cdt.h"

void Translate::Add(const char* key, const char* value) {
  if (count >= kMaxPairs) return;
  auto slot = static_cast<size_t>(count);
  CopyField(keys[slot].data(), kTextSize, key != nullptr ? key : "");
  CopyField(values[slot].data(), kTextSize, value != nullptr ? value : "");
  ++count;
}

void Translate::TranslateLine(std::string& line) const {
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    const char* key = keys[i].data();
    const size_t keyLength = std::strlen(key);
    if (keyLength == 0) continue;
    const size_t start = line.find(key, 0, keyLength);
    if (start == std::string::npos) continue;
    // A key without a closing mark on its line is no field.
    const size_t end = line.find('>', start + keyLength);
    if (end == std::string::npos) continue;

    const size_t width = end - start + 1;
    const std::string_view value(values[i].data());
    const size_t gap = width > value.size() ? width - value.size() : 0;
    std::string filled(gap / 2, ' ');
    filled += value;
    filled.append(gap - gap / 2, ' ');
    line.replace(start, width, filled, 0, width);
  }
}

void Translate::Run() const {
  if (!platform::IsPlainFileName(inputName) || !platform::IsPlainFileName(outputName)) return;
  if (!platform::FileExists(inputName)) return;
  platform::TextReader reader(inputName);
  if (!reader.IsOpen()) return;

  std::string output;
  std::string line;
  for (size_t n = 0; n < kMaxLines && reader.ReadLine(line, kLinePiece); ++n) {
    TranslateLine(line);
    output += line;
    output += '\n';
  }
  platform::WriteFileAtomically(outputName, output);
}
