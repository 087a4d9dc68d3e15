#include "certificates/certificate.h"

#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/files.h"

namespace {

// The certificates this run could not write, by full path: whatever file
// stands under such a name is not the one the student just earned.
std::set<std::string>& UnwrittenCertificates() {
  static std::set<std::string> names;
  return names;
}

std::string FullPath(const std::string& fileName) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(platform::ResolveFileName(fileName), error);
  return error ? fileName : path.lexically_normal().string();
}

}  // namespace

Certificate::Certificate(int16_t level, const char* setName, const char* studentName) {
  char outputName[Translate::kNameSize];
  std::snprintf(outputName, sizeof outputName, "CERT%d%s.PRN", level, setName != nullptr ? setName : "");
  if (level < 1 || level > 3) {
    failure_ = FileFailure{outputName, "no level has that number"};
    return;
  }
  if (!IsSafeSetName(setName)) {
    failure_ = FileFailure{outputName, "the exercise set's name cannot be part of a file name"};
    return;
  }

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
  std::snprintf(translate.outputName, sizeof translate.outputName, "%s", outputName);
  translate.Add("<NAME", name);
  made_ = translate.Run(&failure_);
  if (made_) {
    UnwrittenCertificates().erase(FullPath(outputName));
  } else {
    UnwrittenCertificates().insert(FullPath(outputName));
  }
}

bool IsCertificateOffered(const std::string& fileName) {
  if (UnwrittenCertificates().count(FullPath(fileName)) != 0) return false;
  // Printing reads it: a folder, a device or a file the student may not
  // read is no certificate.
  std::FILE* file = platform::OpenBinaryForReading(fileName);
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}
