// Stages the delivered data files into the play folder: each file of the
// data folder is converted from UTF-8 to code page 437 and written under the
// same name, and every text screen also gets its screen image, made by the
// game's own screen-file code. Nothing in the play folder is ever deleted.
//
//   tavrion_stage DATA_DIR PLAY_DIR
//
// The data folder's SCREENS.LST (not staged) says what is not the default:
//   .Image,<text screen>,<image name>     an image name other than NAME.BSC
//   .Pictures,<pattern>                   files that are text screens whose
//                                         image puts a B after the dot
//                                         (REWARD1.1A -> REWARD1.B1A)
//   .Look,<pattern>,<frame>,<colour>,<title>
//                                         the window the game shows the
//                                         screen in; the image keeps it
// Patterns are shell patterns without regard to case; the first .Look that
// matches wins.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"
#include "text/cdt.h"
#include "windows/file_screen.h"
#include "windows/window_manager.h"

namespace {

constexpr const char* kManifestName = "SCREENS.LST";

struct Look {
  std::string pattern;
  int16_t frameStyle = 2;
  int16_t colour = 7;
  std::string title;
};

struct Manifest {
  struct Image {
    std::string screen, image;
    int line;
  };
  std::vector<Image> images;
  std::vector<std::string> pictures;
  std::vector<Look> looks;
};

class Stager {
 public:
  Stager(std::string dataDir, std::string playDir)
      : dataDir_(std::move(dataDir)), playDir_(std::move(playDir)) {}

  bool Run();

 private:
  void Error(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "stage: %s: %s\n", where.c_str(), what.c_str());
    failed_ = true;
  }
  std::string DataPath(const std::string& name) const { return dataDir_ + "/" + name; }
  std::string PlayPath(const std::string& name) const { return playDir_ + "/" + name; }

  bool ListDataFiles();
  void ReadManifest();
  bool Convert(const std::string& name, const std::string& utf8, std::string& cp437);
  std::string ImageNameFor(const std::string& name) const;
  const Look& LookFor(const std::string& name) const;
  void MakeImage(const std::string& name, const std::string& image);

  std::string dataDir_, playDir_;
  std::vector<std::string> files_;
  Manifest manifest_;
  Look defaultLook_;
  bool failed_ = false;
};

bool SameName(const std::string& a, const std::string& b) { return EqualsIgnoreCase(a.c_str(), b.c_str()); }

bool Matches(const std::string& pattern, const std::string& name) {
  return ::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

bool EndsWithIgnoreCase(const std::string& name, const std::string& ending) {
  return name.size() >= ending.size() && SameName(name.substr(name.size() - ending.size()), ending);
}

// A name the play folder can take as it is: no folder part, nothing hidden.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos && name.size() < 80;
}

std::string HexBytes(std::string_view bytes) {
  std::string out;
  for (unsigned char b : bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%s%02x", out.empty() ? "" : " ", b);
    out += hex;
  }
  return out;
}

