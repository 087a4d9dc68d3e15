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

namespace {

// The student's reason for a failed write: the system's own text.
bool Fail(std::string* reason, const char* text) {
  if (reason != nullptr) *reason = text;
  return false;
}
bool Fail(std::string* reason, int error) { return Fail(reason, std::strerror(error)); }

// Where path leads through its symbolic links (a name that need not exist).
bool FollowLinks(std::string path, std::string& target, int& error) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = path;
      return true;
    }
    std::string link(4096, '\0');
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<size_t>(n) >= link.size()) {
      error = n < 0 ? errno : ENAMETOOLONG;
      return false;
    }
    link.resize(static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    path = link.front() == '/' || slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
  }
  error = ELOOP;
  return false;
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAllAt(int fd, std::string_view content, int& error) {
  size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = ::pwrite(fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// The last resort where the folder takes no new file: the room is claimed
// first, so that a full disk or a size limit fails before a byte of the old
// content changes.
bool WriteInPlace(int fd, std::string_view content, int& error) {
  const off_t size = static_cast<off_t>(content.size());
  if (size > 0 && ::fallocate(fd, 0, 0, size) != 0 && errno != EOPNOTSUPP && errno != ENOSYS) {
    error = errno;
    return false;
  }
  if (!WriteAllAt(fd, content, error)) return false;
  if (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0) {
    error = errno;
    return false;
  }
  return true;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// So that the rename itself survives a power cut.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::string& name, std::string_view content, std::string* reason,
                         AtLink atLink) {
  if (name.empty()) return Fail(reason, ENOENT);
  std::string target = ResolveFileName(name);
  int error = 0;
  if (atLink == AtLink::kFollow && !FollowLinks(target, target, error)) return Fail(reason, error);

  // An old file is replaced only when it is a plain file the student may
  // write; its descriptor serves the writing in place. A link to be
  // replaced counts as no old file.
  int oldFd = -1;
  struct stat old {};
  if (::lstat(target.c_str(), &old) != 0) {
    if (errno != ENOENT) return Fail(reason, errno);
  } else if (!S_ISLNK(old.st_mode)) {
    if (!S_ISREG(old.st_mode))
      return S_ISDIR(old.st_mode) ? Fail(reason, EISDIR) : Fail(reason, "not a plain file");
    oldFd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (oldFd < 0) return Fail(reason, errno);
    if (::fstat(oldFd, &old) != 0 || !S_ISREG(old.st_mode)) {
      ::close(oldFd);
      return Fail(reason, "not a plain file");
    }
  }

  std::string temp = target + ".tmpXXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    bool ok = false;
    if (oldFd >= 0) {
      ok = WriteInPlace(oldFd, content, error);
      ::close(oldFd);
    }
    return ok || Fail(reason, error);
  }
  mode_t mode = NewFileMode();
  if (oldFd >= 0) {
    mode = old.st_mode & 07777;
    // Owner and group where allowed (the group alone, failing that); the
    // mode after them, as a change of owner clears its set-id bits.
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
      (void)!::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
  }
  bool ok = true;
  if (::fchmod(fd, mode) != 0 || !WriteAllAt(fd, content, error) || ::fsync(fd) != 0) {
    if (error == 0) error = errno;
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = errno;
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    error = errno;
    ok = false;
  }
  if (!ok) ::unlink(temp.c_str());
  if (oldFd >= 0) ::close(oldFd);
  if (ok) SyncFolder(FolderOf(target));
  return ok || Fail(reason, error);
}

}  // namespace platform
