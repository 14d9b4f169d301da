#pragma once
// Asset files under the assets folder: scenes, templates (assets/templates/<Name>.yaml), the
// resources folder (assets/resources/<path>.yaml) and data assets. Files are parsed once and
// cached. Every problem in a file is reported with the file, the line and the field.
#include "bf/base/diagnostic.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bf {

class FieldVisitor;
class GameObject;
class Transform;
class World;

class AssetDatabase {
 public:
  explicit AssetDatabase(std::string root);
  ~AssetDatabase();

  const std::string& root() const { return root_; }
  // Full path of an asset given relative to the root.
  std::string FullPath(const std::string& relative) const;
  // True for a path that names a file inside the assets folder: relative, not empty, and without a
  // ".." step. Every path that data gives (meshes, textures, sounds, clips) must be one.
  static bool IsInside(std::string_view relative);
  bool Exists(const std::string& relative) const;
  // Asset path of a template name ("LevelComplete" -> "templates/LevelComplete.yaml"; "characters/Hero"
  // -> "templates/characters/Hero.yaml" when it exists) or else of a resources path
  // ("uGUIMenus/LevelFail" -> "resources/uGUIMenus/LevelFail.yaml").
  std::string TemplatePath(const std::string& templateName) const;
  bool TemplateExists(const std::string& templateName) const;
  // Every template by name: the files under templates/ and resources/, sorted.
  std::vector<std::string> TemplateNames() const;
  // True once a copy of the template has been built (its problems are then already reported).
  bool TemplateBuilt(const std::string& templateName) const;
  // The tag that a copy of the template's root carries ("Untagged" if none, empty if no template).
  std::string TemplateRootTag(const std::string& templateName);

  // Reads a data asset's fields (a YAML map) through `fields`. False when the file is missing or
  // malformed; errors are logged and recorded.
  bool LoadFields(const std::string& relative, const std::function<void(FieldVisitor&)>& fields);

  // Errors recorded since start-up (also written to the log as they happen).
  const std::vector<Diagnostic>& errors() const { return errors_; }
  void AddError(Diagnostic e);
  void ClearErrors() { errors_.clear(); }

  // Parses (and caches) a file; true when it is valid YAML. Used to preload during async loads.
  bool Preload(const std::string& relative);
  // The template names that a scene or template file refers to (for preloading).
  std::vector<std::string> ReferencedTemplates(const std::string& relative);

  // Builds the objects of a scene file into `world` (roots in the active scene).
  bool BuildScene(World& world, const std::string& relative, int buildIndex);
  // Builds a template copy; returns its root (silent: the caller activates it).
  GameObject* BuildTemplate(World& world, const std::string& templateName, Transform* parent);

  struct Impl;

 private:
  std::string root_;
  std::unique_ptr<Impl> impl_;
  std::vector<Diagnostic> errors_;
};

}  // namespace bf
