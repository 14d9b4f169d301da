#pragma once
// Typed access to the YAML fields of a custom task's node. A missing or malformed field is recorded as a
// Diagnostic (file, line, field) and the read returns a harmless value, so a factory never has to check.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bf/base/diagnostic.h"

namespace bf::bt {

class TaskFields {
 public:
  // One `key: value` of the node, kept as text so this header needs no YAML library.
  struct Field {
    std::string text;    // the scalar's text; empty for maps and sequences
    bool scalar = true;  // false for a map or sequence
    int line = 0;        // 1-based
    int column = 0;
  };

  // `where` carries file, line, column and node for messages.
  TaskFields(Diagnostic where, std::map<std::string, Field, std::less<>> fields);

  bool Has(std::string_view key) const;
  // Required fields: record an error and return 0 / false / "" when missing or malformed.
  float Float(std::string_view key);
  int Int(std::string_view key);
  bool Bool(std::string_view key);
  std::string String(std::string_view key);
  // Optional fields: `fallback` when absent; still an error when present but malformed.
  float Float(std::string_view key, float fallback);
  int Int(std::string_view key, int fallback);
  bool Bool(std::string_view key, bool fallback);
  std::string String(std::string_view key, std::string fallback);
  // A required field naming a shared variable (non-empty, no spaces).
  std::string Variable(std::string_view key);
  // Lets a factory report a problem of its own, e.g. an out-of-range value.
  void Error(std::string_view key, std::string message);

  const std::vector<Diagnostic>& Errors() const { return errors_; }
  // Fields present in the asset that no read asked for (likely typos).
  std::vector<std::string> UnreadKeys() const;
  const std::string& NodeName() const { return where_.node; }

 private:
  const Field* Lookup(std::string_view key, bool required);
  template <class T>
  T Read(std::string_view key, bool required, T fallback, const char* what);

  Diagnostic where_;
  std::map<std::string, Field, std::less<>> fields_;
  std::set<std::string, std::less<>> read_;
  std::vector<Diagnostic> errors_;
};

}  // namespace bf::bt
