#pragma once
// The World owns every scene object and runs the frame. One World is current at a time (the
// engine's, or a test's); handles look their targets up in it.
//
// A frame, in order:
//   1. clock advance                     5. scheduled calls due, routines due (NextFrame, seconds)
//   2. PreUpdate systems (input, script,  6. PostUpdate systems (animation)
//      physics and its trigger calls)     7. OnLateUpdate of every live component
//   3. OnStart of components not started  8. Render systems
//   4. OnUpdate of every live component   9. EndOfFrame routines
//                                        10. removals take effect, then scene loads activate
// Objects and components created during a frame get their OnStart at step 3 of the next frame.
// Nothing is added to or removed from a list while it is iterated.
#include "bf/core/game_object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bf {

class AssetDatabase;
class SceneManager;

enum class Phase { PreUpdate, PostUpdate, Render, EndOfFrame };

class World {
 public:
  // `assets` may be null for worlds that never load files (unit tests).
  explicit World(std::shared_ptr<AssetDatabase> assets = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current world; asserts that one exists.
  static World& Current();
  static World* CurrentOrNull();

  // ---- objects --------------------------------------------------------------------------------
  // A new active object at the origin, in the active scene, under `parent` if given.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Removal takes effect at the end of the frame (children go with their parent).
  void Remove(GameObject& object);
  void Remove(Component& component);
  // Removes at once, calling OnDisable/OnRemove now. For the engine's scene unloads and teardown.
  void RemoveImmediately(GameObject& object);
  // The object (a root, or moved to the root) survives scene loads.
  void MarkPersistent(GameObject& object);
  // Hidden and not saved: no scene load removes it (also marks it persistent).
  void MarkHiddenAndNotSaved(GameObject& object);

  GameObject* FindObject(uint64_t id) const;
  Component* FindComponent(uint64_t id) const;

  // ---- finding (active objects not pending removal, in creation order) -------------------------
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
  // By name, or by path "Root/Child/Leaf" from a root object.
  GameObject* Find(std::string_view nameOrPath) const;
  // Both answer from an index by type that is rebuilt only after objects or components were added,
  // removed, (de)activated or re-parented, so asking every frame costs little in a big scene.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    const std::vector<void*>& found = FoundOfType<T>(includeInactive);
    return found.empty() ? nullptr : static_cast<T*>(found.front());
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    const std::vector<void*>& found = FoundOfType<T>(includeInactive);
    std::vector<T*> out;
    out.reserve(found.size());
    for (void* c : found) out.push_back(static_cast<T*>(c));
    return out;
  }
  std::vector<GameObject*> RootObjects() const;
  // Tags of the active objects, each once, sorted.
  std::vector<std::string> ActiveTags() const;
  size_t objectCount() const { return objects_.size(); }

  // ---- templates ------------------------------------------------------------------------------
  // Spawns a copy of a template; references inside point into the copy. nullptr (with an error
  // line naming the template) when it cannot be loaded.
  GameObject* Instantiate(const TemplateRef& tmpl, Transform* parent = nullptr);
  GameObject* Instantiate(const TemplateRef& tmpl, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr);
  // Copies a live object's hierarchy by re-reading the asset it came from is not supported; copy
  // objects by spawning their template.

  // ---- frame ----------------------------------------------------------------------------------
  void Frame(float unscaledSeconds);
  using SystemId = int;
  // `label` names the system's phase in the frame statistics (FrameStats); unlabelled ones count as "other".
  SystemId AddSystem(Phase phase, std::function<void()> fn, std::string_view label = {});
  void RemoveSystem(SystemId id);

  // ---- routines and scheduled calls (used through Component) ----------------------------------
  void StartRoutine(Component& owner, Routine routine);
  void StopRoutines(const Component& owner);
  void Schedule(Component& owner, std::string method, float delaySeconds);
  void CancelScheduled(const Component& owner, std::string_view method);  // empty: all
  bool IsScheduled(const Component& owner, std::string_view method) const;

  // ---- services -------------------------------------------------------------------------------
  SceneManager& scenes() { return *scenes_; }
  AssetDatabase* assets() const { return assets_.get(); }
  std::shared_ptr<AssetDatabase> sharedAssets() const { return assets_; }

