#include "bf/core/assets.h"

#include "bf/core/fields.h"
#include "bf/core/game_object.h"
#include "bf/core/layers.h"
#include "bf/core/log.h"
#include "bf/core/world.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

namespace bf {

namespace {

int LineOf(const YAML::Node& n) { return n.IsDefined() && n.Mark().line >= 0 ? n.Mark().line + 1 : 0; }

// A reference field waiting for the whole copy to exist.
struct PendingRef {
  uint64_t* objectSlot = nullptr;   // ObjectRef id or component id
  ComponentFinder finder = nullptr;  // set for component references
  const char* typeName = "";
  std::string path;
  int line = 0;
  std::string field;
};

// A component built from a file, kept until its names can be checked (see CheckBindings).
struct BuiltComponent {
  uint64_t id = 0;
  YAML::Node node;
};

struct BuildContext {
  std::string file;
  std::vector<GameObject*> roots;  // scene roots, or the one template root
  bool isTemplate = false;
  std::vector<PendingRef> refs;
  std::vector<BuiltComponent> components;
};

// Records the names a component reports as unknown, as errors of its file at the field's line.
class BindingErrors final : public BindingReport {
 public:
  BindingErrors(AssetDatabase& db, const std::string& file, const YAML::Node& node)
      : db_(db), file_(file), node_(node) {}
  void Unknown(std::string_view field, const std::string& message) override {
    const YAML::Node at = node_[std::string(field)];
    db_.AddError({file_, at ? LineOf(at) : LineOf(node_), 0, "", std::string(field), message});
  }

 private:
  AssetDatabase& db_;
  const std::string& file_;
  const YAML::Node& node_;
};

}  // namespace

struct AssetDatabase::Impl {
  std::map<std::string, YAML::Node> cache;  // parsed files by relative path
  std::set<std::string> failed;
  std::set<std::string> builtTemplates;
  int buildDepth = 0;
};

AssetDatabase::AssetDatabase(std::string root) : root_(std::move(root)), impl_(std::make_unique<Impl>()) {}
AssetDatabase::~AssetDatabase() = default;

std::string AssetDatabase::FullPath(const std::string& relative) const { return root_ + "/" + relative; }

bool AssetDatabase::Exists(const std::string& relative) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(FullPath(relative), ec);
}

std::string AssetDatabase::TemplatePath(const std::string& name) const {
  // A name with a folder is a template in a subfolder ("characters/Hero") or, failing that, a
  // resources path ("uGUIMenus/LevelComplete").
  const std::string inTemplates = "templates/" + name + ".yaml";
  if (name.find('/') == std::string::npos || Exists(inTemplates)) return inTemplates;
  return "resources/" + name + ".yaml";
}

