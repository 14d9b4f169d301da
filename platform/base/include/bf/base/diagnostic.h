#pragma once
// One problem found in an asset (a scene, a template, a tree, a clip, a controller), located
// precisely enough for a designer to fix it without a debugger.
#include <fmt/format.h>

#include <string>
#include <vector>

namespace bf {

struct Diagnostic {
  std::string file;   // the asset's path or the name given to the parser
  int line = 0;       // 1-based; 0 when unknown (the file could not be read)
  int column = 0;     // 1-based; 0 when unknown
  std::string node;   // the part of the asset ("Selector 'Combat'"); empty when none
  std::string field;  // the offending key ("seconds", "clips[0].length"); empty when the whole part is wrong
  std::string message;  // what is wrong

  // "Enemy.yaml:12:7: Wait 'Pause': field 'seconds': must be a number".
  std::string ToString() const {
    std::string out = file;
    if (line > 0) out += fmt::format(":{}", line);
    if (line > 0 && column > 0) out += fmt::format(":{}", column);
    out += ": ";
    if (!node.empty()) out += node + ": ";
    if (!field.empty()) out += fmt::format("field '{}': ", field);
    out += message;
    return out;
  }
};

// Every diagnostic, one per line.
inline std::string ToText(const std::vector<Diagnostic>& diagnostics) {
  std::string text;
  for (const Diagnostic& d : diagnostics) text += d.ToString() + '\n';
  return text;
}

}  // namespace bf