  // Engine internals used by the loader and the game object.
  GameObject& CreateObjectForBuild(std::string name, Transform* parent);
  void OnComponentAttached(Component& c);
  void SetActiveInternal(GameObject& object, bool active);
  // Runs OnCreate/OnEnable for a freshly built subtree (the loader builds objects silently first).
  void ActivateBuiltTree(GameObject& root);
  int activeScene() const { return activeScene_; }
  void SetActiveSceneInternal(int buildIndex) { activeScene_ = buildIndex; }
  // Removes at once every object that belongs to a scene (not persistent, not hidden).
  void UnloadSceneObjects();
  const std::vector<GameObject*>& objectsInOrder() const { return objectOrder_; }

 private:
  struct Scheduled {
    uint64_t component;
    std::string method;
    double dueTime;
    uint64_t order;
  };
  struct RunningRoutine {
    uint64_t component;
    Routine::Handle handle;
    bool stopped = false;  // stopped while possibly running: destroyed at the next safe point
  };
  static bool Findable(const GameObject& o, bool includeInactive) {
    return !o.pendingRemoval() && (includeInactive || o.activeInHierarchy());
  }
  // The components of type T of the findable objects in creation order, each as the T* it is.
  struct TypeIndexEntry {
    uint64_t structure = 0;
    uint64_t hierarchy = 0;
    bool built = false;
    std::vector<void*> found;
  };
  template <class T>
  const std::vector<void*>& FoundOfType(bool includeInactive) const {
    TypeIndexEntry& entry = typeIndex_[std::pair(std::type_index(typeid(T)), includeInactive)];
    if (!entry.built || entry.structure != structureVersion_ ||
        entry.hierarchy != Transform::hierarchyStamp()) {
      entry.found.clear();
      for (GameObject* o : objectsInOrder())
        if (Findable(*o, includeInactive))
          for (T* c : o->GetComponents<T>()) entry.found.push_back(c);
      entry.structure = structureVersion_;
      entry.hierarchy = Transform::hierarchyStamp();
      entry.built = true;
    }
    return entry.found;
  }
  struct TypeKeyHash {
    size_t operator()(const std::pair<std::type_index, bool>& k) const {
      return k.first.hash_code() * 2 + (k.second ? 1 : 0);
    }
  };
  mutable std::unordered_map<std::pair<std::type_index, bool>, TypeIndexEntry, TypeKeyHash> typeIndex_;
  uint64_t structureVersion_ = 0;  // grows when what FindObjectsOfType would answer may have changed
  void RunSystems(Phase phase);
  void StartPending();
  void UpdateAll(bool late);
  void RunScheduled();
  void ResumeRoutines(bool endOfFrame);
  void FlushRemovals();
  void DestroyTree(GameObject& object);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void Refresh(GameObject& root);
  void CollectTree(GameObject& root, std::vector<GameObject*>& out);
  void DestroyDeadRoutines();
  Routine::Handle running_ = nullptr;

  std::shared_ptr<AssetDatabase> assets_;
  std::unique_ptr<SceneManager> scenes_;
  World* previous_;
  std::unordered_map<uint64_t, std::unique_ptr<GameObject>> objects_;
  // Creation order. Raw pointers are safe here: objects and components are destroyed only in
  // FlushRemovals/RemoveImmediately, which compact these lists.
  std::vector<GameObject*> objectOrder_;
  std::unordered_map<uint64_t, Component*> components_;
  std::vector<Component*> componentOrder_;
  std::vector<uint64_t> pendingStart_;
  std::vector<uint64_t> removeObjects_;
  std::vector<uint64_t> removeComponents_;
  std::vector<Scheduled> scheduled_;
  uint64_t scheduleOrder_ = 0;
  std::vector<RunningRoutine> routines_;
  struct System {
    SystemId id;
    Phase phase;
    std::function<void()> fn;
    std::string_view label;
  };
  // Runs `stage`, adding its time to the frame statistics under `phase` when they are on.
  template <class Stage>
  void Timed(std::string_view phase, Stage&& stage);
  std::vector<System> systems_;
  SystemId nextSystem_ = 1;
  int activeScene_ = 0;
  bool inFrame_ = false;
};

// Ids are unique for the whole program run, across worlds.
uint64_t NextObjectId();

}  // namespace bf
