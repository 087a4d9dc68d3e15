// Fuzzes the certificate filler with arbitrary templates and names: the
// first line of the input is the student's name, the rest the template.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "certificates/certificate.h"
#include "certificates/translate.h"
#include "fuzz_odd_files.h"
#include "platform/files.h"

namespace {

char scratch[] = "/tmp/tavrion-fuzz-cert-XXXXXX";

void LeaveScratchDirectory() {
  unlink("CERT1A.CRT");
  unlink("CERT1A.PRN");
  if (chdir("/") == 0) rmdir(scratch);
}

void EnterScratchDirectory() {
  static bool entered = false;
  if (entered) return;
  if (mkdtemp(scratch) == nullptr || chdir(scratch) != 0) abort();
  atexit(LeaveScratchDirectory);
  entered = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnterScratchDirectory();
  static const bool oddFilesChecked = [] {
    fuzz_odd_files::Check("CERT1A.CRT", [] {
      unlink("CERT1A.PRN");
      Certificate certificate(1, "A", "Robin");
      return access("CERT1A.PRN", F_OK) != 0;
    });
    return true;
  }();
  (void)oddFilesChecked;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t cut = input.find('\n');
  std::string name(input.substr(0, cut == std::string_view::npos ? 0 : cut));
  std::string_view body = cut == std::string_view::npos ? input : input.substr(cut + 1);
  name = name.c_str();  // a C text ends at its first NUL

  // The line filler keeps every line's length, whatever the keys and values.
  Translate filler;
  filler.Add("<NAME", name.c_str());
  filler.Add("<", ">>");
  filler.Add(">", "");
  std::string line(body.substr(0, 300));
  const size_t length = line.size();
  filler.TranslateLine(line);
  if (line.size() != length) abort();

  // The whole file: every written line is one piece of at most 119 characters.
  unlink("CERT1A.PRN");
  if (!platform::WriteFileAtomically("CERT1A.CRT", body)) return 0;
  Certificate certificate(1, "A", name.c_str());
  std::string out;
  if (!platform::ReadWholeFile("CERT1A.PRN", out)) return 0;
  if (!out.empty() && out.back() != '\n') abort();
  size_t start = 0;
  while (start < out.size()) {
    size_t end = out.find('\n', start);
    if (end - start > Translate::kLinePiece) abort();
    start = end + 1;
  }
  return 0;
}
