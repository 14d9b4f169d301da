/*
 * Loads scenes, templates and data files through an AssetDatabase and checks the objects a World
 * builds from them. The fixture registers Linker, pairs a database over the fixture folder with a
 * world, and the tests then load scenes by build-list index or instantiate templates by name.
 * Problems in the files gather in the database's error list, which the tests read after loading.
 * The last test writes its own small asset folders to try files of the wrong shape.
 */
#include "bf/core/assets.h"
#include "bf/base/log.h"
#include "bf/core/data_asset.h"
#include "bf/core/scene_manager.h"
#include "bf/core/world.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace bf {
namespace {

// Carries one member for each kind of value the tests load: text, number, colour, object,
// component, template and list. The strings in Fields are the keys used in the YAML, so renaming
// one breaks the fixtures.
class Linker : public Component {
 public:
  std::string label;
  float speed = 1.f;
  glm::vec4 colour{1.f};
  ObjectRef target;
  Ref<Linker> peer;
  TemplateRef spawn;
  std::vector<ObjectRef> points;
  void Fields(FieldVisitor& v) override {
    v("label", label);
    v("speed", speed);
    v("colour", colour);
    v("target", target);
    v("peer", peer);
    v("spawn", spawn);
    v("points", points);
  }
};

// Needs no base class: DataAsset is given a plain struct with a Fields method.
struct Settings {
  float speed = 0;
  glm::vec4 colour{0.f};
  std::string label;
  void Fields(FieldVisitor& v) {
    v("speed", speed);
    v("colour", colour);
    v("label", label);
  }
};

class Assets : public ::testing::Test {
 protected:
  // Scene files name the class as text, so it must be registered before a test loads one.
  void SetUp() override { ClassRegistry::Get().Register<Linker>("Linker"); }
  std::shared_ptr<AssetDatabase> db = std::make_shared<AssetDatabase>(BF_CORE_FIXTURES);
  // Declared after db because members are initialised in order and the world is built from the
  // database.
  World world{db};
};

TEST_F(Assets, SceneFieldsAndReferencesResolve) {
  ASSERT_TRUE(world.scenes().LoadSceneImmediately(0));
  // The streamed front() is evaluated only when the expectation fails, so it is not called on an
  // empty list.
  EXPECT_TRUE(db->errors().empty()) << db->errors().front().ToString();
  GameObject* board = world.FindWithTag("Board");
  ASSERT_TRUE(board);
  auto* l = board->GetComponent<Linker>();
  EXPECT_EQ(l->label, "board");
  EXPECT_EQ(l->target.Get(), &board->transform().Find("Slot")->gameObject())
      << "a path reaches inactive objects";
  // A Ref to a component resolves to the Linker on the named object, not to the object itself.
  EXPECT_EQ(l->peer.Get(), world.Find("Keeper")->GetComponent<Linker>());
  EXPECT_EQ(l->spawn.name, "Card");
  EXPECT_EQ(board->transform().position(), glm::vec3(1, 2, 3));
  GameObject* placed = world.Find("PlacedCard");
  ASSERT_TRUE(placed) << "a template placed in a scene takes the overrides";
  EXPECT_EQ(placed->tag(), "Card");
  EXPECT_EQ(placed->transform().position(), glm::vec3(5, 0, 0));
}

TEST_F(Assets, TemplateCopiesReferToThemselves) {
  GameObject* a = world.Instantiate(TemplateRef{"Card"}, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
  GameObject* b = world.Instantiate(TemplateRef{"Card"});
  ASSERT_TRUE(a && b);
  auto* la = a->GetComponent<Linker>();
  auto* lb = b->GetComponent<Linker>();
  // Each copy must point at its own Face; a reference resolved once for the template would make
  // both copies share one.
  EXPECT_EQ(la->target.Get(), &a->transform().Find("Face")->gameObject());
  EXPECT_EQ(lb->target.Get(), &b->transform().Find("Face")->gameObject());
  EXPECT_EQ(la->peer.Get(), la) << "'.' is the copy's own root";
  ASSERT_EQ(lb->points.size(), 2u);
  EXPECT_EQ(lb->points[1].Get(), b);
  EXPECT_EQ(db->TemplateRootTag("Card"), "Card");
}

TEST_F(Assets, BrokenSceneReportsFileLineAndFieldAndStillLoads) {
  log::SetMuted(true);
  EXPECT_FALSE(world.scenes().LoadSceneImmediately(2));
  log::SetMuted(false);
  std::vector<std::string> messages;
  for (const auto& e : db->errors()) messages.push_back(e.ToString());
  // Searches the whole list, so the checks do not depend on the order in which errors are
  // reported.
  auto has = [&](const std::string& needle) {
    return std::any_of(messages.begin(), messages.end(),
                       [&](auto& m) { return m.find(needle) != std::string::npos; });
  };
  EXPECT_TRUE(has("scenes/broken.yaml:4: field 'type': unknown component class 'NoSuchClass'"));
  EXPECT_TRUE(has("scenes/broken.yaml:6: field 'speed': 'fast' is not a number"));
  EXPECT_TRUE(has("scenes/broken.yaml:7: field 'colour': expected a list of 3 to 4 numbers"));
  EXPECT_TRUE(has("scenes/broken.yaml:8: field 'nonsense': unknown field of Linker"));
  EXPECT_TRUE(has("scenes/broken.yaml:9: field 'target': no scene object at path 'A/Missing'"));
  ASSERT_TRUE(world.Find("A")) << "the usable parts are built";
  // 1 is the member initialiser in Linker, left alone when 'fast' fails to parse.
  EXPECT_FLOAT_EQ(world.Find("A")->GetComponent<Linker>()->speed, 1.f) << "a bad value keeps the default";
}

TEST_F(Assets, SceneLoadRemovesSceneObjectsButKeepsPersistentAndHiddenOnes) {
  ASSERT_TRUE(world.scenes().LoadSceneImmediately(0));
  GameObject& kept = *world.Find("Keeper");
  world.MarkPersistent(kept);
  GameObject& hidden = world.CreateObject("hidden");
  world.MarkHiddenAndNotSaved(hidden);
  // Both handles are taken before the load, while the board still exists, so that they can be seen
  // to empty afterwards.
  ObjectRef boardRef = world.FindWithTag("Board");
  Ref<Linker> boardLinker(world.FindWithTag("Board")->GetComponent<Linker>());

  ASSERT_TRUE(world.scenes().LoadScene(1));
  // The new scene is checked after a frame has run, unlike LoadSceneImmediately, whose result the
  // other tests read at once.
  world.Frame(1.f / 60);
  EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
  EXPECT_FALSE(boardRef) << "handles into the old scene read empty";
  EXPECT_FALSE(boardLinker);
  EXPECT_TRUE(world.Find("Keeper"));
  EXPECT_TRUE(world.Find("hidden"));
  EXPECT_TRUE(world.FindWithTag("Fresh"));
}

TEST_F(Assets, AsyncLoadReportsProgressAndHoldsActivation) {
  ASSERT_TRUE(world.scenes().LoadSceneImmediately(1));
  auto op = world.scenes().LoadSceneAsync(0);
  ASSERT_TRUE(op);
  // Cleared before the first frame, so the load has no chance to activate the scene.
  op->allowSceneActivation = false;
  // Starts below zero so that the first progress value passes the comparison; after that, progress
  // may stall but not fall.
  float last = -1.f;
  for (int i = 0; i < 10; ++i) {
    world.Frame(1.f / 60);
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  // Ten frames are not enough to pass 0.9 while activation is held; the last step to 1 comes in
  // the frame after it is allowed.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(world.scenes().activeSceneIndex(), 1);
  op->allowSceneActivation = true;
  world.Frame(1.f / 60);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_EQ(world.scenes().activeSceneIndex(), 0);
  EXPECT_FALSE(world.scenes().LoadSceneAsync(7)) << "an index outside the build list";
}

TEST_F(Assets, DataAssetsReadFieldsByName) {
  auto s = DataAsset<Settings>::Load("data/settings.yaml");
  ASSERT_TRUE(s);
  EXPECT_FLOAT_EQ(s->speed, 2.5f);
  // 128/255 is about 0.50196, and the tolerance of 1e-6 is tight enough to tell it from 0.5.
  EXPECT_NEAR(s->colour.y, 128.f / 255.f, 1e-6);
  EXPECT_NEAR(s->colour.w, 128.f / 255.f, 1e-6);
  EXPECT_EQ(s->label, "from data");
}

TEST_F(Assets, FolderNamesFindTemplatesInSubfoldersThenResources) {
  GameObject* joker = world.Instantiate(TemplateRef{"deck/Joker"});
  GameObject* ace = world.Instantiate(TemplateRef{"cards/Ace"});
  ASSERT_TRUE(joker && ace);
  EXPECT_EQ(joker->tag(), "Joker");
  EXPECT_EQ(ace->tag(), "Ace");
  // The path is relative to the asset root and shows that this name was found under resources.
  EXPECT_EQ(db->TemplatePath("cards/Ace"), "resources/cards/Ace.yaml");
}

TEST_F(Assets, MissingTemplateIsAnErrorNotACrash) {
  log::SetMuted(true);
  EXPECT_EQ(world.Instantiate(TemplateRef{"Nope"}), nullptr);
  EXPECT_EQ(world.Instantiate(TemplateRef{"../../etc/passwd"}), nullptr);
  log::SetMuted(false);
}

// Files of the wrong shape: each is reported by name, none throws or leaves a half-read list.
TEST(AssetShapes, FilesThatAreNotMapsAreReportedByName) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("bf-shapes-" + std::to_string(::getpid()));
  struct Case {
    const char* buildList;
    const char* scene;
    const char* expected;  // part of the first error
  };
  // The scene text is left empty where the build list itself is the broken part.
  const Case cases[] = {
      {"scenes: [s.yaml]", "1", "scenes/s.yaml:1: a scene file must be a map"},
      {"scenes: [s.yaml]", "[a, b]", "scenes/s.yaml:1: a scene file must be a map"},
      {"scenes: [s.yaml]", "objects: [{template: Bad}]", "templates/Bad.yaml:1: field 'root'"},
      {"garbage", "", "scenes/build.yaml:1: field 'scenes'"},
      {"scenes: 3", "", "scenes/build.yaml:1: field 'scenes'"},
      {"scenes: [{a: 1}]", "", "scenes/build.yaml"},
      {"scenes: []", "", "scenes/build.yaml:1: field 'scenes'"},
      // Found by the fuzzer: a template placing itself twice built 2^32 copies before the depth limit.
      {"scenes: [s.yaml]", "objects: [{template: Twice}]", "template 'Twice' places itself: Twice -> Twice"},
  };
  log::SetMuted(true);
  for (const auto& c : cases) {
    // Each case starts from an empty folder, so no file of the previous case can affect it.
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "templates");
    std::ofstream(root / "scenes" / "build.yaml") << c.buildList;
    std::ofstream(root / "scenes" / "s.yaml") << c.scene;
    std::ofstream(root / "templates" / "Bad.yaml") << "- 1";
    // Every copy asks for two more, so the number of copies doubles with each level of nesting.
    std::ofstream(root / "templates" / "Twice.yaml")
        << "root:\n  children: [{template: Twice}, {template: Twice}]\n";
    // A new database per case starts with no errors, so front() below belongs to this case.
    auto db = std::make_shared<AssetDatabase>(root.string());
    World world(db);
    if (world.scenes().sceneCount() > 0) {
      EXPECT_EQ(world.scenes().sceneCount(), 1) << c.buildList;
      // The load may succeed or fail, but it must not succeed without recording an error.
      EXPECT_FALSE(world.scenes().LoadSceneImmediately(0) && db->errors().empty()) << c.scene;
    }
    ASSERT_FALSE(db->errors().empty()) << c.buildList << " / " << c.scene;
    EXPECT_NE(db->errors().front().ToString().find(c.expected), std::string::npos)
        << db->errors().front().ToString();
  }
  log::SetMuted(false);
  fs::remove_all(root);
}

}  // namespace
}  // namespace bf
