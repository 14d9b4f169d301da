/*
 * Formats one problem as "file:line:column: node: field 'x': message", leaving out unset parts.
 */
#include "bf/behaviour/diagnostic.h"

#include <fmt/format.h>

namespace bf::bt {

std::string Diagnostic::ToString() const {
  std::string out = file;
  if (line > 0) out += fmt::format(":{}", line);
  // A column means nothing without its line.
  if (line > 0 && column > 0) out += fmt::format(":{}", column);
  out += ": ";
  if (!node.empty()) out += node + ": ";
  if (!field.empty()) out += fmt::format("field '{}': ", field);
  out += message;
  return out;
}

}  // namespace bf::bt
