// A child for the kill test: saves in a loop until it is killed. Each version of the file carries
// a counter, a padding whose length follows it and a check value, so a reader can tell a whole
// version from a mix of two. Usage: save_loop FILE
#include "bf/base/log.h"
#include "bf/prefs/preferences_store.h"

#include <string>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  bf::log::SetMinimumPrintedLevel(bf::LogLevel::Error);
  bf::PreferencesStore store(argv[1]);
  for (int32_t i = store.GetInt("counter", 0) + 1;; ++i) {
    store.SetInt("counter", i);
    store.SetString("pad", std::string(static_cast<size_t>(200000 + i % 5000), 'x'));
    store.SetInt("check", i * 7 + 3);
    if (!store.Flush()) return 1;
  }
}
