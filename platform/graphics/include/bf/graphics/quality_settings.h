#pragma once
// Quality levels by name, read from a YAML file (assets/data/quality.yaml):
//   levels:
//     - { name: Fastest, fog: false, particleBudget: 64 }
//     - { name: Good }
//   default: 1
// A level turns fog off with `fog: false` and caps the particles drawn each frame with
// `particleBudget` (0 or absent: no cap); `shadows: false` turns sun shadows off,
// `shadowResolution` sizes their map and `antiAliasing` asks for that many samples per pixel.
// ResetEngineStatics() restores the built-in table.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace bf {

struct QualityLevel {
  std::string name;
  bool fog = true;              // false: no fog whatever RenderSettings says
  int particleBudget = 0;       // most particles drawn in one frame; 0 = no cap
  bool shadows = true;          // sun shadows
  int shadowResolution = 1024;  // shadow map texels per side
  int antiAliasing = 0;         // multisampling: samples per pixel (0 or 1 = none)
};

class QualitySettings {
 public:
  // Replaces the levels with those of `path`. On a missing or broken file, keeps the current ones
  // and logs an error naming the file, line and field; returns false.
  static bool Load(const std::filesystem::path& path);
  // The level names in order.
  static std::vector<std::string> names();
  static const std::vector<QualityLevel>& levels() { return levels_; }
  // Index of the level in use.
  static int GetQualityLevel() { return current_; }
  // Switches level (out-of-range indices are clamped). `applyExpensiveChanges` is accepted for
  // the callers' sake: no setting here costs more to change than another.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  // Index of the level called `name`, or -1.
  static int IndexOf(std::string_view name);
  static const QualityLevel& current() { return levels_[static_cast<size_t>(current_)]; }
  static void Reset();

 private:
  static std::vector<QualityLevel> BuiltIn();
  static inline std::vector<QualityLevel> levels_ = BuiltIn();
  static inline int current_ = static_cast<int>(BuiltIn().size()) - 1;
};

}  // namespace bf
