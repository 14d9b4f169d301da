/*
 * Turns YAML text into a library of clips. ParseClipLibrary accepts either a map with a clips list
 * or a single clip as the whole document, and hands each clip down through readers for tracks,
 * keys and events. The readers report a problem through the shared YamlReader, drop the faulty
 * item and carry on, so one run can list many errors. The library is returned only if the reader
 * has not failed; otherwise the caller gets the list of diagnostics.
 */
#include "bf/animation/clip_parser.h"

#include <fmt/format.h>

#include "bf/animation/euler.h"
#include "yaml_reader.h"

namespace bf::anim {
namespace {

// Reads one channel's keys; `convert` turns the authored value into the stored one (degrees to quat).
template <class T, class Convert>
KeyframeTrack<T> ReadKeys(YamlReader& reader, const YAML::Node& keys, const std::string& field, float length,
                          Convert convert) {
  if (!reader.ExpectSequence(keys, field)) return {};
  std::vector<Keyframe<T>> result;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const YAML::Node key = keys[i];
    const std::string keyField = FieldPath(field, i);
    if (!reader.ExpectMap(key, keyField)) continue;
    reader.RejectUnknownKeys(key, keyField, {"time", "value"});
    auto time = reader.Float(key, "time", keyField, true);
    auto value = reader.Vec3(key, "value", keyField, true);
    // Checked after both reads, so a key with a bad time and a bad value gets both reported.
    if (!time || !value) continue;
    if (*time < 0.0f || *time > length) {
      reader.Error(key["time"], FieldPath(keyField, "time"),
                   fmt::format("must be within the clip, 0 to {} s", length));
      continue;
    }
    // Compared with the last accepted key: times 0, 0.5, 0.5 pass, since equal times are allowed,
    // but 0, 0.5, 0.2 drops the third key with an error.
    if (!result.empty() && *time < result.back().time) {
      reader.Error(key["time"], FieldPath(keyField, "time"), "keys must be in time order");
      continue;
    }
    result.push_back({*time, convert(*value)});
  }
  return KeyframeTrack<T>(std::move(result));
}

// Reads the map from part path to channels. Every channel is optional; one left out stays as
// PartTrack creates it, and a part with no channels is still added.
std::vector<PartTrack> ReadTracks(YamlReader& reader, const YAML::Node& tracks, const std::string& field,
                                  float length) {
  std::vector<PartTrack> result;
  if (!reader.ExpectMap(tracks, field)) return result;
  for (const auto& entry : tracks) {
    auto path = reader.AsString(entry.first, field);
    if (!path) continue;
    const std::string trackField = FieldPath(field, *path);
    const YAML::Node& channels = entry.second;
    if (!reader.ExpectMap(channels, trackField)) continue;
    reader.RejectUnknownKeys(channels, trackField, {"position", "rotation", "scale"});
    PartTrack track;
    track.path = *path;
    auto same = [](const glm::vec3& v) { return v; };
    if (channels["position"])
      track.position =
          ReadKeys<glm::vec3>(reader, channels["position"], FieldPath(trackField, "position"), length, same);
    // Rotation is authored as Euler degrees in the same three-number form as the others, and each
    // key is converted to a quaternion on reading.
    if (channels["rotation"])
      track.rotation = ReadKeys<glm::quat>(reader, channels["rotation"], FieldPath(trackField, "rotation"),
                                           length, EulerDegreesToQuat);
    if (channels["scale"])
      track.scale =
          ReadKeys<glm::vec3>(reader, channels["scale"], FieldPath(trackField, "scale"), length, same);
    result.push_back(std::move(track));
  }
  return result;
}

std::optional<AnimationEvent> ReadEvent(YamlReader& reader, const YAML::Node& node, const std::string& field,
                                        float length) {
  if (!reader.ExpectMap(node, field)) return std::nullopt;
  reader.RejectUnknownKeys(node, field, {"time", "function", "int", "float", "string"});
  auto time = reader.Float(node, "time", field, true);
  auto function = reader.String(node, "function", field, true);
  if (!time || !function) return std::nullopt;
  // Both ends are allowed, so in a 2 s clip an event at 2 is kept and one at 2.1 is rejected.
  if (*time < 0.0f || *time > length) {
    reader.Error(node["time"], FieldPath(field, "time"),
                 fmt::format("must be within the clip, 0 to {} s", length));
    return std::nullopt;
  }
  AnimationEvent event{*time, *function, {}};
  int arguments = 0;
  if (node["int"]) {
    // Counts the fields that are present, not those that parse, so the check below still catches
    // two arguments when one is malformed.
    ++arguments;
    if (auto value = reader.Int(node, "int", field, true)) event.argument = *value;
  }
  if (node["float"]) {
    ++arguments;
    if (auto value = reader.Float(node, "float", field, true)) event.argument = *value;
  }
  if (node["string"]) {
    ++arguments;
    if (!node["string"].IsScalar()) {
      reader.Error(node["string"], FieldPath(field, "string"), "must be a text");
    } else {
      // Takes the scalar's raw text, so an unquoted 12 stays the string "12".
      event.argument = node["string"].Scalar();
    }
  }
  if (arguments > 1) {
    reader.Error(node, field, "an event takes at most one argument: int, float or string");
    return std::nullopt;
  }
  return event;
}

std::optional<Clip> ReadClip(YamlReader& reader, const YAML::Node& node, const std::string& field) {
  if (!reader.ExpectMap(node, field)) return std::nullopt;
  reader.RejectUnknownKeys(node, field, {"name", "length", "loop", "tracks", "events"});
  auto name = reader.String(node, "name", field, true);
  auto length = reader.Float(node, "length", field, true);
  auto loop = reader.Bool(node, "loop", field, false);
  if (!name || !length) return std::nullopt;
  // Length is settled before tracks and events are read, because their times are checked against
  // it.
  if (*length <= 0.0f) {
    reader.Error(node["length"], FieldPath(field, "length"), "must be a number of seconds greater than 0");
    return std::nullopt;
  }
  std::vector<PartTrack> tracks;
  if (node["tracks"]) tracks = ReadTracks(reader, node["tracks"], FieldPath(field, "tracks"), *length);
  std::vector<AnimationEvent> events;
  if (const YAML::Node eventList = node["events"]) {
    const std::string eventsField = FieldPath(field, "events");
    if (reader.ExpectSequence(eventList, eventsField)) {
      for (std::size_t i = 0; i < eventList.size(); ++i) {
        if (auto event = ReadEvent(reader, eventList[i], FieldPath(eventsField, i), *length))
          events.push_back(std::move(*event));
      }
    }
  }
  // A clip without a loop field does not loop.
  return Clip(*name, *length, loop.value_or(false), std::move(tracks), std::move(events));
}

}  // namespace

