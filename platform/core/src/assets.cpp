#include "bf/core/assets.h"

#include "bf/base/log.h"
#include "bf/base/parse_number.h"
#include "bf/core/fields.h"
#include "bf/core/game_object.h"
#include "bf/core/layers.h"
#include "bf/core/world.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <type_traits>

namespace bf {

namespace {

// A parsed file as plain data, made once from the YAML library's nodes: building objects walks it for
// every spawn, and the library's own nodes cost a string stream per map look-up and reference counting
// per step. `Doc` is a handle on it with the same vocabulary as a YAML node.
struct DocData {
  enum class Kind : std::uint8_t { Null, Scalar, Sequence, Map };
  Kind kind = Kind::Null;
  int line = 0;                         // 1-based, 0 when unknown
  const std::string* origin = nullptr;  // the file it was read from when not the file being built
  std::string scalar;
  // For example {a: 1, b: 2} is stored as a, 1, b, 2, which is why Doc::size() halves the count
  // for maps.
  std::vector<DocData> items;  // a sequence's elements; a map's keys and values, alternating
};

// Does not own the data it points at: a Doc is valid only as long as the DocData tree lives and
// its item vectors are not changed. Cached trees sit behind unique_ptr, so their addresses hold
// while the cache grows.
class Doc {
 public:
  Doc() = default;
  explicit Doc(const DocData* data) : d_(data) {}
  // A key written without a value is still defined, as a Null node; only a missing key gives
  // false. The field reader depends on the difference: missing keeps the default, Null clears
  // texts, references and lists.
  explicit operator bool() const { return d_ != nullptr; }
  bool IsDefined() const { return d_ != nullptr; }
  bool IsNull() const { return d_ && d_->kind == DocData::Kind::Null; }
  bool IsScalar() const { return d_ && d_->kind == DocData::Kind::Scalar; }
  bool IsSequence() const { return d_ && d_->kind == DocData::Kind::Sequence; }
  bool IsMap() const { return d_ && d_->kind == DocData::Kind::Map; }
  // Anything that is not a scalar yields a shared empty string, so callers may compare or print
  // the text without checking the kind first.
  const std::string& Scalar() const {
    static const std::string kNone;
    if (!IsScalar()) return kNone;
    return d_->scalar;
  }
  int line() const { return d_ ? d_->line : 0; }
  size_t size() const {
    if (IsSequence()) return d_->items.size();
    return IsMap() ? d_->items.size() / 2 : 0;
  }
  // A map's value by key (the first of equal keys), or an undefined handle.
  Doc operator[](std::string_view key) const {
    if (!IsMap()) return {};
    for (size_t i = 0; i + 1 < d_->items.size(); i += 2) {
      const DocData& k = d_->items[i];
      // A linear search in file order; keys that are themselves lists or maps are passed over.
      if (k.kind == DocData::Kind::Scalar && k.scalar == key) return Doc(&d_->items[i + 1]);
    }
    return {};
  }
  Doc operator[](size_t index) const {
    return IsSequence() && index < d_->items.size() ? Doc(&d_->items[index]) : Doc();
  }
  // Conversions the YAML library's way (booleans, hex, infinities), for what a plain parse cannot read.
  template <class T>
  T as() const {
    // BadConversion derives from YAML::Exception, so the readers' catch clauses turn this into an
    // ordinary error of the file.
    if (!IsScalar()) throw YAML::BadConversion(YAML::Mark::null_mark());
    return YAML::Node(d_->scalar).as<T>();
  }

  const DocData* data() const { return d_; }

 private:
  const DocData* d_ = nullptr;
};

// Iterating a sequence gives its elements; iterating a map gives entries with `first` and `second`.
struct DocEntry : Doc {
  // Set only for entries of a map. For an element of a sequence the entry itself is the handle,
  // and these two stay undefined.
  Doc first, second;
};

class DocIterator {
 public:
  DocIterator(const DocData* owner, size_t at) : owner_(owner), at_(at) {}
  DocEntry operator*() const {
    DocEntry e;
    if (owner_->kind == DocData::Kind::Map) {
      e.first = Doc(&owner_->items[at_]);
      e.second = Doc(&owner_->items[at_ + 1]);
    } else {
      // Assigns just the Doc part of the entry.
      static_cast<Doc&>(e) = Doc(&owner_->items[at_]);
    }
    return e;
  }
  DocIterator& operator++() {
    at_ += owner_->kind == DocData::Kind::Map ? 2 : 1;
    return *this;
  }
  // Compares positions only, so both iterators must come from the same node.
  bool operator!=(const DocIterator& other) const { return at_ != other.at_; }

