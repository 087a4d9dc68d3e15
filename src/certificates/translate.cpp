/*
 * Fills the fields of a template file with stored values and writes the result to another file.
 * Add collects key and value pairs, then Run reads the template line by line, passes each line
 * through TranslateLine and writes the output once the reading is over. The names and pairs must
 * be set before Run.
 */
#include "certificates/translate.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/files.h"
#include "text/cdt.h"

void Translate::Add(const char* key, const char* value) {
  // Pairs beyond the limit are dropped without a sign to the caller.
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
    // An empty key would match at the start of the line and swallow everything up to the first
    // '>'.
    if (keyLength == 0) continue;
    const size_t start = line.find(key, 0, keyLength);
    if (start == std::string::npos) continue;
    // A key without a closing mark on its line is no field.
    const size_t end = line.find('>', start + keyLength);
    if (end == std::string::npos) continue;

    // The field runs from the key to its '>', both included, and keeps that width so the layout
    // around it does not shift. "<NAME   >" is 9 wide: "Anna" leaves a gap of 5, 2 blanks before
    // and 3 after. A longer value is cut to the width.
    const size_t width = end - start + 1;
    const std::string_view value(values[i].data());
    const size_t gap = width > value.size() ? width - value.size() : 0;
    std::string filled(gap / 2, ' ');
    filled += value;
    filled.append(gap - gap / 2, ' ');
    line.replace(start, width, filled, 0, width);
  }
}

namespace {

// Returns false so that Run can record the failure and leave in one statement; failure may be
// null.
bool Fail(FileFailure* failure, const char* fileName, std::string reason, bool reading) {
  if (failure != nullptr) *failure = FileFailure{fileName, std::move(reason), reading};
  return false;
}

// Why a template that the reader refused cannot be read.
std::string WhyUnreadable(const char* fileName) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(platform::ResolveFileName(fileName), error);
  if (error) return error.message();
  if (fs::is_directory(status)) return std::make_error_code(std::errc::is_a_directory).message();
  // Checked before the open below, which could block on a pipe.
  if (!fs::is_regular_file(status)) return "not a plain file";
  std::FILE* file = std::fopen(platform::ResolveFileName(fileName).c_str(), "r");
  if (file == nullptr) return std::strerror(errno);
  std::fclose(file);
  return "could not be read";
}

}  // namespace

bool Translate::Run(FileFailure* failure) const {
  if (!platform::IsPlainFileName(inputName)) return Fail(failure, inputName, "not a plain file name", true);
  if (!platform::IsPlainFileName(outputName))
    return Fail(failure, outputName, "not a plain file name", false);
  platform::TextReader reader(inputName);
  if (!reader.IsOpen()) return Fail(failure, inputName, WhyUnreadable(inputName), true);

  std::string output;
  std::string line;
  // Lines past kMaxLines are left out, and the print file still counts as made.
  for (size_t n = 0; n < kMaxLines && reader.ReadLine(line, kLinePiece); ++n) {
    TranslateLine(line);
    output += line;
    output += '\n';
  }
  std::string reason;
  if (!platform::WriteFileAtomically(outputName, output, &reason))
    return Fail(failure, outputName, reason, false);
  return true;
}
