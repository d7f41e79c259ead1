// Preloaded into the game by the store's crash tests: kills the process with SIGKILL at the Nth
// rename onto a file named settings.json (ZN_KILL_AT_RENAME=N), just before it or, with
// ZN_KILL_AFTER set, just after it. Those renames are the only moments the stored settings
// change on disk, so killing at each of them in turn visits every state a crash can leave.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>

int rename(const char* from, const char* to) {
  static int (*real_rename)(const char*, const char*);
  static int seen;
  if (!real_rename) real_rename = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  const char* at = getenv("ZN_KILL_AT_RENAME");
  size_t n = strlen(to);
  const char* name = "settings.json";
  if (!at || n < strlen(name) || strcmp(to + n - strlen(name), name) != 0) return real_rename(from, to);
  int now = ++seen;
  int after = getenv("ZN_KILL_AFTER") != NULL;
  if (now == atoi(at) && !after) raise(SIGKILL);
  int rc = real_rename(from, to);
  if (now == atoi(at) && after) raise(SIGKILL);
  return rc;
}
