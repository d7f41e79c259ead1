// The stored lock-list text: splitting and joining again gives back the same text, and a list
// that came from a split survives a join and a split.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/state/GameInfo.h"

using namespace game;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  GameInfo::TextList list;
  GameInfo::TokenizeStringToList(list, text);
  if (list.empty()) std::abort();  // even the empty text is one (empty) entry
  std::string joined = GameInfo::JoinLockList(list);
  if (joined != text) std::abort();
  GameInfo::TextList again;
  GameInfo::TokenizeStringToList(again, joined);
  if (again != list) std::abort();
  return 0;
}