std::vector<std::string> AssetDatabase::TemplateNames() const {
  std::vector<std::string> names;
  for (const char* folder : {"templates", "resources"}) {
    const std::filesystem::path base = std::filesystem::path(root_) / folder;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file() || it->path().extension() != ".yaml") continue;
      std::string name = std::filesystem::relative(it->path(), base).replace_extension().generic_string();
      // A resources path of the same name as a template reaches the template (see TemplatePath).
      if (TemplateExists(name) && TemplatePath(name) == std::string(folder) + "/" + name + ".yaml")
        names.push_back(std::move(name));
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool AssetDatabase::TemplateBuilt(const std::string& name) const {
  return impl_->builtTemplates.contains(name);
}

bool AssetDatabase::TemplateExists(const std::string& name) const {
  return !name.empty() && name.find("..") == std::string::npos && Exists(TemplatePath(name));
}

void AssetDatabase::AddError(Diagnostic e) {
  log::Error("{}", e.ToString());
  errors_.push_back(std::move(e));
}

namespace {
YAML::Node ParseCached(AssetDatabase& db, AssetDatabase::Impl& impl, const std::string& relative) {
  if (auto it = impl.cache.find(relative); it != impl.cache.end()) return it->second;
  if (impl.failed.count(relative)) return {};
  if (!db.Exists(relative)) {
    impl.failed.insert(relative);
    db.AddError({relative, 0, 0, "", "", "file not found"});
    return {};
  }
  try {
    YAML::Node n = YAML::LoadFile(db.FullPath(relative));
    impl.cache[relative] = n;
    return n;
  } catch (const YAML::Exception& e) {
    impl.failed.insert(relative);
    db.AddError({relative, e.mark.line >= 0 ? e.mark.line + 1 : 0, 0, "", "",
                 fmt::format("malformed YAML: {}", e.msg)});
    return {};
  }
}
}  // namespace

bool AssetDatabase::Preload(const std::string& relative) { return static_cast<bool>(ParseCached(*this, *impl_, relative)); }

namespace {
void CollectTemplates(const YAML::Node& n, std::set<std::string>& out) {
  if (n.IsMap()) {
    for (auto kv : n) {
      if (kv.first.IsScalar() && kv.first.Scalar() == "template" && kv.second.IsScalar())
        out.insert(kv.second.Scalar());
      CollectTemplates(kv.second, out);
    }
  } else if (n.IsSequence()) {
    for (auto e : n) CollectTemplates(e, out);
  }
}
}  // namespace

std::string AssetDatabase::TemplateRootTag(const std::string& templateName) {
  if (!TemplateExists(templateName)) return {};
  YAML::Node doc = ParseCached(*this, *impl_, TemplatePath(templateName));
  if (!doc || !doc.IsMap() || !doc["root"] || !doc["root"].IsMap()) return {};
  YAML::Node root = doc["root"];
  if (root["tag"] && root["tag"].IsScalar()) return root["tag"].Scalar();
  if (root["template"] && root["template"].IsScalar()) return TemplateRootTag(root["template"].Scalar());
  return "Untagged";
}

std::vector<std::string> AssetDatabase::ReferencedTemplates(const std::string& relative) {
  std::set<std::string> names;
  CollectTemplates(ParseCached(*this, *impl_, relative), names);
  return {names.begin(), names.end()};
}

// ---- reading fields ----------------------------------------------------------------------------

namespace {

class YamlFieldReader final : public FieldVisitor {
 public:
  YamlFieldReader(AssetDatabase& db, const std::string& file, YAML::Node map, BuildContext* ctx)
      : db_(db), file_(file), ctx_(ctx) {
    stack_.push_back(map);
  }

  // Keys of the top-level map that no field claimed.
  void ReportUnknown(const std::string& owner, const std::set<std::string>& ignore) {
    for (auto kv : stack_.front()) {
      const std::string key = kv.first.Scalar();
      if (!visited_.count(key) && !ignore.count(key))
        db_.AddError({file_, LineOf(kv.first), 0, "", key, fmt::format("unknown field of {}", owner)});
    }
  }

  bool reading() const override { return true; }
  void Visit(std::string_view name, bool& v) override { Read(name, v, "a boolean"); }
  void Visit(std::string_view name, int& v) override { Read(name, v, "an integer"); }
  void Visit(std::string_view name, float& v) override { Read(name, v, "a number"); }
  void Visit(std::string_view name, std::string& v) override {
    YAML::Node n = Lookup(name);
    if (!n) return;
    if (n.IsNull()) return v.clear();
    if (!n.IsScalar()) return Fail(n, name, "expected a text");
    v = n.Scalar();
  }
  void Visit(std::string_view name, glm::vec2& v) override { ReadVec(name, &v.x, 2); }
  void Visit(std::string_view name, glm::vec3& v) override { ReadVec(name, &v.x, 3); }
  void Visit(std::string_view name, glm::vec4& v) override {
    YAML::Node n = Lookup(name);
    if (!n) return;
    if (n.IsScalar() && !n.Scalar().empty() && n.Scalar()[0] == '#') {
      if (!ParseHexColour(n.Scalar(), v)) Fail(n, name, "expected a colour #RRGGBB or #RRGGBBAA");
      return;
    }
    ReadVecNode(n, name, &v.x, 4, 3);
  }
  void Visit(std::string_view name, glm::quat& v) override {
    glm::vec3 e{0.f};
    YAML::Node n = Lookup(name);
    if (!n) return;
    if (ReadVecNode(n, name, &e.x, 3, 3)) v = EulerToQuat(e);
  }
  void Visit(std::string_view name, ObjectRef& v) override {
    YAML::Node n = Lookup(name);
    if (!n) return;
    if (n.IsNull()) return v.Reset();
    if (!n.IsScalar()) return Fail(n, name, "expected a path to a scene object");
    v.Reset();
    AddRef(n, name, reinterpret_cast<uint64_t*>(&v), nullptr, "scene object");
  }
  void VisitComponentRef(std::string_view name, uint64_t& id, ComponentFinder finder, const char* typeName) override {
    YAML::Node n = Lookup(name);
    if (!n) return;
    if (n.IsNull()) return void(id = 0);
    if (!n.IsScalar()) return Fail(n, name, "expected a path to a scene object");
    id = 0;
    AddRef(n, name, &id, finder, typeName);
  }
  void Visit(std::string_view name, TemplateRef& v) override {
    YAML::Node n = Lookup(name);
    if (!n) return;
    if (n.IsNull()) return v.name.clear();
    if (!n.IsScalar()) return Fail(n, name, "expected a template name");
    if (!db_.TemplateExists(n.Scalar())) return Fail(n, name, fmt::format("no template named '{}'", n.Scalar()));
    v.name = n.Scalar();
  }
  void Visit(std::string_view name, AssetPath& v) override {
    YAML::Node n = Lookup(name);
    if (!n) return;
    if (n.IsNull()) return v.path.clear();
    if (!n.IsScalar()) return Fail(n, name, "expected an asset path");
    if (n.Scalar().find("..") != std::string::npos || !db_.Exists(n.Scalar()))
      return Fail(n, name, fmt::format("no asset file '{}'", n.Scalar()));
    v.path = n.Scalar();
  }
  void VisitEnum(std::string_view name, int& value, std::span<const std::string_view> names) override {
    YAML::Node n = Lookup(name);
    if (!n) return;
    if (!n.IsScalar()) return Fail(n, name, "expected an enumeration value");
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == n.Scalar()) return void(value = static_cast<int>(i));
    try {
      value = n.as<int>();
      if (!names.empty() && (value < 0 || value >= static_cast<int>(names.size())))
        Fail(n, name, fmt::format("value {} out of range", value));
    } catch (const YAML::Exception&) {
      std::string allowed;
      for (auto s : names) allowed += (allowed.empty() ? "" : ", ") + std::string(s);
      Fail(n, name, fmt::format("'{}' is not one of: {}", n.Scalar(), allowed.empty() ? "a number" : allowed));
    }
  }
  void VisitList(std::string_view name, ListAdapter& list) override {
    YAML::Node n = Lookup(name);
    if (!n) return;
    if (n.IsNull()) return list.resize(0);
    if (!n.IsSequence()) return Fail(n, name, "expected a list");
    list.resize(n.size());
    currentField_ = std::string(name);
    for (size_t i = 0; i < n.size(); ++i) {
      stack_.push_back(n[i]);
      elementMode_.push_back(true);
      list.VisitElement(*this, i);
      elementMode_.pop_back();
      stack_.pop_back();
    }
  }

 private:
  // The node for a field, or an undefined node when absent (the field keeps its default).
  YAML::Node Lookup(std::string_view name) {
    if (name.empty() && !elementMode_.empty() && elementMode_.back()) return stack_.back();
    const std::string key(name);
    if (stack_.size() == 1) visited_.insert(key);
    currentField_ = key;
    YAML::Node top = stack_.back();
    if (!top.IsMap()) return YAML::Node(YAML::NodeType::Undefined);
    YAML::Node n = top[key];
    return n;
  }
  void Fail(const YAML::Node& n, std::string_view name, const std::string& message) {
    db_.AddError({file_, LineOf(n), 0, "", name.empty() ? currentField_ : std::string(name), message});
  }
  template <class T>
  void Read(std::string_view name, T& v, const char* what) {
    YAML::Node n = Lookup(name);
    if (!n) return;
    if (!n.IsScalar()) return Fail(n, name, fmt::format("expected {}", what));
    try {
      v = n.as<T>();
    } catch (const YAML::Exception&) {
      Fail(n, name, fmt::format("'{}' is not {}", n.Scalar(), what));
    }
  }
  void ReadVec(std::string_view name, float* out, int count) {
    YAML::Node n = Lookup(name);
    if (n) ReadVecNode(n, name, out, count, count);
  }
  bool ReadVecNode(const YAML::Node& n, std::string_view name, float* out, int count, int minCount) {
    if (!n.IsSequence() || static_cast<int>(n.size()) < minCount || static_cast<int>(n.size()) > count) {
      Fail(n, name, minCount == count ? fmt::format("expected a list of {} numbers", count)
                                      : fmt::format("expected a list of {} to {} numbers", minCount, count));
      return false;
    }
    float tmp[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < n.size(); ++i) {
      try {
        tmp[i] = n[i].as<float>();
      } catch (const YAML::Exception&) {
        Fail(n[i], name, fmt::format("'{}' is not a number", n[i].Scalar()));
        return false;
      }
    }
    for (int i = 0; i < count; ++i) out[i] = tmp[i];
    return true;
  }
  static bool ParseHexColour(const std::string& s, glm::vec4& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
      unsigned byte = 0;
      for (size_t k = 1 + i; k < 3 + i; ++k) {
        const char c = s[k];
        byte <<= 4;
        if (c >= '0' && c <= '9') byte |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') byte |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') byte |= static_cast<unsigned>(c - 'A' + 10);
        else return false;
      }
      v[i / 2] = byte;
    }
    out = glm::vec4(v[0], v[1], v[2], v[3]) / 255.f;
    return true;
  }
  void AddRef(const YAML::Node& n, std::string_view name, uint64_t* slot, ComponentFinder finder, const char* type) {
    if (!ctx_) return Fail(n, name, "references to scene objects are not allowed in data assets");
    ctx_->refs.push_back({slot, finder, type, n.Scalar(), LineOf(n), name.empty() ? currentField_ : std::string(name)});
  }

  AssetDatabase& db_;
  std::string file_;
  BuildContext* ctx_;
  std::vector<YAML::Node> stack_;
  std::vector<bool> elementMode_;
  std::set<std::string> visited_;
  std::string currentField_;
};

}  // namespace

