// A certificate whose file cannot be created: nothing is written, nothing
// is left behind, and nothing is reported on the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "certificates/certificate.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace {

std::set<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    names.insert(std::filesystem::relative(entry.path(), folder).string());
  }
  return names;
}

TEST(CertificateNotCreated, WritesNothingAndSaysNothing) {
  TempDir dir;
  platform::MemoryBackend mem;
  WriteFile("CERT1A.CRT", "  CERTIFICATE\n<NAME      >\n");
  // A folder in the certificate's place: no file of that name can be made.
  std::filesystem::create_directory("CERT1A.PRN");
  WriteFile("CERT1A.PRN/kept", "x");
  const auto before = FolderEntries(".");
  const std::string screen = platform::TheScreen().Text();

  { Certificate certificate(1, "A", "Ann"); }

  EXPECT_EQ(FolderEntries("."), before) << "no certificate and no half-written file";
  EXPECT_TRUE(std::filesystem::is_directory("CERT1A.PRN"));
  EXPECT_EQ(ReadFile("CERT1A.PRN/kept"), "x");
  EXPECT_EQ(ReadFile("CERT1A.CRT"), "  CERTIFICATE\n<NAME      >\n") << "the template stays as it was";
  EXPECT_EQ(platform::TheScreen().Text(), screen) << "nothing is reported";
  EXPECT_TRUE(mem.printed.empty());
}

}  // namespace