ParseResult<ClipLibrary> ParseClipLibrary(std::string_view text, std::string_view fileName) {
  std::vector<Diagnostic> errors;
  YamlReader reader(std::string(fileName), errors);
  auto root = reader.Load(text);
  if (!root) return Unexpected(std::move(errors));
  ClipLibrary library;
  auto add = [&](const YAML::Node& node, const std::string& field) {
    auto clip = ReadClip(reader, node, field);
    if (!clip) return;
    // Copied before the clip is moved into the library, because the error message still needs it.
    const std::string name = clip->name();
    if (!library.Add(std::move(*clip)))
      reader.Error(node["name"], FieldPath(field, "name"), fmt::format("clip '{}' is defined twice", name));
  };
  // A map with a clips key is a library; anything else is read as one clip, where ReadClip reports
  // a root that is not a map.
  if (root->IsMap() && (*root)["clips"]) {
    reader.RejectUnknownKeys(*root, "", {"clips"});
    const YAML::Node clips = (*root)["clips"];
    if (reader.ExpectSequence(clips, "clips")) {
      for (std::size_t i = 0; i < clips.size(); ++i) add(clips[i], FieldPath("clips", i));
    }
  } else {
    add(*root, "");
  }
  if (reader.failed()) return Unexpected(std::move(errors));
  return library;
}

// A file that cannot be read gives its own diagnostics; otherwise the path goes along as the name
// ParseClipLibrary gives its reader.
ParseResult<ClipLibrary> LoadClipLibrary(const std::filesystem::path& path) {
  std::vector<Diagnostic> errors;
  auto text = ReadTextFile(path, errors);
  if (!text) return Unexpected(std::move(errors));
  return ParseClipLibrary(*text, path.string());
}

}  // namespace bf::anim
