#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {
namespace {

bool ExactExists(const std::string& name) {
  struct stat st{};
  return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

bool IsPlainFileName(const char* name) {
  if (name == nullptr || name[0] == '\0') return false;
  if (std::strchr(name, '/') != nullptr) return false;
  return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

std::string ResolveFileName(const std::string& name) {
  if (name.empty() || ExactExists(name)) return name;
  size_t slash = name.rfind('/');
  std::string dir = slash == std::string::npos ? "." : name.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  std::string prefix = slash == std::string::npos ? "" : dir;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return name;
  std::vector<std::string> matches;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, base.c_str()) == 0) matches.emplace_back(e->d_name);
  }
  ::closedir(d);
  // Several entries differing only in case: take the first in byte order, so
  // the choice does not depend on the directory's order.
  std::sort(matches.begin(), matches.end());
  for (const auto& m : matches) {
    if (ExactExists(prefix + m)) return prefix + m;
  }
  return name;
}

bool FileExists(const std::string& name) { return !name.empty() && ExactExists(ResolveFileName(name)); }

TextReader::TextReader(const std::string& name) {
  if (!name.empty()) file_ = std::fopen(ResolveFileName(name).c_str(), "rb");
}

TextReader::~TextReader() {
  if (file_ != nullptr) std::fclose(file_);
}

bool TextReader::ReadLine(std::string& line, size_t maxChars) {
  line.clear();
  if (file_ == nullptr) return false;
  bool any = false;
  while (line.size() < maxChars) {
    int c = std::fgetc(file_);
    if (c == EOF) return any;
    any = true;
    if (c == '\n') return true;
    if (c == '\r') {
      int next = std::fgetc(file_);
      if (next == '\n') return true;
      if (next != EOF) std::ungetc(next, file_);
    }
    line += static_cast<char>(c);
  }
  return true;
}

std::FILE* OpenBinaryForReading(const std::string& name) {
  if (name.empty()) return nullptr;
  return std::fopen(ResolveFileName(name).c_str(), "rb");
}

bool ReadWholeFile(const std::string& name, std::string& content) {
  content.clear();
  std::FILE* f = OpenBinaryForReading(name);
  if (f == nullptr) return false;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) content.append(buffer, n);
  std::fclose(f);
  return true;
}

bool WriteFileAtomically(const std::string& name, std::string_view content) {
  if (name.empty()) return false;
  std::string target = ResolveFileName(name);
  std::string temp = target + ".tmp" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = content.data();
  size_t left = content.size();
  bool ok = true;
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

}  // namespace platform
