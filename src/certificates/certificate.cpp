#include "certificates/certificate.h"

#include <cstdio>

#include "certificates/translate.h"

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
