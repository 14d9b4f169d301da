/*
 * Reads scalar fields by key and gathers the mistakes instead of stopping at the first. The typed
 * getters go through Read, which finds the field with Lookup, converts its text with the matching
 * Convert overload and gives the fallback when either step fails. Lookup also records each key
 * asked for, so UnreadKeys means something only after the reading is done.
 */
#include "bf/behaviour/task_fields.h"

#include <fmt/format.h>

#include "scalar_text.h"

namespace bf::bt {
namespace {

// The unnamed pointer only selects an overload, since functions cannot differ by return type
// alone. Read passes a null one and no overload looks at it.
std::optional<float> Convert(std::string_view text, float*) {
  return detail::ParseFloat(text);
}
std::optional<int> Convert(std::string_view text, int*) {
  return detail::ParseInt(text);
}
std::optional<bool> Convert(std::string_view text, bool*) {
  return detail::ParseBool(text);
}
std::optional<std::string> Convert(std::string_view text, std::string*) {
  return std::string(text);
}

}  // namespace

TaskFields::TaskFields(Diagnostic where, std::map<std::string, Field, std::less<>> fields)
    : where_(std::move(where)), fields_(std::move(fields)) {}

bool TaskFields::Has(std::string_view key) const {
  return fields_.find(key) != fields_.end();
}

const TaskFields::Field* TaskFields::Lookup(std::string_view key, bool required) {
  // Recorded before the search, so a field whose text later fails to convert still counts as read
  // and does not turn up in UnreadKeys as well.
  read_.emplace(key);
  auto it = fields_.find(key);
  if (it != fields_.end()) return &it->second;
  if (required) Error(key, "is required");
  return nullptr;
}

template <class T>
T TaskFields::Read(std::string_view key, bool required, T fallback, const char* what) {
  const Field* field = Lookup(key, required);
  if (field == nullptr) return fallback;
  // A map or list has no text to convert, so it becomes nullopt and takes the same error path as
  // bad text.
  std::optional<T> value = field->scalar ? Convert(field->text, static_cast<T*>(nullptr)) : std::nullopt;
  if (!value) {
    Diagnostic error = where_;
    error.line = field->line;
    error.column = field->column;
    error.field = std::string(key);
    error.message = fmt::format("must be {}, got '{}'", what, field->scalar ? field->text : "a map or list");
    errors_.push_back(std::move(error));
    return fallback;
  }
  return *value;
}

float TaskFields::Float(std::string_view key) {
  return Read<float>(key, true, 0.0f, "a number");
}
int TaskFields::Int(std::string_view key) {
  return Read<int>(key, true, 0, "an integer");
}
bool TaskFields::Bool(std::string_view key) {
  return Read<bool>(key, true, false, "true or false");
}
std::string TaskFields::String(std::string_view key) {
  return Read<std::string>(key, true, {}, "text");
}
float TaskFields::Float(std::string_view key, float fallback) {
  return Read<float>(key, false, fallback, "a number");
}
int TaskFields::Int(std::string_view key, int fallback) {
  return Read<int>(key, false, fallback, "an integer");
}
bool TaskFields::Bool(std::string_view key, bool fallback) {
  return Read<bool>(key, false, fallback, "true or false");
}
std::string TaskFields::String(std::string_view key, std::string fallback) {
  return Read<std::string>(key, false, std::move(fallback), "text");
}

std::string TaskFields::Variable(std::string_view key) {
  std::string name = String(key);
  // Has keeps a missing key from being reported twice, because String has already added "is
  // required" for it.
  if (Has(key) && (name.empty() || name.find_first_of(" \t") != std::string::npos)) {
    Error(key, fmt::format("must name a variable, got '{}'", name));
    return {};
  }
  return name;
}

void TaskFields::Error(std::string_view key, std::string message) {
  Diagnostic error = where_;
  // A key that is not in the map keeps the position held in where_.
  auto it = fields_.find(key);
  if (it != fields_.end()) {
    error.line = it->second.line;
    error.column = it->second.column;
  }
  error.field = std::string(key);
  error.message = std::move(message);
  errors_.push_back(std::move(error));
}

std::vector<std::string> TaskFields::UnreadKeys() const {
  std::vector<std::string> keys;
  for (const auto& [key, field] : fields_) {
    if (read_.find(key) == read_.end()) keys.push_back(key);
  }
  return keys;
}

}  // namespace bf::bt
