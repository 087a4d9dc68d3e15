// Data files in the current directory.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The most bytes any reader takes from one file: a data file is small, and
// a file far larger is read only up to here, so no file holds the game.
inline constexpr size_t kMaxReadBytes = size_t{16} * 1024 * 1024;

// The name to open for a data file: the name itself when a file of exactly
// that name exists; else the one entry of its directory that matches it
// without regard to case; else the name unchanged.
std::string ResolveFileName(const std::string& name);

// Whether a file of that name (or its case-insensitive match) exists; it is
// not opened.
bool FileExists(const std::string& name);

// A name of a file in the current directory: not empty, no "/", not "." or
// "..". Names that come from outside (the student file, a template's
// settings) are opened only when they pass, so none leads elsewhere.
bool IsPlainFileName(const char* name);

// Every reader below opens only a regular file, found by ResolveFileName: a
// named pipe, a device or a folder in its place is a missing file, and the
// open never waits for a writer.

// A text file read line by line, in blocks. Lines come without their line
// feed, and a carriage return before the line feed is dropped. A line longer
// than the limit (at least 1) comes as several pieces of at most that many
// characters; a line of exactly the limit is one line.
class TextReader {
 public:
  explicit TextReader(const std::string& name);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // False at the end of the file.
  bool ReadLine(std::string& line, size_t maxChars = 255);

 private:
  // At least count bytes from pos_ on in the buffer; false when the file
  // ends (or reaches kMaxReadBytes) before.
  bool Ensure(size_t count);

  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  size_t taken_ = 0;  // bytes read from the file so far
};

// Opens a file for reading bytes. The caller reads a bounded amount.
std::FILE* OpenBinaryForReading(const std::string& name);

// Reads a whole file, up to kMaxReadBytes; false when it cannot be opened.
bool ReadWholeFile(const std::string& name, std::string& content);

// What a write does with a symbolic link at the name: the student's own
// file follows it (the student set it up); an output whose name a data file
// may give replaces the link, so that nothing elsewhere is written.
enum class AtLink { kReplace, kFollow };

// Replaces the file's content: written to a new file beside it (made
// exclusively, with the old file's mode, owner and group where allowed),
// synced, and renamed over it. A file that may not be written, or is no
// plain file, is left alone. Where the folder takes no new file, the file is
// written in place, its room claimed first. False on failure, with the
// system's reason in reason; the old file then stays whole and no new file
// is left behind.
bool WriteFileAtomically(const std::string& name, std::string_view content, std::string* reason = nullptr,
                         AtLink atLink = AtLink::kReplace);

}  // namespace platform