bool AssetDatabase::LoadFields(const std::string& relative, const std::function<void(FieldVisitor&)>& fields) {
  YAML::Node doc = ParseCached(*this, *impl_, relative);
  if (!doc) return false;
  if (!doc.IsMap()) {
    AddError({relative, LineOf(doc), 0, "", "", "expected a map of fields"});
    return false;
  }
  const size_t before = errors_.size();
  YamlFieldReader reader(*this, relative, doc, nullptr);
  fields(reader);
  reader.ReportUnknown("the data asset", {"kind"});
  return errors_.size() == before;
}

// ---- building objects --------------------------------------------------------------------------

namespace {

const std::set<std::string> kObjectKeys = {"name", "tag", "layer", "active", "position", "rotation",
                                           "scale", "components", "children", "template"};

class Builder {
 public:
  Builder(AssetDatabase& db, World& world, BuildContext& ctx) : db_(db), world_(world), ctx_(ctx) {}

  GameObject* BuildObject(const YAML::Node& n, Transform* parent, int depth) {
    if (!n.IsMap()) {
      db_.AddError({ctx_.file, LineOf(n), 0, "", "", "expected a scene object (a map with a name)"});
      return nullptr;
    }
    for (auto kv : n)
      if (!kObjectKeys.count(kv.first.Scalar()))
        db_.AddError(
            {ctx_.file, LineOf(kv.first), 0, "", kv.first.Scalar(), "unknown key of a scene object"});

    GameObject* o = nullptr;
    if (n["template"]) {
      const std::string name = n["template"].IsScalar() ? n["template"].Scalar() : "";
      if (!db_.TemplateExists(name)) {
        db_.AddError({ctx_.file, LineOf(n["template"]), 0, "", "template",
                      fmt::format("no template named '{}'", name)});
        return nullptr;
      }
      if (depth > 32) {
        db_.AddError({ctx_.file, LineOf(n), 0, "", "template", "templates nested too deeply (a cycle?)"});
        return nullptr;
      }
      o = db_.BuildTemplate(world_, name, parent);
      if (!o) return nullptr;
    } else {
      o = &world_.CreateObjectForBuild(ScalarOr(n, "name", "GameObject"), parent);
    }
    ApplyObjectKeys(n, *o);
    if (auto comps = n["components"]) {
      if (!comps.IsSequence())
        db_.AddError({ctx_.file, LineOf(comps), 0, "", "components", "expected a list of components"});
      else
        for (auto c : comps) BuildComponent(c, *o);
    }
    if (auto children = n["children"]) {
      if (!children.IsSequence())
        db_.AddError({ctx_.file, LineOf(children), 0, "", "children", "expected a list of scene objects"});
      else
        for (auto c : children) BuildObject(c, &o->transform(), depth + 1);
    }
    return o;
  }

