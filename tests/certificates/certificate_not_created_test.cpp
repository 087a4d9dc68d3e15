// A certificate that cannot be made: nothing is written, nothing is left
// behind, the certificate itself draws nothing, and its caller learns which
// file failed and why. The chooser then offers no file of that name.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "certificates/certificate.h"
#include "certificates/score_screen.h"
#include "platform/memory_backend.h"
#include "platform/screen.h"
#include "support/files.h"
#include "support/plain_user.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTemplate = "  CERTIFICATE\n<NAME      >\n";
constexpr const char* kOldCertificate = "  CERTIFICATE\n   Bob    \n";

std::set<std::string> FolderEntries(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    names.insert(fs::relative(entry.path(), folder).string());
  }
  return names;
}

// As on a full disk: no file of this process grows beyond a few bytes, and
// a write beyond them fails instead of ending the process.
bool AllowFewBytesPerFile() {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit few{8, 8};
  return ::setrlimit(RLIMIT_FSIZE, &few) == 0;
}

struct Unmakeable {
  const char* name;
  std::function<void()> setUp;
  const char* failedFile;
  int error;
  bool reading;  // the template failed, not the certificate
  // Where the certificate is made: here, as a plain user (file modes hold
  // even for root), or in a process whose files may hold only a few bytes,
  // as on a full disk.
  enum class Where { kHere, kAsPlainUser, kNoRoom } where;
};

void PrintTo(const Unmakeable& c, std::ostream* os) { *os << c.name; }

class CertificateNotCreated : public testing::TestWithParam<Unmakeable> {
 protected:
  void SetUp() override {
    // The plain user must reach the folder.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  }
  TempDir dir;
  platform::MemoryBackend mem;
};

TEST_P(CertificateNotCreated, WritesNothingDrawsNothingAndTellsWhy) {
  const Unmakeable& c = GetParam();
  c.setUp();
  const auto before = FolderEntries(".");
  const std::string screen = platform::TheScreen().Text();
  const auto checks = [&] {
    Certificate certificate(1, "A", "Ann");
    EXPECT_FALSE(certificate.Made());
    EXPECT_EQ(certificate.Failure().fileName, c.failedFile);
    EXPECT_EQ(certificate.Failure().reason, std::strerror(c.error));
    EXPECT_EQ(certificate.Failure().reading, c.reading);
    EXPECT_EQ(FolderEntries("."), before) << "no certificate and no half-written file";
    EXPECT_EQ(platform::TheScreen().Text(), screen) << "the certificate itself draws nothing";
    EXPECT_TRUE(mem.printed.empty());
    // Whatever stands under the certificate's name is not the one just
    // earned: the chooser offers none.
    EXPECT_FALSE(IsCertificateOffered("CERT1A.PRN"));
    ScoreScreen chooser(nullptr, 18, 8, 43, 12);
    EXPECT_EQ(chooser.present[0][0], 0);
    EXPECT_EQ(chooser.count, 0);
  };
  switch (c.where) {
    case Unmakeable::Where::kHere:
      checks();
      break;
    case Unmakeable::Where::kAsPlainUser:
      AsPlainUser(checks);
      break;
    case Unmakeable::Where::kNoRoom:
      EXPECT_EXIT(
          {
            if (!AllowFewBytesPerFile()) _exit(2);
            checks();
            _exit(::testing::Test::HasFailure() ? 1 : 0);
          },
          ::testing::ExitedWithCode(0), "");
      break;
  }
  if (fs::is_regular_file("CERT1A.CRT")) {
    EXPECT_EQ(ReadFile("CERT1A.CRT"), kTemplate) << "the template stays";
  }
  if (fs::is_regular_file("CERT1A.PRN")) {
    EXPECT_EQ(ReadFile("CERT1A.PRN"), kOldCertificate) << "the old one stays";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, CertificateNotCreated,
    testing::Values(Unmakeable{"FolderInTheCertificatesPlace",
                               [] {
                                 WriteFile("CERT1A.CRT", kTemplate);
                                 fs::create_directory("CERT1A.PRN");
                                 WriteFile("CERT1A.PRN/kept", "x");
                               },
                               "CERT1A.PRN", EISDIR, false, Unmakeable::Where::kHere},
                    Unmakeable{"ReadOnlyCertificate",
                               [] {
                                 WriteFile("CERT1A.CRT", kTemplate);
                                 WriteFile("CERT1A.PRN", kOldCertificate);
                                 ASSERT_EQ(::chmod("CERT1A.PRN", 0444), 0);
                                 // Offered before the failure: it is a certificate of an
                                 // earlier completion.
                                 EXPECT_TRUE(IsCertificateOffered("CERT1A.PRN"));
                               },
                               "CERT1A.PRN", EACCES, false, Unmakeable::Where::kAsPlainUser},
                    Unmakeable{"MissingTemplate", [] { WriteFile("CERT1A.PRN", kOldCertificate); },
                               "CERT1A.CRT", ENOENT, true, Unmakeable::Where::kHere},
                    Unmakeable{"TemplateThatIsAFolder", [] { fs::create_directory("CERT1A.CRT"); },
                               "CERT1A.CRT", EISDIR, true, Unmakeable::Where::kHere},
                    Unmakeable{"UnreadableTemplate",
                               [] {
                                 WriteFile("CERT1A.CRT", kTemplate);
                                 ASSERT_EQ(::chmod("CERT1A.CRT", 0200), 0);
                               },
                               "CERT1A.CRT", EACCES, true, Unmakeable::Where::kAsPlainUser},
                    Unmakeable{"NoRoomForTheCertificate",
                               [] {
                                 WriteFile("CERT1A.CRT", kTemplate);
                                 WriteFile("CERT1A.PRN", kOldCertificate);
                               },
                               "CERT1A.PRN", EFBIG, false, Unmakeable::Where::kNoRoom}),
    [](const testing::TestParamInfo<Unmakeable>& info) { return info.param.name; });

// The chooser's doubt lasts only until a certificate of that name is made.
TEST(CertificateOffered, AfterAFailureUntilTheNextCertificateIsMade) {
  TempDir dir;
  platform::MemoryBackend mem;
  WriteFile("CERT2B.PRN", kOldCertificate);
  EXPECT_TRUE(IsCertificateOffered("CERT2B.PRN"));
  EXPECT_FALSE(Certificate(2, "B", "Ann").Made()) << "no template";
  EXPECT_FALSE(IsCertificateOffered("CERT2B.PRN"));
  EXPECT_FALSE(IsCertificateOffered("cert2b.prn")) << "the same file by another case";
  EXPECT_FALSE(IsCertificateOffered("CERT1A.PRN")) << "no file at all";

  WriteFile("CERT2B.CRT", "<NAME>\n");
  EXPECT_TRUE(Certificate(2, "B", "Ann").Made());
  EXPECT_TRUE(IsCertificateOffered("CERT2B.PRN"));
  EXPECT_EQ(ReadFile("CERT2B.PRN"), " Ann  \n");
}

}  // namespace
