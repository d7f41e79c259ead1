/*
 * Replaces a whole file by writing a temporary beside it and renaming that over the target. Once
 * the temporary exists, a failure up to the rename removes it, and Fail passes the reason on.
 */
#include "engine/services/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace zn {
namespace {

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    // write may take only part of the data, so the loop goes on from what is done.
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

bool Fail(std::string* error, const std::string& what, int err) {
  if (error) *error = what + ": " + std::strerror(err);
  return false;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error) {
  if (path.empty() || path.back() == '/') return Fail(error, "no file name in '" + path + "'", EINVAL);
  // Beside the target, because rename cannot cross file systems.
  std::string pattern = path + ".tmp-XXXXXX";
  std::vector<char> tmp(pattern.begin(), pattern.end());
  tmp.push_back('\0');
  // mkstemp creates the file exclusively: an existing name, or a link, is never opened.
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) return Fail(error, "cannot create a temporary beside '" + path + "'", errno);
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  ::fchmod(fd, 0644);
  // Flushed before the rename; otherwise a crash could leave the new name on unwritten data.
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  // Saved before close and unlink can change it.
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.data());
    return Fail(error, "cannot write '" + path + "'", err);
  }
  if (::rename(tmp.data(), path.c_str()) != 0) {
    err = errno;
    ::unlink(tmp.data());
    return Fail(error, "cannot replace '" + path + "'", err);
  }
  // Flushes the rename itself. Failure here is ignored, as the new file is already in place.
  int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace zn
