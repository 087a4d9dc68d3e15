#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "certificates/certificate.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

// DEL is a control code to a printer too: it is blanked like the others.
TEST(CertificatePins, DeleteInTheNameBecomesABlank) {
  TempDir dir;
  WriteFile("CERT2B.CRT", "<NAME   >\n");
  Certificate c(2, "B",
                "Al\x7f"
                "Bo");
  EXPECT_EQ(ReadFile("CERT2B.PRN"), "  Al Bo  \n");
}

// Only levels 1 to 3 have certificates, whatever templates lie about.
TEST(CertificatePins, NoLevelOutsideOneToThreeIsFilled) {
  TempDir dir;
  for (const char* name : {"CERT0A.CRT", "CERT4A.CRT", "CERT-1A.CRT"}) WriteFile(name, "<NAME>\n");
  for (int16_t level : {0, 4, -1}) Certificate c(level, "A", "Al");
  for (const char* name : {"CERT0A.PRN", "CERT4A.PRN", "CERT-1A.PRN"}) {
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
  }
}

}  // namespace