  void ResolveRefs() {
    for (const PendingRef& r : ctx_.refs) {
      GameObject* target = Resolve(r.path);
      if (!target) {
        db_.AddError(
            {ctx_.file, r.line, 0, "", r.field, fmt::format("no scene object at path '{}'", r.path)});
        continue;
      }
      if (!r.finder) {
        *r.objectSlot = target->id();
        continue;
      }
      Component* c = r.finder(*target);
      if (!c) {
        db_.AddError(
            {ctx_.file, r.line, 0, "", r.field,
             fmt::format("scene object '{}' has no component of the wanted type ({})", r.path, r.typeName)});
        continue;
      }
      *r.objectSlot = c->id();
    }
  }

  // After ResolveRefs: every built component checks the names in its data.
  void CheckBindings() {
    for (const BuiltComponent& built : ctx_.components) {
      Component* c = world_.FindComponent(built.id);
      if (!c) continue;
      BindingErrors errors(db_, ctx_.file, built.node);
      c->CheckBindings(errors);
    }
  }

 private:
  static std::string ScalarOr(const YAML::Node& n, const char* key, const char* fallback) {
    auto v = n[key];
    return v && v.IsScalar() ? v.Scalar() : fallback;
  }

  void ApplyObjectKeys(const YAML::Node& n, GameObject& o) {
    YamlFieldReader r(db_, ctx_.file, n, nullptr);
    std::string name = o.name(), tag = o.tag();
    bool active = o.activeSelf();
    glm::vec3 pos = o.transform().localPosition(), scale = o.transform().localScale();
    glm::quat rot = o.transform().localRotation();
    int layer = o.layer();
    if (n["name"]) r.Visit("name", name);
    if (n["tag"]) r.Visit("tag", tag);
    if (n["active"]) r.Visit("active", active);
    if (n["position"]) r.Visit("position", pos);
    if (n["rotation"]) r.Visit("rotation", rot);
    if (n["scale"]) r.Visit("scale", scale);
    if (auto l = n["layer"]) {
      if (l.IsScalar()) {
        const int byName = bf::LayerByName(l.Scalar());
        if (byName >= 0) layer = byName;
        else r.Visit("layer", layer);
      }
    }
    o.SetName(name);
    o.SetTag(tag);
    o.transform().SetLocalPosition(pos);
    o.transform().SetLocalRotation(rot);
    o.transform().SetLocalScale(scale);
    o.SetLayer(layer);
    // Inactive objects are built silently like the others; the flag is set without call points.
    if (!active) world_.SetActiveInternal(o, false);
  }

