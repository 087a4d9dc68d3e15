// The certificate of a completed level: the level's template with the
// student's name filled in, saved for the certificate chooser to print.
#pragma once

#include <cstdint>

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
};
