#pragma once
// Whole text files for the player to carry: written beside their final name
// and renamed into place, so a reader (or a crash) never meets half a file,
// and read with a size cap, so a wrong pick cannot swallow the memory.
#include <cstddef>
#include <string>
#include <string_view>

namespace sortie {

struct Text_File_Write {
  bool ok = false;
  std::string path;     // where the text went when ok
  std::string problem;  // otherwise, in a few words
};

// Writes `text` as `path`. With `replace` false an existing file is left as
// it is and the write fails (problem "exists").
Text_File_Write Write_Text_File(const std::string& path, std::string_view text, bool replace);

// Writes `text` into `folder` as `name` or, when that is taken, the first free
// "stem-2.ext", "stem-3.ext", ... : an earlier file is never replaced.
Text_File_Write Write_New_Text_File(const std::string& folder, const std::string& name, std::string_view text);

struct Text_File_Read {
  enum class Status { Read, Missing, Failed };
  Status status = Status::Failed;
  std::string text;
  std::string problem;
};

// The whole file, refused (Failed) when it is not a regular file or holds
// more than `maxBytes`.
Text_File_Read Read_Text_File(const std::string& path, size_t maxBytes);

// The most recently changed regular file in `folder` named like `name`
// with anything between its stem and its extension ("sortie-save.json" also
// finds "sortie-save-2.json" and "sortie-save (1).json"); empty when none.
std::string Newest_File_Named_Like(const std::string& folder, const std::string& name);

// The path with the home folder written as "~", for showing to the player.
std::string Shown_Path(const std::string& path);

}  // namespace sortie
