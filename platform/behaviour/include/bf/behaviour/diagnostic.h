#pragma once
// One problem found in a tree asset, when parsing it or when binding it to a host, located precisely enough
// for a designer to fix it without a debugger.
#include <string>

namespace bf::bt {

struct Diagnostic {
  std::string file;     // the asset's path or the name given to Parse
  int line = 0;         // 1-based; 0 when unknown (the file could not be read)
  int column = 0;       // 1-based; 0 when unknown
  std::string node;     // "Selector 'Combat'" or just the type; empty for file-level problems
  std::string field;    // the offending key ("seconds", "children"); empty when the whole node is wrong
  std::string message;  // what is wrong

  // "Enemy.yaml:12:7: Wait 'Pause': field 'seconds': must be a number".
  std::string ToString() const;
};

}  // namespace bf::bt