 private:
  const DocData* owner_;
  size_t at_;
};

DocIterator begin(const Doc& n) {
  return {n.data(), 0};
}
DocIterator end(const Doc& n) {
  // Scalars, nulls and undefined handles give an empty range: both ends are at 0, and the possibly
  // null owner is never dereferenced.
  return {n.data(), n.IsSequence() || n.IsMap() ? n.data()->items.size() : 0};
}

DocData ToDocData(const YAML::Node& n) {
  DocData d;
  d.line = n.Mark().line >= 0 ? n.Mark().line + 1 : 0;
  switch (n.Type()) {
    case YAML::NodeType::Scalar:
      d.kind = DocData::Kind::Scalar;
      d.scalar = n.Scalar();
      break;
    case YAML::NodeType::Sequence:
      d.kind = DocData::Kind::Sequence;
      d.items.reserve(n.size());
      for (const auto& e : n) d.items.push_back(ToDocData(e));
      break;
    case YAML::NodeType::Map:
      d.kind = DocData::Kind::Map;
      d.items.reserve(n.size() * 2);
      for (const auto& kv : n) {
        d.items.push_back(ToDocData(kv.first));
        d.items.push_back(ToDocData(kv.second));
      }
      break;
    // Null and undefined nodes keep the default kind, Null.
    default:
      break;
  }
  return d;
}

int LineOf(const Doc& n) {
  return n.line();
}
// The file a node was written in: `built` (the file being built) unless it came from a scene that
// file extends.
const std::string& FileOf(const Doc& n, const std::string& built) {
  return n.data() && n.data()->origin ? *n.data()->origin : built;
}

// A reference field waiting for the whole copy to exist.
struct PendingRef {
  uint64_t* objectSlot = nullptr;    // ObjectRef id or component id
  ComponentFinder finder = nullptr;  // set for component references
  const char* typeName = "";
  std::string path;
  int line = 0;
  std::string field;
  const std::string* origin = nullptr;  // see DocData::origin
};

// A component built from a file, kept until its names can be checked (see CheckBindings).
struct BuiltComponent {
  // Held as an id and looked up again later, so a component that no longer exists by then is
  // skipped rather than reached through a stale pointer.
  uint64_t id = 0;
  Doc node;  // a handle into the file's parsed data, which outlives the build
};

// The state of building one file. A nested template gets its own context, so the paths in its file
// resolve inside its own tree and its errors name its own file.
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
  BindingErrors(AssetDatabase& db, const std::string& file, Doc node) : db_(db), file_(file), node_(node) {}
  void Unknown(std::string_view field, const std::string& message) override {
    const Doc at = node_[field];
    const Doc where = at ? at : node_;
    db_.AddError({FileOf(where, file_), LineOf(where), 0, "", std::string(field), message});
  }

 private:
  AssetDatabase& db_;
  const std::string& file_;
  Doc node_;
};

}  // namespace

struct AssetDatabase::Impl {
  std::map<std::string, std::unique_ptr<DocData>> cache;  // parsed files by relative path
  std::set<std::string> failed;
  std::set<std::string> builtTemplates;
  std::set<std::string, std::less<>> existing;  // files found
  int buildDepth = 0;
  std::vector<std::string> building;   // templates being built, outermost first
  std::vector<std::string> extending;  // scenes being read for the scenes that extend them
  std::set<std::string> fileNames;     // base scenes' names, for the nodes copied from them
};

AssetDatabase::AssetDatabase(std::string root) : root_(std::move(root)), impl_(std::make_unique<Impl>()) {}
AssetDatabase::~AssetDatabase() = default;

std::string AssetDatabase::FullPath(const std::string& relative) const {
  return root_ + "/" + relative;
}

