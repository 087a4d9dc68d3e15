// The certificate of a completed level: the level's template with the
// student's name filled in, saved for the certificate chooser to print.
#pragma once

#include <cstdint>
#include <string>

#include "certificates/translate.h"
// IsSafeSetName, the rule for the set name in a certificate's file name.
#include "student/student.h"

class Certificate {
 public:
  // Reads "CERT<level><set>.CRT" and writes "CERT<level><set>.PRN". Makes
  // nothing for a level outside 1 to 3 or a set name that is not one to
  // three letters and digits, so no outside text shapes a path.
  Certificate(int16_t level, const char* setName, const char* studentName);
  ~Certificate() = default;
  Certificate(const Certificate&) = delete;
  Certificate& operator=(const Certificate&) = delete;

  // Whether the certificate file was written.
  bool Made() const { return made_; }
  // When it was not: the file that could not be read or written, and why.
  const FileFailure& Failure() const { return failure_; }

 private:
  bool made_ = false;
  FileFailure failure_;
};

// Whether the chooser may offer the certificate file of that name: a plain
// file that can be read, and not one that this run failed to replace, so
// that an old certificate is never taken for the one just earned.
bool IsCertificateOffered(const std::string& fileName);
