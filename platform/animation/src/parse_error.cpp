/*
 * Formats an error as "file:line:column: field: message", dropping the position when line is 0 and
 * the field when empty.
 */
#include "bf/animation/parse_error.h"

#include <fmt/format.h>

namespace bf::anim {

std::string ParseError::ToString() const {
  std::string where = file;
  if (line > 0) where += fmt::format(":{}:{}", line, column);
  if (field.empty()) return fmt::format("{}: {}", where, message);
  return fmt::format("{}: {}: {}", where, field, message);
}

}  // namespace bf::anim
