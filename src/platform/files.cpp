#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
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

namespace {

constexpr size_t kReadBlock = 64 * 1024;

// Open errors that mean no file is there to read.
bool IsNoFileError(int error) {
  return error == ENOENT || error == ENOTDIR || error == ENXIO || error == ENODEV;
}

// A regular file opened for reading, or -1. O_NONBLOCK keeps the open of a
// named pipe from waiting for a writer; the pipe is then refused. error, when
// given, gets the code of an open that failed although a file is there.
int OpenRegularForReading(const std::string& name, int* error = nullptr) {
  if (name.empty()) return -1;
  const int fd = ::open(ResolveFileName(name).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (error != nullptr && !IsNoFileError(errno)) *error = errno;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

// Up to size bytes, short only at the end of the file or on an error (its
// code then in error, when given).
size_t ReadSome(int fd, char* to, size_t size, int* error = nullptr) {
  size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(fd, to + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && error != nullptr) *error = errno;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

}  // namespace

TextReader::TextReader(const std::string& name) : fd_(OpenRegularForReading(name, &error_)) {
  // Not cleared: only bytes read from the file are ever looked at.
  if (fd_ >= 0) buffer_.reset(new char[kReadBlock]);
}

TextReader::~TextReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool TextReader::Ensure(size_t count) {
  if (end_ - pos_ >= count) return true;
  if (fd_ < 0) return false;
  // Keep the bytes not yet taken, then fill the rest of the block.
  std::memmove(buffer_.get(), buffer_.get() + pos_, end_ - pos_);
  end_ -= pos_;
  pos_ = 0;
  while (end_ < count && taken_ < kMaxReadBytes) {
    const size_t want = std::min(kReadBlock - end_, kMaxReadBytes - taken_);
    const size_t got = ReadSome(fd_, buffer_.get() + end_, want, &error_);
    end_ += got;
    taken_ += got;
    if (got < want) break;
  }
  return end_ - pos_ >= count;
}

void TextReader::SkipLineEnd() {
  // The line feed of a CR LF may lie beyond the block.
  if (buffer_[pos_++] == '\r' && Ensure(1) && buffer_[pos_] == '\n') ++pos_;
}

bool TextReader::ReadLine(std::string& line, size_t maxChars) {
  line.clear();
  if (fd_ < 0) return false;
  maxChars = std::max<size_t>(maxChars, 1);
  bool any = false;
  while (line.size() < maxChars) {
    if (!Ensure(1)) return any;
    any = true;
    const char* from = buffer_.get() + pos_;
    const size_t span = std::min(end_ - pos_, maxChars - line.size());
    const auto* feed = static_cast<const char*>(std::memchr(from, '\n', span));
    const size_t before = feed != nullptr ? static_cast<size_t>(feed - from) : span;
    const auto* ret = static_cast<const char*>(std::memchr(from, '\r', before));
    const char* lineEnd = ret != nullptr ? ret : feed;
    if (lineEnd != nullptr) {
      line.append(from, static_cast<size_t>(lineEnd - from));
      pos_ += static_cast<size_t>(lineEnd - from);
      SkipLineEnd();
      return true;
    }
    line.append(from, span);
    pos_ += span;
  }
  // A full line: a line end right after it still belongs to it, so a line
  // of exactly the limit gains no empty one.
  if (Ensure(1) && (buffer_[pos_] == '\n' || buffer_[pos_] == '\r')) SkipLineEnd();
  return true;
}

std::FILE* OpenBinaryForReading(const std::string& name) {
  const int fd = OpenRegularForReading(name);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "rb");
  if (file == nullptr) ::close(fd);
  return file;
}

bool ReadWholeFile(const std::string& name, std::string& content) {
  content.clear();
  const int fd = OpenRegularForReading(name);
  if (fd < 0) return false;
  char buffer[kReadBlock];
  size_t n;
  while (content.size() < kMaxReadBytes &&
         (n = ReadSome(fd, buffer, std::min(sizeof buffer, kMaxReadBytes - content.size()))) > 0) {
    content.append(buffer, n);
  }
  ::close(fd);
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
// (or checked) before a byte of the old content changes, so that a full disk
// or a size limit leaves the file as it was. A failure after that can leave
// it torn; the caller is told.
bool WriteInPlace(int fd, std::string_view content, int& error) {
  const off_t size = static_cast<off_t>(content.size());
  if (size > 0 && ::fallocate(fd, 0, 0, size) != 0) {
    if (errno != EOPNOTSUPP && errno != ENOSYS) {
      error = errno;
      return false;
    }
    if (!RoomIsFree(fd, static_cast<uint64_t>(size), &error)) return false;
  }
  if (!WriteAllAt(fd, content, error)) return false;
  if (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0) {
    error = errno;
    return false;
  }
  return true;
}

// A temporary file older than this was left by a crash: a save takes far
// less, so a younger one may be another game's save in progress.
constexpr time_t kStaleTemporaryAge = 60;

// The writer's temporary files for target that a crash left beside it.
void RemoveStaleTemporaryFiles(const std::string& target) {
  const size_t slash = target.rfind('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  DIR* folder = ::opendir(FolderOf(target).c_str());
  if (folder == nullptr) return;
  const int folderFd = ::dirfd(folder);
  const time_t now = ::time(nullptr);
  while (const dirent* entry = ::readdir(folder)) {
    if (!IsTemporaryFileOf(entry->d_name, base)) continue;
    struct stat st {};
    if (::fstatat(folderFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now - st.st_mtime < kStaleTemporaryAge) continue;
    ::unlinkat(folderFd, entry->d_name, 0);
  }
  ::closedir(folder);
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
    if (ok) RemoveStaleTemporaryFiles(target);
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
  if (ok) {
    SyncFolder(FolderOf(target));
    RemoveStaleTemporaryFiles(target);
  }
  return ok || Fail(reason, error);
}

bool RoomIsFree(int fd, uint64_t size, int* error) {
  struct rlimit limit {};
  int why = 0;
  struct statvfs room {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && size > limit.rlim_cur) {
    why = EFBIG;
  } else if (::fstatvfs(fd, &room) != 0) {
    why = errno;
  } else {
    // The whole size counts, as a file system may put rewritten blocks
    // elsewhere.
    const uint64_t block = room.f_frsize != 0 ? room.f_frsize : 1;
    if ((size + block - 1) / block > static_cast<uint64_t>(room.f_bavail)) why = ENOSPC;
  }
  if (why != 0 && error != nullptr) *error = why;
  return why == 0;
}

bool IsTemporaryFileOf(std::string_view entry, std::string_view base) {
  // mkostemp's six letters and digits after the mark.
  constexpr std::string_view kMark = ".tmp";
  constexpr size_t kUnique = 6;
  if (entry.size() != base.size() + kMark.size() + kUnique) return false;
  if (entry.substr(0, base.size()) != base || entry.substr(base.size(), kMark.size()) != kMark) return false;
  const std::string_view unique = entry.substr(base.size() + kMark.size());
  return std::all_of(unique.begin(), unique.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

bool CopyToNewFile(const std::string& from, const std::string& to, std::string* reason) {
  int error = 0;
  const int in = OpenRegularForReading(from, &error);
  if (in < 0) return Fail(reason, error != 0 ? error : ENOENT);
  struct stat st {};
  std::string content;
  if (::fstat(in, &st) != 0) {
    error = errno;
  } else if (static_cast<uint64_t>(st.st_size) > kMaxReadBytes) {
    error = EFBIG;
  } else {
    char block[kReadBlock];
    // A file that grows past the bound while it is read is refused too.
    while (size_t n = ReadSome(in, block, sizeof block, &error)) {
      content.append(block, n);
      if (content.size() > kMaxReadBytes) {
        error = EFBIG;
        break;
      }
    }
  }
  ::close(in);
  if (error != 0) return Fail(reason, error);

  const int out =
      ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, st.st_mode & 0666);
  if (out < 0) {
    error = errno;
    std::string there;
    if (error == EEXIST && ReadWholeFile(to, there) && there == content) return true;
    return Fail(reason, error);
  }
  bool ok = WriteAllAt(out, content, error);
  if (ok && ::fsync(out) != 0) {
    error = errno;
    ok = false;
  }
  if (::close(out) != 0 && ok) {
    error = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(to.c_str());
    return Fail(reason, error);
  }
  SyncFolder(FolderOf(to));
  return true;
}

}  // namespace platform
