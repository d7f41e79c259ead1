// The settings file reader: any bytes either parse or are refused, never crash, and whatever
// parses survives a save and a read unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/services/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  auto parsed = zn::SettingsStore::Parse(text, &why);
  if (!parsed) {
    if (why.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  std::string saved = zn::SettingsStore::Serialize(*parsed);
  auto again = zn::SettingsStore::Parse(saved, &why);
  if (!again || again->ints != parsed->ints || again->texts != parsed->texts) std::abort();
  return 0;
}
