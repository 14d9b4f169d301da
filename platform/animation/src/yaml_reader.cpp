/*
 * Reads typed values out of YAML nodes and records a diagnostic for each problem, so one pass can
 * report several. The keyed readers share one path: Child looks up the key, the value is checked
 * and decoded, and Error notes a failure under its field path. An empty result means either an
 * optional key that is absent, with nothing recorded, or a failure that was recorded; the error
 * list tells them apart.
 */
#include "yaml_reader.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace bf::anim {

std::string FieldPath(std::string_view parent, std::string_view key) {
  // An empty parent is the top level, so the key stands without a leading dot. Nested calls build
  // paths such as "layers[2].name".
  if (parent.empty()) return std::string(key);
  return fmt::format("{}.{}", parent, key);
}

std::string FieldPath(std::string_view parent, std::size_t index) {
  return fmt::format("{}[{}]", parent, index);
}

std::optional<YAML::Node> YamlReader::Load(std::string_view text) {
  try {
    return YAML::Load(std::string(text));
  } catch (const YAML::Exception& error) {
    errors_.push_back({file_, error.mark.line + 1, error.mark.column + 1, "", "", error.msg});
    return std::nullopt;
  }
}

void YamlReader::Error(const YAML::Node& at, std::string_view field, std::string message) {
  // Mark() throws on an invalid node, so an undefined one gets the null mark, whose line is -1;
  // the diagnostic then carries 0 for an unknown position.
  const YAML::Mark mark = at.IsDefined() ? at.Mark() : YAML::Mark::null_mark();
  const bool known = mark.line >= 0;
  errors_.push_back({file_, known ? mark.line + 1 : 0, known ? mark.column + 1 : 0, "", std::string(field),
                     std::move(message)});
}

bool YamlReader::ExpectMap(const YAML::Node& node, std::string_view field) {
  if (node.IsMap()) return true;
  Error(node, field, "must be a map of key: value");
  return false;
}

bool YamlReader::ExpectSequence(const YAML::Node& node, std::string_view field) {
  if (node.IsSequence()) return true;
  Error(node, field, "must be a list");
  return false;
}

void YamlReader::RejectUnknownKeys(const YAML::Node& map, std::string_view field,
                                   std::initializer_list<std::string_view> allowed) {
  // Silent on anything but a map; reporting the wrong kind is left to ExpectMap.
  if (!map.IsMap()) return;
  for (const auto& entry : map) {
    // A key that is itself a list or map has no text to show, so "?" takes its place.
    const std::string key = entry.first.IsScalar() ? entry.first.Scalar() : std::string("?");
    bool known = false;
    for (std::string_view name : allowed) known = known || name == key;
    if (!known) {
      std::string names;
      for (std::string_view name : allowed) names += fmt::format("{}{}", names.empty() ? "" : ", ", name);
      Error(entry.first, FieldPath(field, key), fmt::format("unknown field (expected one of: {})", names));
    }
  }
}

std::optional<YAML::Node> YamlReader::Child(const YAML::Node& map, std::string_view key,
                                            std::string_view parentField, bool required) {
  // yaml-cpp throws when a scalar is subscripted, so callers should pass the node through
  // ExpectMap first.
  const YAML::Node child = map[std::string(key)];
  if (child.IsDefined()) return child;
  // A missing key has no position of its own, so the error points at the enclosing map.
  if (required) Error(map, FieldPath(parentField, key), "missing");
  return std::nullopt;
}

std::optional<float> YamlReader::AsFloat(const YAML::Node& node, std::string_view field) {
  float value = 0;
  // The decoder accepts .nan and .inf, hence the separate check for finite values.
  if (!node.IsScalar() || !YAML::convert<float>::decode(node, value) || !std::isfinite(value)) {
    Error(node, field, "must be a number");
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> YamlReader::AsString(const YAML::Node& node, std::string_view field) {
  // A key with nothing after it is a null node, not a scalar, so it fails here just like "". An
  // unquoted 12 passes as the text "12".
  if (!node.IsScalar() || node.Scalar().empty()) {
    Error(node, field, "must be a non-empty text");
    return std::nullopt;
  }
  return node.Scalar();
}

std::optional<float> YamlReader::Float(const YAML::Node& map, std::string_view key,
                                       std::string_view parentField, bool required) {
  auto child = Child(map, key, parentField, required);
  if (!child) return std::nullopt;
  return AsFloat(*child, FieldPath(parentField, key));
}

std::optional<int> YamlReader::Int(const YAML::Node& map, std::string_view key, std::string_view parentField,
                                   bool required) {
  auto child = Child(map, key, parentField, required);
  if (!child) return std::nullopt;
  int value = 0;
  // Decoding must use up the whole text, so 1.5 is refused rather than cut to 1.
  if (!child->IsScalar() || !YAML::convert<int>::decode(*child, value)) {
    Error(*child, FieldPath(parentField, key), "must be a whole number");
    return std::nullopt;
  }
  return value;
}

std::optional<bool> YamlReader::Bool(const YAML::Node& map, std::string_view key,
                                     std::string_view parentField, bool required) {
  auto child = Child(map, key, parentField, required);
  if (!child) return std::nullopt;
  bool value = false;
  // Besides true and false, yaml-cpp also decodes forms such as yes/no and on/off.
  if (!child->IsScalar() || !YAML::convert<bool>::decode(*child, value)) {
    Error(*child, FieldPath(parentField, key), "must be true or false");
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> YamlReader::String(const YAML::Node& map, std::string_view key,
                                              std::string_view parentField, bool required) {
  auto child = Child(map, key, parentField, required);
  if (!child) return std::nullopt;
  return AsString(*child, FieldPath(parentField, key));
}

std::optional<glm::vec3> YamlReader::Vec3(const YAML::Node& map, std::string_view key,
                                          std::string_view parentField, bool required) {
  auto child = Child(map, key, parentField, required);
  if (!child) return std::nullopt;
  const std::string field = FieldPath(parentField, key);
  if (!child->IsSequence() || child->size() != 3) {
    Error(*child, field, "must be a list of three numbers [x, y, z]");
    return std::nullopt;
  }
  glm::vec3 value{0.0f};
  for (std::size_t i = 0; i < 3; ++i) {
    auto component = AsFloat((*child)[i], FieldPath(field, i));
    // Stops at the first bad component, which AsFloat has already recorded under a path such as
    // "offset[1]".
    if (!component) return std::nullopt;
    value[static_cast<glm::length_t>(i)] = *component;
  }
  return value;
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::vector<Diagnostic>& errors) {
  // Binary mode keeps the bytes as stored, without line-ending conversion.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back({path.string(), 0, 0, "", "", "cannot open the file"});
    return std::nullopt;
  }
  std::ostringstream text;
  // An empty file sets the fail bit on text, yet str() still returns an empty string, so it counts
  // as read.
  text << in.rdbuf();
  return text.str();
}

}  // namespace bf::anim
