#pragma once
// The file operations the engine trusts with the player's data: reading a whole file without
// hanging on a FIFO or a device or swallowing an endless one, writing a file so that a crash
// leaves the old or the new contents and never writes through a planted link. Every failure is
// named; nothing throws.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

struct FileRead {
  enum class Status { Ok, Missing, NotRegular, TooLarge, Failed };
  Status status = Status::Failed;
  std::string bytes;  // the contents when Ok
  int error = 0;      // errno when Failed
  // "no such file", "not a regular file", "larger than N bytes", or the system's reason.
  std::string Reason() const;
  bool ok() const { return status == Status::Ok; }
};

// Reads the whole of a regular file of at most `max_bytes`. Anything else (a folder, a FIFO, a
// device) is NotRegular and is never read; "does not exist" is Missing, every other failure
// (permissions, an I/O error, too many open files) is Failed with its errno.
FileRead ReadRegularFile(const std::string& path, size_t max_bytes);
// The same, but a symbolic link at `path` is never followed: it is NotRegular, unread.
FileRead ReadRegularFileNoFollow(const std::string& path, size_t max_bytes);

struct WriteOptions {
  // Flush to the disk (file and folder) before returning: for data that must survive a power
  // cut. Screenshots and dumps skip it.
  bool durable = true;
  int mode = 0644;  // the player's settings are 0600
};

// Writes `data` to `path` so that a reader, or a crash at any moment, sees the old file or the
// new one and never a part of either: a fresh temporary in the same folder (created exclusively,
// so never through a planted link and never shared with another writer), written, checked,
// flushed to the disk, renamed over `path`, then the folder flushed. Refuses to replace anything
// but a regular file or a link (a device, a FIFO, a folder). False with the reason in `why` when
// anything fails; `path` is then untouched and no temporary is left.
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* why = nullptr,
                         const WriteOptions& options = {});

// Renames whatever is at `path` (a link itself, never what it points to) to
// "<path>.damaged-<date>-<time>", beside it, under a name not yet taken. The new name, or empty
// with the reason in `why`.
std::string MoveAsideAsDamaged(const std::string& path, std::string* why = nullptr);

// Whether `name` (a file name without its folder) is the temporary of a WriteFileAtomically:
// "<file>.tmp-<pid>-<n>".
bool IsWriteTemporary(std::string_view name);

// Removes the temporaries that writes of other processes left in `folder` (not its subfolders)
// when they were stopped between creating and renaming them. Only for a folder no other process
// writes now (the data folder, its lock held). The names removed.
std::vector<std::string> RemoveLeftoverTemporaries(const std::string& folder);

// The same for a folder others write too (the player's Pictures): only temporaries whose name
// begins with `name_prefix` (any case) and whose writing process has ended.
std::vector<std::string> RemoveEndedWritersTemporaries(const std::string& folder, std::string_view name_prefix);

}  // namespace zn
