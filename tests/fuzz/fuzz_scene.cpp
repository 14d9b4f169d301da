// The scene and template loader: a scene file and a template file (the input split at a line
// "--- template"), built into a world with a component that has a field of every kind. Problems
// are reported, never faults.
#include "bf/base/log.h"
#include "bf/core/assets.h"
#include "bf/core/class_registry.h"
#include "bf/core/component.h"
#include "bf/core/fields.h"
#include "bf/core/scene_manager.h"
#include "bf/core/world.h"

#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

class Probe : public bf::Component {
 public:
  std::string label;
  int count = 0;
  float speed = 1.f;
  bool on = false;
  glm::vec3 offset{0.f};
  glm::vec4 colour{1.f};
  bf::ObjectRef target;
  bf::Ref<Probe> peer;
  bf::TemplateRef spawn;
  std::vector<bf::ObjectRef> points;
  std::vector<float> weights;
  // The name strings, not the member names, are what the visitor sees. A member declared above but
  // left out here is never visited, so a new kind of field needs a line in both places.
  void Fields(bf::FieldVisitor& v) override {
    v("label", label);
    v("count", count);
    v("speed", speed);
    v("on", on);
    v("offset", offset);
    v("colour", colour);
    v("target", target);
    v("peer", peer);
    v("spawn", spawn);
    v("points", points);
    v("weights", weights);
  }
};

// The folders, class registration and muted log are set up inside a static initialiser, so they
// happen once per process, on the first input.
const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    // The process id keeps fuzzers running side by side from overwriting each other's files.
    auto r = base / ("bf-fuzz-scene-" + std::to_string(::getpid()));
    std::filesystem::create_directories(r / "scenes");
    std::filesystem::create_directories(r / "templates");
    std::ofstream(r / "scenes" / "build.yaml") << "scenes: [fuzz.yaml]\n";
    bf::ClassRegistry::Get().Register<Probe>("Probe");
    bf::log::SetMuted(true);
    return r;
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The marker starts with a line break, so an input that opens with it is not split. In "a\n---
  // template\nb" the split is 1, the marker is 14 long, and the template is what follows from 15:
  // "b".
  const std::string marker = "\n--- template\n";
  const size_t split = text.find(marker);
  const std::filesystem::path& root = Root();
  // With no marker, split is npos and substr takes the whole input. The temporary stream closes at
  // the semicolon, so the file is complete before the database opens.
  std::ofstream(root / "scenes" / "fuzz.yaml", std::ios::binary) << text.substr(0, split);
  std::ofstream(root / "templates" / "Fuzz.yaml", std::ios::binary)
      << (split == std::string::npos ? std::string("root: {name: Empty}")
                                     : text.substr(split + marker.size()));
  auto db = std::make_shared<bf::AssetDatabase>(root.string());
  bf::World world(db);
  world.scenes().LoadSceneImmediately(0);
  world.Instantiate(bf::TemplateRef{"Fuzz"});
  world.Frame(1.f / 60.f);
  return 0;
}
