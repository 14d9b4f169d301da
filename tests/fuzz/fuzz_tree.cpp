// The behaviour-tree parser: any text gives a tree or at least one error, never a fault.
#include "bf/behaviour/tree.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const bf::bt::ParseResult r = bf::bt::Tree::Parse(text, "fuzz.yaml");
  if (r ? *r == nullptr : r.error().empty()) std::abort();
  return 0;
}