bool Stager::ListDataFiles() {
  DIR* dir = ::opendir(dataDir_.c_str());
  if (dir == nullptr) {
    Error(dataDir_, "cannot open the data folder");
    return false;
  }
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    struct stat st {};
    if (name[0] == '.' || ::stat(DataPath(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (SameName(name, kManifestName)) continue;
    files_.push_back(name);
  }
  ::closedir(dir);
  std::sort(files_.begin(), files_.end());
  return true;
}

void Stager::ReadManifest() {
  const std::string path = DataPath(kManifestName);
  platform::TextReader reader(path);
  if (!reader.IsOpen()) return;
  std::string line;
  for (int number = 1; reader.ReadLine(line); ++number) {
    const std::string where = path + ":" + std::to_string(number);
    if (line.empty() || line[0] == '!') continue;
    if (line[0] != '.') {
      Error(where, "not a directive or a comment");
      continue;
    }
    CDT directive(line.c_str());
    directive.StripNewline();
    directive.SkipDots();
    if (directive.Is(0, "IMAGE")) {
      Manifest::Image entry{directive.Field(1), "", number};
      entry.image = directive.Field(2);
      if (!IsPlainFileName(entry.screen) || !IsPlainFileName(entry.image)) {
        Error(where, ".Image needs a text screen and an image name, both plain file names");
        continue;
      }
      manifest_.images.push_back(entry);
    } else if (directive.Is(0, "PICTURES")) {
      std::string pattern = directive.Field(1);
      if (pattern.empty()) {
        Error(where, ".Pictures needs a pattern");
        continue;
      }
      manifest_.pictures.push_back(pattern);
    } else if (directive.Is(0, "LOOK")) {
      Look look;
      look.pattern = directive.Field(1);
      look.frameStyle = IntOr(directive.Field(2), look.frameStyle);
      look.colour = IntOr(directive.Field(3), look.colour);
      look.title = directive.Field(4);
      if (look.pattern.empty()) {
        Error(where, ".Look needs a pattern");
        continue;
      }
      manifest_.looks.push_back(look);
    } else {
      Error(where, std::string("unknown directive \"") + directive.Field(0) + "\"");
    }
  }
  for (const auto& entry : manifest_.images) {
    bool present = std::any_of(files_.begin(), files_.end(),
                               [&](const std::string& f) { return SameName(f, entry.screen); });
    if (!present) {
      std::fprintf(stderr, "stage: %s:%d: note: %s is not in the data folder\n", path.c_str(), entry.line,
                   entry.screen.c_str());
    }
  }
}

// UTF-8 to code page 437, one character at a time so that a fault can be
// named by its line and column.
bool Stager::Convert(const std::string& name, const std::string& utf8, std::string& cp437) {
  std::string_view text = utf8;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte order mark is no text
  constexpr int kMaxReports = 5;  // a binary file in the data folder would flood the log
  int faults = 0;
  int line = 1, column = 1;
  for (size_t i = 0; i < text.size() && faults < kMaxReports; ++column) {
    size_t length = 1;
    while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80 &&
           static_cast<unsigned char>(text[i]) >= 0xC0) {
      ++length;
    }
    std::string_view character = text.substr(i, length);
    std::string byte;
    const std::string where = DataPath(name) + ":" + std::to_string(line) + ":" + std::to_string(column);
    if (!platform::Utf8ToCp437(character, byte) || byte.size() != 1) {
      Error(where, "\"" + std::string(character) + "\" (bytes " + HexBytes(character) +
                       ") has no code page 437 form");
      ++faults;
    } else if (length > 1 && (byte[0] == '\n' || byte[0] == '\r')) {
      // The glyphs of the line-end bytes would break the line when read back.
      Error(where, "\"" + std::string(character) + "\" cannot be kept in a line-based data file");
      ++faults;
    } else {
      cp437 += byte;
    }
    if (character == "\n") {
      ++line;
      column = 0;
    }
    i += length;
  }
  return faults == 0;
}

std::string Stager::ImageNameFor(const std::string& name) const {
  for (const auto& entry : manifest_.images) {
    if (SameName(entry.screen, name)) return entry.image;
  }
  const size_t dot = name.rfind('.');
  if (EndsWithIgnoreCase(name, ".SCR")) return name.substr(0, dot) + ".BSC";
  for (const auto& pattern : manifest_.pictures) {
    if (dot != std::string::npos && Matches(pattern, name)) {
      return name.substr(0, dot + 1) + "B" + name.substr(dot + 1);
    }
  }
  return "";
}

const Look& Stager::LookFor(const std::string& name) const {
  for (const auto& look : manifest_.looks) {
    if (Matches(look.pattern, name)) return look;
  }
  return defaultLook_;
}

void Stager::MakeImage(const std::string& name, const std::string& image) {
  // The panel's client area; the size plays no part in the image.
  WindowManager windows(nullptr, "stage");
  FileScreen screen(&windows, 2, 2, 78, 22);
  const Look& look = LookFor(name);
  screen.frameStyle = look.frameStyle;
  screen.colour = look.colour;
  screen.titleColour = look.colour;
  screen.SetOwnTitle(look.title.c_str());
  // No image name: the text screen itself is read, never an older image.
  screen.Load(PlayPath(name).c_str(), "");
  if (screen.SaveBinary(PlayPath(image).c_str()) != 0)
    Error(PlayPath(image), "cannot write the screen image");
}

bool Stager::Run() {
  if (!ListDataFiles()) return false;
  ReadManifest();

  // Every name written must be unique, or one file would overwrite another.
  std::vector<std::pair<std::string, std::string>> images;
  for (const auto& name : files_) {
    std::string image = ImageNameFor(name);
    if (image.empty()) continue;
    auto clash = [&](const std::string& other) { return SameName(other, image); };
    if (std::any_of(files_.begin(), files_.end(), clash)) {
      Error(DataPath(name), "its image " + image + " would overwrite the data file of that name");
      continue;
    }
    bool taken =
        std::any_of(images.begin(), images.end(), [&](const auto& p) { return SameName(p.second, image); });
    if (taken) {
      Error(DataPath(name), "its image " + image + " is the image of another screen too");
      continue;
    }
    images.emplace_back(name, image);
  }

  for (const auto& name : files_) {
    std::string utf8, cp437;
    if (!platform::ReadWholeFile(DataPath(name), utf8)) {
      Error(DataPath(name), "cannot read it");
      continue;
    }
    if (!Convert(name, utf8, cp437)) continue;
    if (!platform::WriteFileAtomically(PlayPath(name), cp437)) {
      Error(PlayPath(name), "cannot write it");
      continue;
    }
    for (const auto& [screen, image] : images) {
      if (screen == name) MakeImage(name, image);
    }
  }
  return !failed_;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DATA_DIR PLAY_DIR\n", argc > 0 ? argv[0] : "tavrion_stage");
    return 2;
  }
  ::mkdir(argv[2], 0755);
  return Stager(argv[1], argv[2]).Run() ? 0 : 1;
}
