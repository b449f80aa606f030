#pragma once
// One copy of the game at a time saves into a data directory. The copy that
// first uses the directory holds a lock on a small file there for its whole
// run (the system drops it when the process ends, however it ends); a second
// copy sees the lock taken and leaves the saved data to the first, so two
// games never write over each other's progress.
#include <string>

namespace sortie {

class Run_Lock {
 public:
  enum class Claim { Held, Taken_By_Another, Not_Possible };

  explicit Run_Lock(std::string file) : file(std::move(file)) {}
  ~Run_Lock() { Release(); }
  Run_Lock(const Run_Lock&) = delete;
  Run_Lock& operator=(const Run_Lock&) = delete;

  // Takes the lock, or keeps it. A lock file removed or replaced since it was
  // taken no longer keeps anyone out, so the file there now is taken instead.
  // Not_Possible: no lock file can be opened or locked here (a read-only
  // directory, a file system without locks).
  Claim Take();
  bool Held() const { return fd >= 0; }
  void Release();
  const std::string& File() const { return file; }

 private:
  bool Still_The_File() const;

  std::string file;
  int fd = -1;
};

}  // namespace sortie
