/*
 * Holds the list of quality levels and the index of the one in use, which GraphicsSystem reads
 * when it draws. Load replaces both from a YAML file, Reset returns to the built-in list, and
 * SetQualityLevel moves the index. The rule they keep is that `current_` points into a list that
 * is not empty; Load refuses an empty one and changes nothing until the whole file has passed.
 */
#include "bf/graphics/quality_settings.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <type_traits>

#include "bf/base/log.h"

namespace bf {
namespace {

// "file:line: field: what" with a 1-based line from the node's mark (or its parent's).
std::string Where(const std::filesystem::path& path, const YAML::Node& node, const std::string& field) {
  const int line = node.Mark().line >= 0 ? node.Mark().line + 1 : 0;
  return fmt::format("{}:{}: {}", path.string(), line, field);
}

}  // namespace

// The order matters: Reset selects the last entry, so the richest level has to stay there.
std::vector<QualityLevel> QualitySettings::BuiltIn() {
  // Used until a quality file is loaded; the same names the shipped file lists.
  return {{"Fastest", false, 64, false, 512, 0}, {"Fast", true, 256, true, 512, 0},
          {"Simple", true, 512, true, 1024, 0},  {"Good", true, 0, true, 1024, 0},
          {"Beautiful", true, 0, true, 1024, 2}, {"Fantastic", true, 0, true, 1024, 4}};
}

bool QualitySettings::Load(const std::filesystem::path& path) {
  YAML::Node root;
  try {
    root = YAML::LoadFile(path.string());
  } catch (const YAML::BadFile&) {
    log::Error("{}: cannot open the quality levels file", path.string());
    return false;
  } catch (const YAML::ParserException& e) {
    log::Error("{}:{}: {}", path.string(), e.mark.line + 1, e.msg);
    return false;
  }
  const YAML::Node list = root["levels"];
  if (!list || !list.IsSequence() || list.size() == 0) {
    log::Error("{}: levels: expected a non-empty list of quality levels", Where(path, root, "levels"));
    return false;
  }
  // Levels gather in a local list, so an error in a later entry cannot leave half of the file
  // applied.
  std::vector<QualityLevel> levels;
  for (size_t i = 0; i < list.size(); ++i) {
    const YAML::Node entry = list[i];
    const std::string field = fmt::format("levels[{}]", i);
    if (!entry.IsMap() || !entry["name"] || !entry["name"].IsScalar()) {
      log::Error("{}.name: expected a map with a name", Where(path, entry, field));
      return false;
    }
    QualityLevel level;
    level.name = entry["name"].as<std::string>();
    const auto read = [&](const char* key, auto& value) {
      const YAML::Node node = entry[key];
      // A missing key is no error: the field keeps QualityLevel's default.
      if (!node) return true;
      try {
        value = node.as<std::remove_reference_t<decltype(value)>>();
        return true;
      } catch (const YAML::Exception&) {
        log::Error("{}.{}: '{}' is not a {}", Where(path, node, field), key, node.Scalar(),
                   std::is_same_v<std::remove_reference_t<decltype(value)>, bool> ? "bool" : "number");
        return false;
      }
    };
    if (!read("fog", level.fog) || !read("particleBudget", level.particleBudget) ||
        !read("shadows", level.shadows) || !read("shadowResolution", level.shadowResolution) ||
        !read("antiAliasing", level.antiAliasing))
      return false;
    // Numbers out of range are corrected without a message: a shadowResolution of 8192 becomes
    // 4096, and a particleBudget of -5 becomes 0, which drawing takes as no limit.
    level.particleBudget = std::max(0, level.particleBudget);
    level.shadowResolution = std::clamp(level.shadowResolution, 64, 4096);
    level.antiAliasing = std::clamp(level.antiAliasing, 0, 8);
    levels.push_back(level);
  }
  // Without a `default` entry the last level is chosen.
  int index = static_cast<int>(levels.size()) - 1;
  if (const YAML::Node d = root["default"]) {
    try {
      index = d.as<int>();
    } catch (const YAML::Exception&) {
      log::Error("{}: expected a level index", Where(path, d, "default"));
      return false;
    }
    // Unlike in SetQualityLevel, a bad index is refused here: three levels accept 0 to 2, and 3
    // fails the load.
    if (index < 0 || index >= static_cast<int>(levels.size())) {
      log::Error("{}: {} is not a level index (0..{})", Where(path, d, "default"), index, levels.size() - 1);
      return false;
    }
  }
  levels_ = std::move(levels);
  current_ = index;
  return true;
}

std::vector<std::string> QualitySettings::names() {
  std::vector<std::string> out;
  for (const QualityLevel& l : levels_) out.push_back(l.name);
  return out;
}

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
  // With six levels, 99 selects 5 and -1 selects 0.
  current_ = std::clamp(index, 0, static_cast<int>(levels_.size()) - 1);
  log::Info("quality level: {}", levels_[static_cast<size_t>(current_)].name);
}

// Case counts, and of two levels with the same name the first is found; -1 means none.
int QualitySettings::IndexOf(std::string_view name) {
  for (size_t i = 0; i < levels_.size(); ++i)
    if (levels_[i].name == name) return static_cast<int>(i);
  return -1;
}

void QualitySettings::Reset() {
  levels_ = BuiltIn();
  current_ = static_cast<int>(levels_.size()) - 1;
}

}  // namespace bf