  void BuildComponent(const YAML::Node& n, GameObject& o) {
    if (!n.IsMap() || !n["type"] || !n["type"].IsScalar()) {
      db_.AddError({ctx_.file, LineOf(n), 0, "", "type", "a component needs a 'type' naming its class"});
      return;
    }
    const std::string type = n["type"].Scalar();
    const ClassInfo* info = ClassRegistry::Get().Find(type);
    if (!info || !info->create) {
      db_.AddError(
          {ctx_.file, LineOf(n["type"]), 0, "", "type", fmt::format("unknown component class '{}'", type)});
      return;
    }
    Component* c = o.AddComponent(type);
    if (!c) return;
    ctx_.components.push_back({c->id(), n});
    YamlFieldReader reader(db_, ctx_.file, n, &ctx_);
    c->Fields(reader);
    bool enabled = true;
    if (n["enabled"]) reader.Visit("enabled", enabled);
    reader.ReportUnknown(type, {"type", "enabled"});
    if (!enabled) c->SetEnabled(false);
  }

  GameObject* Resolve(const std::string& path) {
    if (ctx_.isTemplate) {
      if (ctx_.roots.empty()) return nullptr;
      if (path == "." || path.empty()) return ctx_.roots.front();
      Transform* t = ctx_.roots.front()->transform().Find(path);
      return t ? &t->gameObject() : nullptr;
    }
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (GameObject* root : ctx_.roots) {
      if (root->name() != rootName) continue;
      if (slash == std::string::npos) return root;
      if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
  }

  AssetDatabase& db_;
  World& world_;
  BuildContext& ctx_;
};

}  // namespace

bool AssetDatabase::BuildScene(World& world, const std::string& relative, int /*buildIndex*/) {
  YAML::Node doc = ParseCached(*this, *impl_, relative);
  if (!doc) return false;
  const size_t before = errors_.size();
  BuildContext ctx{relative, {}, false, {}};
  Builder b(*this, world, ctx);
  auto objects = doc["objects"];
  if (!doc.IsMap() || !objects || !objects.IsSequence()) {
    AddError({relative, LineOf(doc), 0, "", "objects", "a scene file needs a list 'objects'"});
    return false;
  }
  for (auto n : objects)
    if (GameObject* o = b.BuildObject(n, nullptr, 0)) ctx.roots.push_back(o);
  b.ResolveRefs();
  b.CheckBindings();
  for (GameObject* root : ctx.roots)
    if (world.FindObject(root->id())) world.ActivateBuiltTree(*root);
  return errors_.size() == before;
}

GameObject* AssetDatabase::BuildTemplate(World& world, const std::string& name, Transform* parent) {
  const std::string relative = TemplatePath(name);
  if (!TemplateExists(name)) {
    AddError({relative, 0, 0, "", "", fmt::format("no template named '{}'", name)});
    return nullptr;
  }
  YAML::Node doc = ParseCached(*this, *impl_, relative);
  if (!doc) return nullptr;
  if (!doc.IsMap() || !doc["root"]) {
    AddError({relative, LineOf(doc), 0, "", "root", "a template file needs a 'root' scene object"});
    return nullptr;
  }
  if (++impl_->buildDepth > 32) {
    --impl_->buildDepth;
    AddError({relative, 0, 0, "", "", "templates nested too deeply (a cycle?)"});
    return nullptr;
  }
  impl_->builtTemplates.insert(name);
  BuildContext ctx{relative, {}, true, {}};
  Builder b(*this, world, ctx);
  // The root is built first so that paths inside resolve against it.
  GameObject* root = nullptr;
  {
    YAML::Node rootNode = doc["root"];
    root = b.BuildObject(rootNode, parent, 0);
    if (root) ctx.roots.push_back(root);
  }
  b.ResolveRefs();
  b.CheckBindings();
  --impl_->buildDepth;
  return root;
}

}  // namespace bf
