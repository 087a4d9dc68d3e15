#include "certificates/certificate.h"

#include <cstdio>
#include <cstring>

#include "certificates/translate.h"

namespace {

bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

bool IsSafeSetName(const char* setName) {
  if (setName == nullptr) return false;
  const size_t length = std::strlen(setName);
  if (length == 0 || length > 3) return false;
  for (size_t i = 0; i < length; ++i) {
    if (!IsAsciiLetterOrDigit(setName[i])) return false;
  }
  return true;
}

Certificate::Certificate(int16_t level, const char* setName, const char* studentName) {
  if (level < 1 || level > 3 || !IsSafeSetName(setName)) return;

  // The certificate goes to a printer: no control code of an edited student
  // file may ride along in the name.
  char name[Translate::kTextSize] = {};
  std::snprintf(name, sizeof name, "%s", studentName != nullptr ? studentName : "");
  for (char& c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte != 0 && (byte < 32 || byte == 127)) c = ' ';
  }

  Translate translate;
  std::snprintf(translate.inputName, sizeof translate.inputName, "CERT%d%s.CRT", level, setName);
  std::snprintf(translate.outputName, sizeof translate.outputName, "CERT%d%s.PRN", level, setName);
  translate.Add("<NAME", name);
  translate.Run();
}