bool AssetDatabase::IsInside(std::string_view relative) {
  if (relative.empty() || relative.front() == '/') return false;
  for (size_t start = 0; start <= relative.size();) {
    const size_t end = std::min(relative.find('/', start), relative.size());
    if (relative.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool AssetDatabase::Exists(const std::string& relative) const {
  // Spawning asks for the same template files again and again; a file seen once is taken to stay (a
  // missing one is asked for again, so that files written later are found).
  if (impl_->existing.count(relative) != 0) return true;
  // With an error code, a failing file system query counts as a missing file instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(FullPath(relative), ec)) return false;
  impl_->existing.insert(relative);
  return true;
}

std::string AssetDatabase::TemplatePath(const std::string& name) const {
  // A name with a folder is a template in a subfolder ("characters/Hero") or, failing that, a
  // resources path ("uGUIMenus/LevelComplete").
  const std::string inTemplates = "templates/" + name + ".yaml";
  // A plain name such as "Hero" maps to templates/Hero.yaml without a look at the disk, so the
  // path returned may not exist.
  if (name.find('/') == std::string::npos || Exists(inTemplates)) return inTemplates;
  return "resources/" + name + ".yaml";
}

std::vector<std::string> AssetDatabase::TemplateNames() const {
  std::vector<std::string> names;
  for (const char* folder : {"templates", "resources"}) {
    const std::filesystem::path base = std::filesystem::path(root_) / folder;
    std::error_code ec;
    // A missing folder sets the error code and ends the walk at once, so it simply adds no names.
    for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file() || it->path().extension() != ".yaml") continue;
      // templates/characters/Hero.yaml becomes "characters/Hero". A file directly in resources has
      // no folder in its name, which TemplatePath sends to templates, so the check below leaves it
      // out.
      std::string name = std::filesystem::relative(it->path(), base).replace_extension().generic_string();
      // A resources path of the same name as a template reaches the template (see TemplatePath).
      if (TemplateExists(name) && TemplatePath(name) == std::string(folder) + "/" + name + ".yaml")
        names.push_back(std::move(name));
    }
  }
  // Directory walks come in no fixed order; sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

bool AssetDatabase::TemplateBuilt(const std::string& name) const {
  return impl_->builtTemplates.contains(name);
}

bool AssetDatabase::TemplateExists(const std::string& name) const {
  return IsInside(name) && Exists(TemplatePath(name));
}

void AssetDatabase::AddError(Diagnostic e) {
  // A problem in a base scene shows again in every scene that extends it: it is one problem.
  for (const Diagnostic& known : errors_)
    if (known.file == e.file && known.line == e.line && known.field == e.field && known.message == e.message)
      return;
  log::Error("{}", e.ToString());
  errors_.push_back(std::move(e));
}

namespace {
// ---- a scene that extends another ---------------------------------------------------------------
// `extends: scenes/Base.yaml` makes a scene the base scene plus its own `objects`, each merged into
// the base's object of the same name: its keys replace the base's, its components merge into the
// base's component of the same type (or are added), its children merge the same way, and
// `remove: true` drops the object or component. An object the base lacks is added, before the
// next listed object that the base has (so listing them in the base's order keeps that order).

template <class Data>  // DocData or const DocData
Data* MapValue(Data& map, std::string_view key) {
  for (size_t i = 0; i + 1 < map.items.size(); i += 2)
    if (map.items[i].kind == DocData::Kind::Scalar && map.items[i].scalar == key) return &map.items[i + 1];
  return nullptr;
}

void SetMapValue(DocData& map, const DocData& key, const DocData& value) {
  if (DocData* existing = MapValue(map, key.scalar)) {
    *existing = value;
    return;
  }
  map.items.push_back(key);
  map.items.push_back(value);
}

bool IsRemoval(const DocData& node) {
  const DocData* flag = MapValue(node, "remove");
  return flag && flag->kind == DocData::Kind::Scalar && (flag->scalar == "true" || flag->scalar == "True");
}

const std::string* ScalarOf(const DocData& map, std::string_view key) {
  const DocData* v = map.kind == DocData::Kind::Map ? MapValue(map, key) : nullptr;
  return v && v->kind == DocData::Kind::Scalar ? &v->scalar : nullptr;
}

class SceneOverrides {
 public:
  SceneOverrides(AssetDatabase& db, const std::string& file) : db_(db), file_(file) {}

  // Merges the list `overrides` into `base` (both lists of scene objects).
  void MergeObjects(DocData& base, const DocData& overrides) {
    if (base.kind != DocData::Kind::Sequence)
      base = DocData{DocData::Kind::Sequence, overrides.line, nullptr, {}, {}};
    std::vector<DocData> added;  // new objects waiting for the next object the base has
    for (const DocData& o : overrides.items) {
      const std::string* name = o.kind == DocData::Kind::Map ? ScalarOf(o, "name") : nullptr;
      auto match = base.items.end();
      if (name)
        match = std::find_if(base.items.begin(), base.items.end(), [&](const DocData& b) {
          const std::string* n = ScalarOf(b, "name");
          return n && *n == *name;
        });
      if (match == base.items.end()) {
        if (IsRemoval(o))
          db_.AddError({file_, o.line, 0, "", "remove",
                        fmt::format("no object named '{}' to remove", name ? *name : std::string())});
        else
          added.push_back(o);
        continue;
      }
      match =
          base.items.insert(match, added.begin(), added.end()) + static_cast<std::ptrdiff_t>(added.size());
      added.clear();
      if (IsRemoval(o)) {
        base.items.erase(match);
        continue;
      }
      MergeObject(*match, o);
    }
    base.items.insert(base.items.end(), added.begin(), added.end());
  }

 private:
  void MergeObject(DocData& base, const DocData& o) {
    for (size_t i = 0; i + 1 < o.items.size(); i += 2) {
      const DocData& key = o.items[i];
      const DocData& value = o.items[i + 1];
      if (key.scalar == "name") continue;
      DocData* existing = MapValue(base, key.scalar);
      if (key.scalar == "children" && existing) {
        MergeObjects(*existing, value);
      } else if (key.scalar == "components" && existing && value.kind == DocData::Kind::Sequence) {
        MergeComponents(*existing, value);
      } else {
        SetMapValue(base, key, value);
      }
    }
  }

  void MergeComponents(DocData& base, const DocData& overrides) {
    std::vector<bool> merged(base.items.size(), false);
    for (const DocData& c : overrides.items) {
      const std::string* type = c.kind == DocData::Kind::Map ? ScalarOf(c, "type") : nullptr;
      size_t at = base.items.size();
      for (size_t i = 0; type && i < base.items.size(); ++i)
        if (!merged[i])
          if (const std::string* t = ScalarOf(base.items[i], "type"); t && *t == *type) {
            at = i;
            break;
          }
      if (at == base.items.size()) {
        if (IsRemoval(c)) {
          db_.AddError({file_, c.line, 0, "", "remove",
                        fmt::format("no component of type '{}' to remove", type ? *type : std::string())});
        } else {
          base.items.push_back(c);
          merged.push_back(true);
        }
        continue;
      }
      if (IsRemoval(c)) {
        base.items.erase(base.items.begin() + static_cast<std::ptrdiff_t>(at));
        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(at));
        continue;
      }
      merged[at] = true;
      for (size_t i = 0; i + 1 < c.items.size(); i += 2)
        SetMapValue(base.items[at], c.items[i], c.items[i + 1]);
    }
  }

  AssetDatabase& db_;
  const std::string& file_;
};

Doc ParseCached(AssetDatabase& db, AssetDatabase::Impl& impl, const std::string& relative);

// Nodes copied from a base keep the name of the file they were written in (a base's own base's
// nodes already have theirs), so that their problems are told with the right file and line.
void MarkOrigin(DocData& node, const std::string* file) {
  if (!node.origin) node.origin = file;
  for (DocData& item : node.items) MarkOrigin(item, file);
}

// The scene `extends` names, with this file's objects merged into a copy of it.
std::unique_ptr<DocData> Extend(AssetDatabase& db, AssetDatabase::Impl& impl, const std::string& relative,
                                std::unique_ptr<DocData> derived) {
  const Doc doc(derived.get());
  const Doc extends = doc["extends"];
  if (!extends.IsScalar()) {
    db.AddError({relative, extends.line(), 0, "", "extends", "expected the path of the scene it extends"});
    return nullptr;
  }
  if (std::find(impl.extending.begin(), impl.extending.end(), relative) != impl.extending.end() ||
      impl.extending.size() > 8) {
    db.AddError({relative, extends.line(), 0, "", "extends", "scenes extend each other in a circle"});
    return nullptr;
  }
  impl.extending.push_back(relative);
  const Doc base = ParseCached(db, impl, extends.Scalar());
  impl.extending.pop_back();
  if (!base) {
    db.AddError({relative, extends.line(), 0, "", "extends",
                 fmt::format("the scene it extends, '{}', cannot be read", extends.Scalar())});
    return nullptr;
  }
  if (!base.IsMap()) return nullptr;  // the base's own problem, reported when it was read
  auto merged = std::make_unique<DocData>(*base.data());
  MarkOrigin(*merged, &*impl.fileNames.insert(extends.Scalar()).first);
  DocData* objects = MapValue(*merged, "objects");
  if (!objects) {
    merged->items.push_back(DocData{DocData::Kind::Scalar, 0, nullptr, "objects", {}});
    merged->items.push_back(DocData{DocData::Kind::Sequence, 0, nullptr, {}, {}});
    objects = &merged->items.back();
  }
  for (size_t i = 0; i + 1 < derived->items.size(); i += 2) {
    const DocData& key = derived->items[i];
    const DocData& value = derived->items[i + 1];
    if (key.scalar == "extends") continue;
    if (key.scalar != "objects" || value.kind != DocData::Kind::Sequence) {
      db.AddError({relative, key.line, 0, "", key.scalar,
                   "a scene that extends another has only 'extends' and a list 'objects'"});
      continue;
    }
    SceneOverrides(db, relative).MergeObjects(*objects, value);
  }
  return merged;
}

Doc ParseCached(AssetDatabase& db, AssetDatabase::Impl& impl, const std::string& relative) {
  if (auto it = impl.cache.find(relative); it != impl.cache.end()) return Doc(it->second.get());
  if (impl.failed.count(relative)) return {};
  if (!db.Exists(relative)) {
    impl.failed.insert(relative);
    db.AddError({relative, 0, 0, "", "", "file not found"});
    return {};
  }
  try {
    auto parsed = std::make_unique<DocData>(ToDocData(YAML::LoadFile(db.FullPath(relative))));
    if (parsed->kind == DocData::Kind::Map && MapValue(*parsed, "extends")) {
      parsed = Extend(db, impl, relative, std::move(parsed));
      if (!parsed) {
        impl.failed.insert(relative);
        return {};
      }
    }
    const Doc doc(parsed.get());
    impl.cache[relative] = std::move(parsed);
    return doc;
  } catch (const YAML::Exception& e) {
    impl.failed.insert(relative);
    db.AddError({relative, e.mark.line >= 0 ? e.mark.line + 1 : 0, 0, "", "",
                 fmt::format("malformed YAML: {}", e.msg)});
    return {};
  }
}
}  // namespace

// Fills the cache without building anything, so that a later build of the same file does no
// parsing.
bool AssetDatabase::Preload(const std::string& relative) {
  return static_cast<bool>(ParseCached(*this, *impl_, relative));
}

namespace {
// Gathers the value of every key "template" at any depth, component data included. The set drops
// repeats and sorts the names.
void CollectTemplates(const Doc& n, std::set<std::string>& out) {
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

// The root's own tag wins; without one, the tag comes from the template that the root places, and
// so on down the chain. "Untagged" means that no tag was given, an empty string that the file or
// its root map could not be used.
std::string AssetDatabase::TemplateRootTag(const std::string& templateName) {
  if (!TemplateExists(templateName)) return {};
  Doc doc = ParseCached(*this, *impl_, TemplatePath(templateName));
  if (!doc || !doc.IsMap() || !doc["root"] || !doc["root"].IsMap()) return {};
  Doc root = doc["root"];
  if (root["tag"] && root["tag"].IsScalar()) return root["tag"].Scalar();
  if (root["template"] && root["template"].IsScalar()) return TemplateRootTag(root["template"].Scalar());
  return "Untagged";
}

// Lists only the names written in this file; the templates that those place in turn are not
// followed.
std::vector<std::string> AssetDatabase::ReferencedTemplates(const std::string& relative) {
  std::set<std::string> names;
  CollectTemplates(ParseCached(*this, *impl_, relative), names);
  return {names.begin(), names.end()};
}

// ---- reading fields ----------------------------------------------------------------------------

namespace {

class YamlFieldReader final : public FieldVisitor {
 public:
  YamlFieldReader(AssetDatabase& db, const std::string& file, Doc map, BuildContext* ctx)
      : db_(db), file_(file), ctx_(ctx) {
    stack_.push_back(map);
  }

  // Keys of the top-level map that no field claimed.
  void ReportUnknown(const std::string& owner, const std::set<std::string>& ignore) {
    for (auto kv : stack_.front()) {
      const std::string key = kv.first.Scalar();
      if (std::find(visited_.begin(), visited_.end(), key) == visited_.end() && !ignore.count(key))
        db_.AddError({FileOf(kv.first, file_), LineOf(kv.first), 0, "", key,
                      fmt::format("unknown field of {}", owner)});
    }
  }

  bool reading() const override { return true; }
  void Visit(std::string_view name, bool& v) override { Read(name, v, "a boolean"); }
  void Visit(std::string_view name, int& v) override { Read(name, v, "an integer"); }
  void Visit(std::string_view name, float& v) override { Read(name, v, "a number"); }
  void Visit(std::string_view name, std::string& v) override {
    Doc n = Lookup(name);
    if (!n) return;
    if (n.IsNull()) return v.clear();
    if (!n.IsScalar()) return Fail(n, name, "expected a text");
    v = n.Scalar();
  }
  void Visit(std::string_view name, glm::vec2& v) override { ReadVec(name, &v.x, 2); }
  void Visit(std::string_view name, glm::vec3& v) override { ReadVec(name, &v.x, 3); }
  void Visit(std::string_view name, glm::vec4& v) override {
    Doc n = Lookup(name);
    if (!n) return;
    if (n.IsScalar() && !n.Scalar().empty() && n.Scalar()[0] == '#') {
      if (!ParseHexColour(n.Scalar(), v)) Fail(n, name, "expected a colour #RRGGBB or #RRGGBBAA");
      return;
    }
    ReadVecNode(n, name, &v.x, 4, 3);
  }
  void Visit(std::string_view name, glm::quat& v) override {
    glm::vec3 e{0.f};
    Doc n = Lookup(name);
    if (!n) return;
    if (ReadVecNode(n, name, &e.x, 3, 3)) v = EulerToQuat(e);
  }
  void Visit(std::string_view name, ObjectRef& v) override {
    Doc n = Lookup(name);
    if (!n) return;
    if (n.IsNull()) return v.Reset();
    if (!n.IsScalar()) return Fail(n, name, "expected a path to a scene object");
    v.Reset();
    AddRef(n, name, reinterpret_cast<uint64_t*>(&v), nullptr, "scene object");
  }
  void VisitComponentRef(std::string_view name, uint64_t& id, ComponentFinder finder,
                         const char* typeName) override {
    Doc n = Lookup(name);
    if (!n) return;
    if (n.IsNull()) return void(id = 0);
    if (!n.IsScalar()) return Fail(n, name, "expected a path to a scene object");
    id = 0;
    AddRef(n, name, &id, finder, typeName);
  }
  void Visit(std::string_view name, TemplateRef& v) override {
    Doc n = Lookup(name);
    if (!n) return;
    if (n.IsNull()) return v.name.clear();
    if (!n.IsScalar()) return Fail(n, name, "expected a template name");
    if (!db_.TemplateExists(n.Scalar()))
      return Fail(n, name, fmt::format("no template named '{}'", n.Scalar()));
    v.name = n.Scalar();
  }
  void Visit(std::string_view name, AssetPath& v) override {
    Doc n = Lookup(name);
    if (!n) return;
    if (n.IsNull()) return v.path.clear();
    if (!n.IsScalar()) return Fail(n, name, "expected an asset path");
    if (!AssetDatabase::IsInside(n.Scalar()) || !db_.Exists(n.Scalar()))
      return Fail(n, name, fmt::format("no asset file '{}'", n.Scalar()));
    v.path = n.Scalar();
  }
  void VisitEnum(std::string_view name, int& value, std::span<const std::string_view> names) override {
    Doc n = Lookup(name);
    if (!n) return;
    if (!n.IsScalar()) return Fail(n, name, "expected an enumeration value");
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == n.Scalar()) return void(value = static_cast<int>(i));
    try {
      value = Number<int>(n);
      if (!names.empty() && (value < 0 || value >= static_cast<int>(names.size())))
        Fail(n, name, fmt::format("value {} out of range", value));
    } catch (const YAML::Exception&) {
      std::string allowed;
      for (auto s : names) allowed += (allowed.empty() ? "" : ", ") + std::string(s);
      Fail(n, name,
           fmt::format("'{}' is not one of: {}", n.Scalar(), allowed.empty() ? "a number" : allowed));
    }
  }
  void VisitList(std::string_view name, ListAdapter& list) override {
    Doc n = Lookup(name);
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
  Doc Lookup(std::string_view name) {
    if (name.empty() && !elementMode_.empty() && elementMode_.back()) return stack_.back();
    // Field names are short: kept in place (no allocation), a spawn reads hundreds of them.
    if (stack_.size() == 1) visited_.emplace_back(name);
    currentField_.assign(name);
    Doc top = stack_.back();
    if (!top.IsMap()) return {};
    return top[name];
  }
  void Fail(const Doc& n, std::string_view name, const std::string& message) {
    db_.AddError(
        {FileOf(n, file_), LineOf(n), 0, "", name.empty() ? currentField_ : std::string(name), message});
  }
  // A plain decimal number read directly; everything else (hex, infinities, bad text) the YAML library's
  // way, which goes through a string stream and is what makes spawning slow when done for every field.
  template <class T>
  static T Number(const Doc& n) {
    if constexpr (std::is_same_v<T, bool>) {
      // The spellings the data uses; the YAML library's other ones (yes, on, ...) below.
      const std::string& text = n.Scalar();
      if (text == "true" || text == "True" || text == "TRUE") return true;
      if (text == "false" || text == "False" || text == "FALSE") return false;
    }
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>) {
      const std::string& text = n.Scalar();
      T value{};
      const char* end = text.data() + text.size();
      const auto [at, error] = bf::ParseNumber(text.data(), end, value);
      if (error == std::errc() && at == end && !text.empty()) return value;
    }
    return n.as<T>();
  }
  template <class T>
  void Read(std::string_view name, T& v, const char* what) {
    Doc n = Lookup(name);
    if (!n) return;
    if (!n.IsScalar()) return Fail(n, name, fmt::format("expected {}", what));
    try {
      v = Number<T>(n);
    } catch (const YAML::Exception&) {
      Fail(n, name, fmt::format("'{}' is not {}", n.Scalar(), what));
    }
  }
  void ReadVec(std::string_view name, float* out, int count) {
    Doc n = Lookup(name);
    if (n) ReadVecNode(n, name, out, count, count);
  }
  bool ReadVecNode(const Doc& n, std::string_view name, float* out, int count, int minCount) {
    if (!n.IsSequence() || static_cast<int>(n.size()) < minCount || static_cast<int>(n.size()) > count) {
      Fail(n, name,
           minCount == count ? fmt::format("expected a list of {} numbers", count)
                             : fmt::format("expected a list of {} to {} numbers", minCount, count));
      return false;
    }
    float tmp[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < n.size(); ++i) {
      try {
        tmp[i] = Number<float>(n[i]);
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
        if (c >= '0' && c <= '9')
          byte |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
          byte |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
          byte |= static_cast<unsigned>(c - 'A' + 10);
        else
          return false;
      }
      v[i / 2] = byte;
    }
    out = glm::vec4(v[0], v[1], v[2], v[3]) / 255.f;
    return true;
  }
  void AddRef(const Doc& n, std::string_view name, uint64_t* slot, ComponentFinder finder, const char* type) {
    if (!ctx_) return Fail(n, name, "references to scene objects are not allowed in data assets");
    ctx_->refs.push_back({slot, finder, type, n.Scalar(), LineOf(n),
                          name.empty() ? currentField_ : std::string(name),
                          n.data() ? n.data()->origin : nullptr});
  }

  AssetDatabase& db_;
  std::string file_;
  BuildContext* ctx_;
  std::vector<Doc> stack_;
  std::vector<bool> elementMode_;
  std::vector<std::string> visited_;  // top-level keys looked up, for ReportUnknown
  std::string currentField_;
};

}  // namespace

// Runs `fields` over a data asset. The result is false as soon as anything was reported, an
// unknown key included, but the fields that could be read have been filled by then.
bool AssetDatabase::LoadFields(const std::string& relative,
                               const std::function<void(FieldVisitor&)>& fields) {
  Doc doc = ParseCached(*this, *impl_, relative);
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

const std::set<std::string> kObjectKeys = {"name",     "tag",   "layer",      "active",   "position",
                                           "rotation", "scale", "components", "children", "template"};

class Builder {
 public:
  Builder(AssetDatabase& db, World& world, BuildContext& ctx) : db_(db), world_(world), ctx_(ctx) {}

  GameObject* BuildObject(const Doc& n, Transform* parent, int depth) {
    if (!n.IsMap()) {
      db_.AddError(
          {FileOf(n, ctx_.file), LineOf(n), 0, "", "", "expected a scene object (a map with a name)"});
      return nullptr;
    }
    for (auto kv : n)
      if (!kObjectKeys.count(kv.first.Scalar()))
        db_.AddError({FileOf(kv.first, ctx_.file), LineOf(kv.first), 0, "", kv.first.Scalar(),
                      "unknown key of a scene object"});

    GameObject* o = nullptr;
    if (n["template"]) {
      const std::string name = n["template"].IsScalar() ? n["template"].Scalar() : "";
      if (!db_.TemplateExists(name)) {
        db_.AddError({FileOf(n["template"], ctx_.file), LineOf(n["template"]), 0, "", "template",
                      fmt::format("no template named '{}'", name)});
        return nullptr;
      }
      if (depth > 32) {
        db_.AddError(
            {FileOf(n, ctx_.file), LineOf(n), 0, "", "template", "templates nested too deeply (a cycle?)"});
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
        db_.AddError(
            {FileOf(comps, ctx_.file), LineOf(comps), 0, "", "components", "expected a list of components"});
      else
        for (auto c : comps) BuildComponent(c, *o);
    }
    if (auto children = n["children"]) {
      if (!children.IsSequence())
        db_.AddError({FileOf(children, ctx_.file), LineOf(children), 0, "", "children",
                      "expected a list of scene objects"});
      else
        for (auto c : children) BuildObject(c, &o->transform(), depth + 1);
    }
    return o;
  }

  void ResolveRefs() {
    for (const PendingRef& r : ctx_.refs) {
      GameObject* target = Resolve(r.path);
      if (!target) {
        db_.AddError({r.origin ? *r.origin : ctx_.file, r.line, 0, "", r.field,
                      fmt::format("no scene object at path '{}'", r.path)});
        continue;
      }
      if (!r.finder) {
        *r.objectSlot = target->id();
        continue;
      }
      Component* c = r.finder(*target);
      if (!c) {
        db_.AddError(
            {r.origin ? *r.origin : ctx_.file, r.line, 0, "", r.field,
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
  static std::string ScalarOr(const Doc& n, const char* key, const char* fallback) {
    auto v = n[key];
    // The fallback also covers a key that is present but null, a list or a map.
    return v && v.IsScalar() ? v.Scalar() : fallback;
  }

  void ApplyObjectKeys(const Doc& n, GameObject& o) {
    YamlFieldReader r(db_, ctx_.file, n, nullptr);
    // Starts from the object's present values, since it may come from a template. If that file put
    // it at (0, 1, 0) and only `scale` is given here, the position stays (0, 1, 0).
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
        // A layer name takes precedence; a text that names no layer is read as an integer, with an
        // error if it is not one.
        const int byName = bf::LayerByName(l.Scalar());
        if (byName >= 0)
          layer = byName;
        else
          r.Visit("layer", layer);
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

  void BuildComponent(const Doc& n, GameObject& o) {
    if (!n.IsMap() || !n["type"] || !n["type"].IsScalar()) {
      db_.AddError(
          {FileOf(n, ctx_.file), LineOf(n), 0, "", "type", "a component needs a 'type' naming its class"});
      return;
    }
    const std::string type = n["type"].Scalar();
    const ClassInfo* info = ClassRegistry::Get().Find(type);
    if (!info || !info->create) {
      db_.AddError({FileOf(n["type"], ctx_.file), LineOf(n["type"]), 0, "", "type",
                    fmt::format("unknown component class '{}'", type)});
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

  // In a template, paths start below the root and leave out its name; "." or an empty path means
  // the root. In a scene, the first part names a root object: "UI/BG/btn" looks for "BG/btn" under
  // the root "UI".
  GameObject* Resolve(const std::string& path) {
    if (ctx_.isTemplate) {
      if (ctx_.roots.empty()) return nullptr;
      if (path == "." || path.empty()) return ctx_.roots.front();
      Transform* t = ctx_.roots.front()->transform().Find(path);
      return t ? &t->gameObject() : nullptr;
    }
    const size_t slash = path.find('/');
    // Without a slash the position is npos, and substr then takes the whole path.
    const std::string rootName = path.substr(0, slash);
    for (GameObject* root : ctx_.roots) {
      // Several roots may share a name; they are tried in file order until one contains the rest
      // of the path.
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

// Builds all objects of a scene file. False means that something was reported on the way; objects
// that could be built are in the world and active all the same.
bool AssetDatabase::BuildScene(World& world, const std::string& relative, int /*buildIndex*/) {
  Doc doc = ParseCached(*this, *impl_, relative);
  if (!doc) return false;
  const size_t before = errors_.size();
  BuildContext ctx{relative, {}, false, {}};
  Builder b(*this, world, ctx);
  // Indexing a node that is not a map throws, so the shape is checked first.
  if (!doc.IsMap()) {
    AddError({relative, LineOf(doc), 0, "", "", "a scene file must be a map with a list 'objects'"});
    return false;
  }
  auto objects = doc["objects"];
  if (!objects || !objects.IsSequence()) {
    AddError({relative, LineOf(doc), 0, "", "objects", "a scene file needs a list 'objects'"});
    return false;
  }
  for (auto n : objects)
    if (GameObject* o = b.BuildObject(n, nullptr, 0)) ctx.roots.push_back(o);
  b.ResolveRefs();
  b.CheckBindings();
  // Activation comes last because it runs OnCreate and OnEnable, which may use references to
  // objects anywhere in the scene.
  for (GameObject* root : ctx.roots)
    if (world.FindObject(root->id())) world.ActivateBuiltTree(*root);
  return errors_.size() == before;
}

// Builds one copy of a template under `parent`. nullptr means that no root could be made; errors
// in single fields are reported but the root is still returned. The caller is left to activate the
// tree.
GameObject* AssetDatabase::BuildTemplate(World& world, const std::string& name, Transform* parent) {
  const std::string relative = TemplatePath(name);
  if (!TemplateExists(name)) {
    AddError({relative, 0, 0, "", "", fmt::format("no template named '{}'", name)});
    return nullptr;
  }
  Doc doc = ParseCached(*this, *impl_, relative);
  if (!doc) return nullptr;
  if (!doc.IsMap() || !doc["root"]) {
    AddError({relative, LineOf(doc), 0, "", "root", "a template file needs a 'root' scene object"});
    return nullptr;
  }
  // A template that places itself, directly or through others, would build copies without end (and
  // two such places double the work at every level), so a cycle is refused at its first step.
  if (std::find(impl_->building.begin(), impl_->building.end(), name) != impl_->building.end()) {
    std::string chain;
    // If A places B and B places A, the list holds A and B at this point, and the message ends in
    // "A -> B -> A".
    for (const auto& t : impl_->building) chain += t + " -> ";
    AddError({relative, 0, 0, "", "", fmt::format("template '{}' places itself: {}{}", name, chain, name)});
    return nullptr;
  }
  // Bounds chains of different templates, which the check above lets through. The count is taken
  // back on refusal as well, or later builds would start from a wrong depth.
  if (++impl_->buildDepth > 32) {
    --impl_->buildDepth;
    AddError({relative, 0, 0, "", "", "templates nested too deeply"});
    return nullptr;
  }
  impl_->building.push_back(name);
  impl_->builtTemplates.insert(name);
  BuildContext ctx{relative, {}, true, {}};
  Builder b(*this, world, ctx);
  // The root is built first so that paths inside resolve against it.
  GameObject* root = nullptr;
  {
    Doc rootNode = doc["root"];
    // Nested templates are built inside this call, so `building` still has to hold this name until
    // it returns.
    root = b.BuildObject(rootNode, parent, 0);
    if (root) ctx.roots.push_back(root);
  }
  b.ResolveRefs();
  b.CheckBindings();
  // Undoes the push and the count in step; a name left behind would make the next spawn of this
  // template look like a cycle.
  impl_->building.pop_back();
  --impl_->buildDepth;
  return root;
}

}  // namespace bf
