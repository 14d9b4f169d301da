/*
 * Turns a small YAML settings file into an AdNetworkConfig. Each key is matched by name, checked
 * for type and range, and written to a working copy, which replaces the caller's settings only
 * after the whole file has passed. The first problem ends the read and comes back as text.
 */
#include "bf/ads/ad_network_config.h"

#include "bf/base/input_file.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

namespace bf {

namespace {

std::string Where(const std::string& path, const YAML::Node& node, const std::string& key) {
  const YAML::Mark m = node.Mark();
  return fmt::format("{}:{}: {}", path, m.line + 1, key);
}

}  // namespace

std::string ReadAdNetworkConfig(const std::string& path, AdNetworkConfig& config) {
  // A settings file of a few lines: a FIFO, a device or a huge file is refused before parsing.
  const Expected<std::string> text = ReadInputFile(path, 1u << 20);
  if (!text) return fmt::format("cannot read the ad settings file: {}", text.error());
  YAML::Node root;
  try {
    root = YAML::Load(*text);
  } catch (const YAML::Exception& e) {
    return fmt::format("{}:{}: not valid YAML: {}", path, e.mark.line + 1, e.msg);
  }
  // An empty file, or one with only comments, parses to null and counts as success with nothing
  // changed.
  if (root.IsNull()) return {};
  if (!root.IsMap()) return fmt::format("{}: expected keys and values", path);

  // Starting from the current values is what lets missing keys keep theirs.
  AdNetworkConfig next = config;
  struct Range {
    float* field;
    float low, high;
  };
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string key = it->first.as<std::string>("");
    const YAML::Node value = it->second;  // a copy: the iterator hands out temporaries
    auto readText = [&](std::string& out) -> std::string {
      // A key with nothing after the colon is a null node, not a scalar, so it is an error; a
      // quoted empty text is accepted.
      if (!value.IsScalar()) return Where(path, value, key) + ": expected text";
      out = value.as<std::string>();
      return {};
    };
    auto readNumber = [&](Range r) -> std::string {
      float v = 0.f;
      try {
        // Thrown inside the try so that a list or map ends in the same message as text that is no
        // number.
        if (!value.IsScalar()) throw YAML::Exception(value.Mark(), "not a scalar");
        v = value.as<float>();
      } catch (const YAML::Exception&) {
        return Where(path, value, key) + ": expected a number";
      }
      // Written as a negated test so that NaN, which fails every comparison, is refused too. A
      // fillRate of 1.5 fails against 0 to 1.
      if (!(v >= r.low && v <= r.high))
        return fmt::format("{}: {} is out of range ({} to {})", Where(path, value, key), v, r.low, r.high);
      *r.field = v;
      return {};
    };
    std::string error;
    if (key == "appId")
      error = readText(next.appId);
    else if (key == "clientKey")
      error = readText(next.clientKey);
    else if (key == "configSeconds")
      error = readNumber({&next.configSeconds, 0.f, 60.f});
    else if (key == "loadSeconds")
      error = readNumber({&next.loadSeconds, 0.f, 600.f});
    else if (key == "fillRate")
      error = readNumber({&next.fillRate, 0.f, 1.f});
    else if (key == "errorRate")
      error = readNumber({&next.errorRate, 0.f, 1.f});
    else if (key == "rewardedSeconds")
      error = readNumber({&next.rewardedSeconds, 0.5f, 600.f});
    else if (key == "videoSeconds")
      error = readNumber({&next.videoSeconds, 0.5f, 600.f});
    else if (key == "closableAfter")
      error = readNumber({&next.closableAfter, 0.f, 600.f});
    else
      error = Where(path, it->first, key) + ": unknown key";
    if (!error.empty()) return error;
  }
  config = next;
  return {};
}

}  // namespace bf
