/*
 * Reads and writes whole text files so that a reader never meets a half-written one. A write goes
 * to a temporary file beside the target, is flushed to the disk, and only then takes the target's
 * name; Write_New_Text_File repeats this with numbered names until one is free. Reading is capped
 * by a size the caller gives. Newest_File_Named_Like finds such numbered files again, and
 * Shown_Path shortens a path for the player. Failures come back as short texts in the result.
 */
#include "platform/system/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace sortie {
namespace {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::strerror(error); }

// A name of its own beside the target, so two writers never share one.
std::string Temporary_Beside(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  // Being in the same folder keeps it on the target's file system, which both link and rename
  // need. The process id separates programs, the counter separates calls within one.
  return path + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// write may take only part of the text, so the loop goes on from `done`; a signal that interrupts
// it is no failure. On false, errno holds the reason if the system gave one.
bool Write_All(int fd, std::string_view text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  return true;
}

// The rename itself is on the disk once its folder is.
void Sync_Folder_Of(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  // A bare file name has no parent path, so the working directory is synced instead. Failing here
  // is not reported: the file is already in place under its name.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Puts the finished temporary file at `path`. Without replacing, a hard link
// claims the name atomically; a file system without links falls back to a
// look first, which only a writer racing us at that instant could beat.
int Move_Into_Place(const std::string& temporary, const std::string& path, bool replace) {
  // Gives 0 or an errno value. rename swaps the new file in for an old one in a single step, so
  // the name is never without a file.
  if (replace) return ::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
  if (::link(temporary.c_str(), path.c_str()) == 0) {
    ::unlink(temporary.c_str());
    return 0;
  }
  const int error = errno;
  if (error == EEXIST) return EEXIST;
  struct stat there;
  // lstat does not follow links, so even a symbolic link that points nowhere counts as taken.
  if (::lstat(path.c_str(), &there) == 0) return EEXIST;
  return ::rename(temporary.c_str(), path.c_str()) == 0 ? 0 : errno;
}

}  // namespace

Text_File_Write Write_Text_File(const std::string& path, std::string_view text, bool replace) {
  Text_File_Write result;
  const std::string temporary = Temporary_Beside(path);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    result.problem = Reason(errno);
    return result;
  }
  bool written = Write_All(fd, text);
  int error = written ? 0 : errno;
  // The flush must come before the file gets its name; otherwise a power cut could leave the name
  // on a file whose contents never reached the disk.
  if (written && ::fsync(fd) != 0) {
    written = false;
    error = errno;
  }
  // Some file systems report a failed write only at close, so its result counts too, unless an
  // earlier error is already held.
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written) error = Move_Into_Place(temporary, path, replace);
  if (!written || error != 0) {
    ::unlink(temporary.c_str());
    // Write_New_Text_File compares with the exact word "exists" to decide on the next number, so
    // the two must change together. EIO stands in when a write failed without giving a reason.
    result.problem = error == EEXIST ? "exists" : Reason(error ? error : EIO);
    return result;
  }
  Sync_Folder_Of(path);
  result.ok = true;
  result.path = path;
  return result;
}

Text_File_Write Write_New_Text_File(const std::string& folder, const std::string& name, std::string_view text) {
  const fs::path base(name);
  const std::string stem = base.stem().string(), extension = base.extension().string();
  constexpr int kMost_Copies = 999;
  for (int copy = 1; copy <= kMost_Copies; ++copy) {
    // "save.txt" is tried as it is, then as "save-2.txt", up to "save-999.txt".
    const std::string file = copy == 1 ? name : stem + "-" + std::to_string(copy) + extension;
    const std::string path = (fs::path(folder) / file).string();
    std::error_code ec;
    // This look spares writing the whole text for a name already taken. A file that appears after
    // it is caught by the write itself, which answers "exists" and moves the loop on.
    if (fs::symlink_status(path, ec).type() != fs::file_type::not_found) continue;
    Text_File_Write write = Write_Text_File(path, text, false);
    if (write.ok || write.problem != "exists") return write;
  }
  Text_File_Write full;
  full.problem = "every name from " + name + " to " + stem + "-" + std::to_string(kMost_Copies) + extension +
                 " is taken";
  return full;
}

Text_File_Read Read_Text_File(const std::string& path, size_t maxBytes) {
  Text_File_Read result;
  // Without O_NONBLOCK, opening a named pipe would wait for a writer; this way it opens at once
  // and the check for a regular file turns it away.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.status = errno == ENOENT ? Text_File_Read::Status::Missing : Text_File_Read::Status::Failed;
    result.problem = Reason(errno);
    return result;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    result.problem = "it is not a file";
    return result;
  }
  const auto tooLarge = [&] {
    ::close(fd);
    result.text.clear();
    result.problem = "it is larger than " + std::to_string(maxBytes) + " bytes";
    return result;
  };
  // A file of exactly `maxBytes` is accepted. Checking the size first refuses a large file before
  // reading any of it.
  if (uint64_t(info.st_size) > maxBytes) return tooLarge();
  // The size may change under us: read to the end, but never past the cap.
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The reason is taken before close, which may change errno.
      result.problem = Reason(errno);
      ::close(fd);
      result.text.clear();
      return result;
    }
    if (n == 0) break;
    result.text.append(buffer, size_t(n));
    if (result.text.size() > maxBytes) return tooLarge();
  }
  ::close(fd);
  result.status = Text_File_Read::Status::Read;
  return result;
}

std::string Newest_File_Named_Like(const std::string& folder, const std::string& name) {
  const fs::path base(name);
  const std::string stem = base.stem().string(), extension = base.extension().string();
  std::string newest;
  fs::file_time_type newestTime{};
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    // The length test comes first: for "a.txt" a file named just "a" matches the stem, and 1 - 4
    // would wrap round to a huge position. Any text may stand between stem and extension, so
    // "save-2.txt" matches "save.txt".
    if (file.size() < stem.size() + extension.size() || file.compare(0, stem.size(), stem) != 0 ||
        file.compare(file.size() - extension.size(), extension.size(), extension) != 0)
      continue;
    // Kept apart from `ec`, so one file that vanishes or cannot be examined is skipped without
    // ending the listing.
    std::error_code fileError;
    if (!it->is_regular_file(fileError)) continue;
    const fs::file_time_type time = it->last_write_time(fileError);
    if (fileError) continue;
    // Equal times go to the later name, so the pick never depends on the
    // order the folder lists them in.
    if (newest.empty() || time > newestTime || (time == newestTime && it->path().string() > newest)) {
      newest = it->path().string();
      newestTime = time;
    }
  }
  return newest;
}

std::string Shown_Path(const std::string& path) {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return path;
  std::string h = home;
  while (h.size() > 1 && h.back() == '/') h.pop_back();
  // With "/" as home every absolute path would lie under it, so nothing is shortened.
  if (h == "/") return path;
  if (path == h) return "~";
  // The slash test keeps a neighbour apart: with home /home/pilot, /home/pilot/a becomes ~/a while
  // /home/pilots/a stays whole.
  if (path.size() > h.size() && path.compare(0, h.size(), h) == 0 && path[h.size()] == '/')
    return "~" + path.substr(h.size());
  return path;
}

}  // namespace sortie
