/*
 * Claims a file through an flock on an open descriptor, so that one holder at a time can have it.
 * Take keeps the descriptor open for as long as the claim lasts, and Release closes it. Without
 * the flock header, Take answers Not_Possible.
 */
#include "platform/backend/sqlite/run_lock.h"

#if __has_include(<sys/file.h>)
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#define SORTIE_HAS_FLOCK 1
#endif

namespace sortie {

#if SORTIE_HAS_FLOCK

// The lock belongs to the opened file, not its path. If the path was deleted or replaced, another
// process could lock the new file, so device and inode must both match.
bool Run_Lock::Still_The_File() const {
  struct stat held {}, there {};
  if (fstat(fd, &held) != 0 || stat(file.c_str(), &there) != 0) return false;
  return held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

Run_Lock::Claim Run_Lock::Take() {
  if (fd >= 0 && Still_The_File()) return Claim::Held;
  Release();
  int opened = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file left in a directory we may not write still serves.
  if (opened < 0) opened = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (opened < 0) return Claim::Not_Possible;
  if (flock(opened, LOCK_EX | LOCK_NB) == 0) {
    fd = opened;
    return Claim::Held;
  }
  // Saved first because close may overwrite errno.
  const int error = errno;
  close(opened);
  return error == EWOULDBLOCK ? Claim::Taken_By_Another : Claim::Not_Possible;
}

void Run_Lock::Release() {
  if (fd >= 0) close(fd);  // closing drops the lock
  fd = -1;
}

#else

bool Run_Lock::Still_The_File() const { return false; }
Run_Lock::Claim Run_Lock::Take() { return Claim::Not_Possible; }
void Run_Lock::Release() {}

#endif

}  // namespace sortie
