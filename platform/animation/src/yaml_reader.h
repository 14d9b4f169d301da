#pragma once
// Typed, located access to YAML fields for the asset parsers: every failure becomes a Diagnostic naming the
// file, line and dotted field path, and reading goes on so one pass reports as much as it can.
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bf/animation/parse_error.h"

namespace bf::anim {

std::string FieldPath(std::string_view parent, std::string_view key);  // "a.b", or "b" at the root
std::string FieldPath(std::string_view parent, std::size_t index);     // "a[3]"

class YamlReader {
 public:
  YamlReader(std::string file, std::vector<Diagnostic>& errors) : file_(std::move(file)), errors_(errors) {}

  const std::string& file() const { return file_; }
  bool failed() const { return !errors_.empty(); }

  // Parses `text`; a syntax error is reported with its position and gives nothing.
  std::optional<YAML::Node> Load(std::string_view text);

  void Error(const YAML::Node& at, std::string_view field, std::string message);

  // Reports and returns false unless `node` is of that shape.
  bool ExpectMap(const YAML::Node& node, std::string_view field);
  bool ExpectSequence(const YAML::Node& node, std::string_view field);
  // Reports every key of `map` not in `allowed`, which catches misspelt optional fields.
  void RejectUnknownKeys(const YAML::Node& map, std::string_view field,
                         std::initializer_list<std::string_view> allowed);

  // `map[key]` converted; nothing (and an error if `required`) when absent, nothing and an error when
  // malformed.
  std::optional<float> Float(const YAML::Node& map, std::string_view key, std::string_view parentField,
                             bool required);
  std::optional<int> Int(const YAML::Node& map, std::string_view key, std::string_view parentField,
                         bool required);
  std::optional<bool> Bool(const YAML::Node& map, std::string_view key, std::string_view parentField,
                           bool required);
  std::optional<std::string> String(const YAML::Node& map, std::string_view key, std::string_view parentField,
                                    bool required);
  std::optional<glm::vec3> Vec3(const YAML::Node& map, std::string_view key, std::string_view parentField,
                                bool required);

  // The node itself converted (for sequence items).
  std::optional<float> AsFloat(const YAML::Node& node, std::string_view field);
  std::optional<std::string> AsString(const YAML::Node& node, std::string_view field);

 private:
  // map[key] when present; reports a missing required key at the map's position.
  std::optional<YAML::Node> Child(const YAML::Node& map, std::string_view key, std::string_view parentField,
                                  bool required);

  std::string file_;
  std::vector<Diagnostic>& errors_;
};

// The whole file as text, or an error (line 0) when it cannot be read.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::vector<Diagnostic>& errors);

}  // namespace bf::anim
