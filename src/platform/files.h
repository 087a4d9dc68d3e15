// Data files in the current directory.
#pragma once

#include <cstddef>
#include <cstdint>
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

// A text file read line by line, in blocks. A line ends at a line feed, a
// carriage return, or the two as CR LF, and comes without its end. A line
// longer than the limit (at least 1) comes as several pieces of at most that
// many characters; a line of exactly the limit is one line.
class TextReader {
 public:
  explicit TextReader(const std::string& name);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  // Whether a plain file is there that could not be opened or read to its
  // end (no read permission, an I/O error); Error gives the system's code.
  // A missing file, or one that is no plain file, is no failure.
  bool Failed() const { return error_ != 0; }
  int Error() const { return error_; }
  // False at the end of the file.
  bool ReadLine(std::string& line, size_t maxChars = 255);

 private:
  // At least count bytes from pos_ on in the buffer; false when the file
  // ends (or reaches kMaxReadBytes) before.
  bool Ensure(size_t count);
  // Takes the line end at pos_: LF, CR, or CR LF.
  void SkipLineEnd();

  int error_ = 0;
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
// synced, and renamed over it; a failure then leaves the old file as it was.
// A file that may not be written, or is no plain file, is left alone.
//
// Where the folder takes no new file, the file is written in place: its
// room is claimed first (or, where the file system cannot claim room, the
// free room and the file-size limit are checked), so that a full disk or a
// size limit fails before a byte changes. An error while the bytes go in (an
// I/O error, a crash) can still leave that file torn.
//
// After a write that worked, the writer's own temporary files for this name
// that are older than a minute (left by a crash) are removed; a younger one
// may be another game's save in progress. False on failure, with the
// system's reason in reason; no new file is left behind.
bool WriteFileAtomically(const std::string& name, std::string_view content, std::string* reason = nullptr,
                         AtLink atLink = AtLink::kReplace);

// Where the file system cannot claim room: whether the file-size limit and
// the free room of fd's file system leave space for a file of size bytes
// (the whole size, not only its growth). Only a check: another program may
// take the room before the write. False with the system's code in error.
bool RoomIsFree(int fd, uint64_t size, int* error = nullptr);

// Whether entry (a name in a folder) is one of the temporary files that
// WriteFileAtomically makes for a file named base in that folder.
bool IsTemporaryFileOf(std::string_view entry, std::string_view base);

// A copy of the file from as a new file to, with from's permissions: never
// written over an existing file, unless that already holds the same bytes.
// False with the system's reason when it fails; nothing is then left at to.
bool CopyToNewFile(const std::string& from, const std::string& to, std::string* reason = nullptr);

}  // namespace platform
