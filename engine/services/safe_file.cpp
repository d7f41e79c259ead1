#include "engine/services/safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>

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
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

FileRead Fail(FileRead::Status status, int error = 0) {
  FileRead r;
  r.status = status;
  r.error = error;
  return r;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process that made a write temporary, or -1 when `name` is not one.
long WriterOf(std::string_view name) {
  size_t at = name.rfind(".tmp-");
  if (at == std::string_view::npos || at == 0) return -1;
  std::string_view rest = name.substr(at + 5);
  size_t dash = rest.find('-');
  if (dash == std::string_view::npos || !AllDigits(rest.substr(0, dash)) || !AllDigits(rest.substr(dash + 1)) ||
      dash > 10)
    return -1;
  return std::stol(std::string(rest.substr(0, dash)));
}

std::string TemporaryFor(const std::string& path) {
  static std::atomic<unsigned> writes{0};
  return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++writes);
}

std::string Because(const std::string& what, int error) { return what + ": " + std::strerror(error); }

}  // namespace

std::string FileRead::Reason() const {
  switch (status) {
    case Status::Ok: return "read";
    case Status::Missing: return "no such file";
    case Status::NotRegular: return "not a regular file";
    case Status::TooLarge: return "too large";
    case Status::Failed: return std::strerror(error);
  }
  return "unknown";
}

namespace {

FileRead ReadRegular(const std::string& path, size_t max_bytes, bool follow_links) {
  // Look before opening: opening a FIFO would wait for a writer, and opening a device can
  // have effects of its own.
  struct stat st {};
  if ((follow_links ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
    return errno == ENOENT ? Fail(FileRead::Status::Missing) : Fail(FileRead::Status::Failed, errno);
  if (!S_ISREG(st.st_mode)) return Fail(FileRead::Status::NotRegular);
  // O_NONBLOCK: should the name become a FIFO in between, the open still returns at once; and
  // O_NOFOLLOW: should it become a link, the open fails.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow_links ? 0 : O_NOFOLLOW));
  if (fd < 0 && !follow_links && errno == ELOOP) return Fail(FileRead::Status::NotRegular);
  if (fd < 0) return errno == ENOENT ? Fail(FileRead::Status::Missing) : Fail(FileRead::Status::Failed, errno);
  FileRead r;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    r = Fail(FileRead::Status::NotRegular);
  } else if (size_t(st.st_size) > max_bytes) {
    r = Fail(FileRead::Status::TooLarge);
  } else {
    r.status = FileRead::Status::Ok;
    r.bytes.reserve(size_t(st.st_size));
    char buf[65536];
    while (true) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        r = Fail(FileRead::Status::Failed, errno);
        break;
      }
      if (n == 0) break;
      r.bytes.append(buf, size_t(n));
      // A file that grows while we read is still held to the limit.
      if (r.bytes.size() > max_bytes) {
        r = Fail(FileRead::Status::TooLarge);
        break;
      }
    }
  }
  ::close(fd);
  return r;
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, size_t max_bytes) { return ReadRegular(path, max_bytes, true); }
FileRead ReadRegularFileNoFollow(const std::string& path, size_t max_bytes) {
  return ReadRegular(path, max_bytes, false);
}

bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* why,
                         const WriteOptions& options) {
  auto fail = [&](const std::string& reason) {
    if (why) *why = reason;
    return false;
  };
  if (path.empty() || path.back() == '/') return fail("no file name in '" + path + "'");
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
    return fail("'" + path + "' is not a regular file");
  // A temporary name of this process and this write alone, so no two writers (processes or
  // threads) share one; whatever sits under it (a planted link) is removed, never written
  // through.
  std::string tmp = TemporaryFor(path);
  ::unlink(tmp.c_str());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, options.mode);
  if (fd < 0) return fail(Because("cannot create '" + tmp + "'", errno));
  bool ok = WriteAll(fd, data);
  int err = errno;
  if (ok && options.durable && ::fsync(fd) != 0) {
    ok = false;
    err = errno;
  }
  // Some file systems report a full disk only when the file is closed.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return fail(Because("cannot write '" + path + "'", err));
  }
  if (options.durable) {
    int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);  // some file systems refuse to sync a folder; the rename is done either way
      ::close(dir);
    }
  }
  return true;
}

std::string MoveAsideAsDamaged(const std::string& path, std::string* why) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = path + ".damaged-" + stamp;
  std::string aside = base;
  struct stat st {};
  for (int i = 1; ::lstat(aside.c_str(), &st) == 0; ++i) aside = base + "-" + std::to_string(i);
  if (::rename(path.c_str(), aside.c_str()) == 0) return aside;
  if (why) *why = std::strerror(errno);
  return {};
}

bool IsWriteTemporary(std::string_view name) { return WriterOf(name) >= 0; }

namespace {

bool StartsWithAnyCase(std::string_view name, std::string_view prefix) {
  if (name.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

bool ProcessEnded(long pid) { return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH; }

std::vector<std::string> RemoveTemporaries(const std::string& folder, std::string_view prefix, bool ended_only) {
  std::vector<std::string> removed;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return removed;
  const long self = long(::getpid());
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    long writer = WriterOf(name);
    // A write of this process may be under way (the dance film's helper thread).
    if (writer < 0 || writer == self) continue;
    if (!StartsWithAnyCase(name, prefix) || (ended_only && !ProcessEnded(writer))) continue;
    std::string path = folder + "/" + std::string(name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    if (::unlink(path.c_str()) == 0) removed.emplace_back(name);
  }
  ::closedir(dir);
  return removed;
}

}  // namespace

std::vector<std::string> RemoveLeftoverTemporaries(const std::string& folder) {
  return RemoveTemporaries(folder, {}, /*ended_only=*/false);
}

std::vector<std::string> RemoveEndedWritersTemporaries(const std::string& folder, std::string_view name_prefix) {
  return RemoveTemporaries(folder, name_prefix, /*ended_only=*/true);
}

}  // namespace zn
