/*
 * Owns the game objects and takes their components through creation, start, updates and removal.
 * Objects and components are found by id in maps, while separate lists keep creation order for
 * updates and searches. Refresh turns flags into OnCreate, OnEnable and OnDisable, StartPending
 * calls OnStart, and Remove only marks and queues until FlushRemovals destroys. Frame fixes the
 * order of these steps, with systems, scheduled calls and routines in between. Game code may
 * change the world from inside its call points, so much of the work runs on copied id lists and
 * looks each id up again.
 */
#include "bf/core/world.h"

#include <chrono>
#include <typeindex>

#include "bf/core/frame_stats.h"

#include "bf/base/assert.h"
#include "bf/base/log.h"
#include "bf/core/assets.h"
#include "bf/core/scene_manager.h"
#include "bf/core/time.h"

#include <algorithm>
#include <set>

namespace bf {
namespace {
// The world made last; each one remembers its predecessor and puts it back, so nested worlds must
// be destroyed in reverse order.
World* g_current = nullptr;
// Shared by objects and components of all worlds. It starts at 1 because ObjectRef stores 0 for no
// object.
uint64_t g_nextId = 1;
}  // namespace

uint64_t NextObjectId() {
  return g_nextId++;
}

namespace detail {
GameObject* LookupObject(uint64_t id) {
  return g_current ? g_current->FindObject(id) : nullptr;
}
Component* LookupComponent(uint64_t id) {
  return g_current ? g_current->FindComponent(id) : nullptr;
}
}  // namespace detail

World::World(std::shared_ptr<AssetDatabase> assets)
    : assets_(std::move(assets)), scenes_(std::make_unique<SceneManager>(*this)), previous_(g_current) {
  g_current = this;
}

World::~World() {
  // Tear down every object with its call points, roots first in creation order.
  std::vector<GameObject*> roots = RootObjects();
  for (GameObject* o : roots)
    if (FindObject(o->id())) RemoveImmediately(*o);
  // StopRoutines only marks entries, so suspended coroutine frames can still be here and must be
  // destroyed by hand.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  routines_.clear();
  g_current = previous_;
}

World& World::Current() {
  BF_ASSERT(g_current, "no World exists: create one (the engine or the test fixture owns it)");
  return *g_current;
}
World* World::CurrentOrNull() {
  return g_current;
}

// ---- objects ----------------------------------------------------------------------------------

GameObject& World::CreateObject(std::string name, Transform* parent) {
  GameObject& o = CreateObjectForBuild(std::move(name), parent);
  o.constructing_ = false;
  return o;
}

// Leaves constructing_ set, which holds back OnCreate and OnEnable while components are being
// attached. ActivateBuiltTree, or CreateObject for a lone object, clears it.
GameObject& World::CreateObjectForBuild(std::string name, Transform* parent) {
  const uint64_t id = NextObjectId();
  auto obj = std::make_unique<GameObject>(*this, id, std::move(name));
  GameObject& o = *obj;
  o.constructing_ = true;
  o.scene_ = activeScene_;
  if (parent) {
    o.transform_.SetParent(parent, false);
    // The parent's scene wins over the active one, so a child made under a persistent object is
    // persistent too.
    o.scene_ = parent->gameObject().scene_;
  }
  objects_.emplace(id, std::move(obj));
  objectOrder_.push_back(&o);
  ++structureVersion_;
  return o;
}

GameObject* World::FindObject(uint64_t id) const {
  auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second.get();
}

Component* World::FindComponent(uint64_t id) const {
  auto it = components_.find(id);
  return it == components_.end() ? nullptr : it->second;
}

void World::OnComponentAttached(Component& c) {
  components_.emplace(c.id_, &c);
  componentOrder_.push_back(&c);
  ++structureVersion_;
  // Outside a build, OnCreate and OnEnable run before the attach returns, provided the object is
  // active.
  if (!c.object_->constructing_) Refresh(*c.object_);
}

// Depth first, a parent before its children; Refresh and DestroyTree call the components in this
// order.
void World::CollectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform_.children()) CollectTree(child->gameObject(), out);
}

// Brings every component of the subtree to the state its flags ask for. Call points may change the
// hierarchy, so the work list is taken first and each entry re-checked when its turn comes.
void World::Refresh(GameObject& root) {
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  // Ids instead of pointers: a call point may destroy a component that is still waiting in the
  // list.
  std::vector<uint64_t> ids;
  for (GameObject* o : tree)
    for (auto& c : o->components_) ids.push_back(c->id_);
  for (uint64_t id : ids) {
    Component* c = FindComponent(id);
    if (!c) continue;
    GameObject& o = *c->object_;
    if (o.constructing_) continue;
    const bool active = o.activeInHierarchy() && !o.pendingRemoval_;
    // OnCreate needs an active object but not an enabled component, and created_ limits it to one
    // call.
    if (active && !c->created_ && !c->removed_) {
      c->created_ = true;
      c->OnCreate();
      // OnCreate may have destroyed its own component.
      if (!FindComponent(id)) continue;
    }
    // Activity is asked again because OnCreate may have deactivated the object.
    const bool shouldLive = active && c->enabled_ && !c->removed_ && o.activeInHierarchy();
    if (shouldLive && !c->live_) {
      // Set before OnEnable, so that a nested Refresh started from it does not enable the
      // component twice.
      c->live_ = true;
      // OnStart does not run here; the id waits for StartPending.
      if (!c->started_) pendingStart_.push_back(id);
      c->OnEnable();
    } else if (!shouldLive && c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
    // Routines stop when the object becomes inactive; disabling just the component leaves them
    // running.
    if (!o.activeInHierarchy()) StopRoutines(*c);
  }
}

void World::SetActiveInternal(GameObject& object, bool active) {
  object.activeSelf_ = active;
  ++structureVersion_;
  Refresh(object);
}

void World::ActivateBuiltTree(GameObject& root) {
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  // Cleared in the whole tree first, since Refresh skips components whose object is still under
  // construction.
  for (GameObject* o : tree) o->constructing_ = false;
  Refresh(root);
}

void World::Remove(GameObject& object) {
  if (object.pendingRemoval_) return;
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  // The marks keep Refresh from enabling anything in the tree. Only the top object is queued,
  // because DestroyTree takes its children along.
  for (GameObject* o : tree) o->pendingRemoval_ = true;
  removeObjects_.push_back(object.id_);
  ++structureVersion_;
}

void World::Remove(Component& component) {
  if (component.removed_) return;
  // From here UpdateAll and RunScheduled pass the component over, but it stays findable by id
  // until FlushRemovals.
  component.removed_ = true;
  ++structureVersion_;
  removeComponents_.push_back(component.id_);
}

void World::RemoveImmediately(GameObject& object) {
  DestroyTree(object);
}

// Works in passes over the whole tree: disable, remove, unregister, free. An OnDisable or OnRemove
// can therefore still reach the other objects of the tree.
void World::DestroyTree(GameObject& object) {
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  for (GameObject* o : tree) o->pendingRemoval_ = true;
  ++structureVersion_;
  std::vector<uint64_t> ids;
  for (GameObject* o : tree)
    for (auto& c : o->components_) ids.push_back(c->id_);
  for (uint64_t id : ids)
    if (Component* c = FindComponent(id); c && c->live_) {
      c->live_ = false;
      c->OnDisable();
    }
  // A second loop, so that the OnDisable calls come before the first OnRemove. Components that are
  // not live get OnRemove too.
  for (uint64_t id : ids)
    if (Component* c = FindComponent(id)) {
      StopRoutines(*c);
      CancelScheduled(*c, {});
      c->OnRemove();
    }
  // Unregister everything, then free: handles read empty from here on.
  std::set<const GameObject*> dying(tree.begin(), tree.end());
  for (GameObject* o : tree) {
    for (auto& c : o->components_) components_.erase(c->id_);
  }
  std::erase_if(componentOrder_, [&](Component* c) { return dying.count(c->object_) != 0; });
  std::erase_if(objectOrder_, [&](GameObject* o) { return dying.count(o) != 0; });
  // Unhooks only the top object, whose parent may live on; links inside the tree are cleared
  // below.
  object.transform_.DetachFromParent();
  // Holds the objects until all links are cleared; they are freed together when this goes out of
  // scope.
  std::vector<std::unique_ptr<GameObject>> owned;
  for (GameObject* o : tree) {
    auto it = objects_.find(o->id_);
    if (it != objects_.end()) {
      owned.push_back(std::move(it->second));
      objects_.erase(it);
    }
  }
  // Children detach from dying parents without touching freed memory: clear links first.
  for (auto& o : owned) {
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
  }
}

void World::MarkPersistent(GameObject& object) {
  // UnloadSceneObjects judges roots only, so a persistent object left under a scene object would
  // be destroyed with it.
  if (object.transform_.parent()) object.transform_.SetParent(nullptr, true);
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  for (GameObject* o : tree) o->scene_ = GameObject::kPersistentScene;
}

void World::MarkHiddenAndNotSaved(GameObject& object) {
  MarkPersistent(object);
  object.hidden_ = true;
}

// ---- finding ----------------------------------------------------------------------------------

GameObject* World::FindWithTag(std::string_view tag) const {
  // The object created first wins when several carry the tag.
  for (GameObject* o : objectOrder_)
    if (o->tag_ == tag && Findable(*o, false)) return o;
  return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (GameObject* o : objectOrder_)
    if (o->tag_ == tag && Findable(*o, false)) out.push_back(o);
  return out;
}

// A plain name matches an object at any depth. In a path the first part must be a root:
// "Hud/Score/Text" looks for root "Hud" and asks its transform for "Score/Text". If that fails,
// the next root of the same name is tried.
GameObject* World::Find(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  if (slash == std::string_view::npos) {
    for (GameObject* o : objectOrder_)
      if (o->name_ == nameOrPath && Findable(*o, false)) return o;
    return nullptr;
  }
  const std::string_view rootName = nameOrPath.substr(0, slash);
  for (GameObject* o : objectOrder_)
    if (!o->transform_.parent() && o->name_ == rootName && Findable(*o, false))
      if (Transform* t = o->transform_.Find(nameOrPath.substr(slash + 1));
          t && Findable(t->gameObject(), false))
        return &t->gameObject();
  return nullptr;
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* o : objectOrder_)
    if (!o->transform_.parent()) out.push_back(o);
  return out;
}

std::vector<std::string> World::ActiveTags() const {
  // The set drops duplicates and returns the tags sorted.
  std::set<std::string> tags;
  for (GameObject* o : objectOrder_)
    if (Findable(*o, false)) tags.insert(o->tag_);
  return {tags.begin(), tags.end()};
}

// ---- templates --------------------------------------------------------------------------------

GameObject* World::Instantiate(const TemplateRef& tmpl, Transform* parent) {
  if (tmpl.empty()) {
    log::Error("spawn of an unset template");
    return nullptr;
  }
  if (!assets_) {
    log::Error("cannot spawn template '{}': this world has no asset folder", tmpl.name);
    return nullptr;
  }
  GameObject* root = assets_->BuildTemplate(*this, tmpl.name, parent);
  // Call points run only now, when the template's whole tree has been built.
  if (root) ActivateBuiltTree(*root);
  return root;
}

GameObject* World::Instantiate(const TemplateRef& tmpl, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
  // The other overload logs the reason and returns null in both cases.
  if (tmpl.empty() || !assets_) return Instantiate(tmpl, parent);
  GameObject* root = assets_->BuildTemplate(*this, tmpl.name, parent);
  if (!root) return nullptr;
  // Placed before activation, so OnCreate and OnEnable already see the final position and
  // rotation.
  root->transform_.SetPosition(position);
  root->transform_.SetRotation(rotation);
  ActivateBuiltTree(*root);
  return root;
}

// ---- frame ------------------------------------------------------------------------------------

World::SystemId World::AddSystem(Phase phase, std::function<void()> fn, std::string_view label) {
  // Systems of one phase run in the order they were added. The label is kept as a view, so its
  // text must outlive the system.
  systems_.push_back({nextSystem_, phase, std::move(fn), label.empty() ? std::string_view("other") : label});
  return nextSystem_++;
}

void World::RemoveSystem(SystemId id) {
  std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void World::RunSystems(Phase phase) {
  const size_t n = systems_.size();
  for (size_t i = 0; i < n && i < systems_.size(); ++i) {
    if (systems_[i].phase != phase) continue;
    if (!FrameStats::enabled()) {
      systems_[i].fn();
      continue;
    }
    // Taken out before the call, because Timed still needs it afterwards, when the list may have
    // changed.
    const std::string_view label = systems_[i].label;
    Timed(label, [&] { systems_[i].fn(); });
  }
}

template <class Stage>
void World::Timed(std::string_view phase, Stage&& stage) {
  // With statistics off the stage runs without a clock being read.
  if (!FrameStats::enabled()) return stage();
  const auto start = std::chrono::steady_clock::now();
  stage();
  FrameStats::Add(
      phase, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
}

void World::Frame(float unscaledSeconds) {
  inFrame_ = true;
  // Read once, so switching the setting during a frame cannot end a measurement that was never
  // begun.
  const bool timeWholeFrame = FrameStats::frameTimesEnabled();
  if (timeWholeFrame) FrameStats::BeginWholeFrame();
  // Time moves first, so all stages below share one time, delta and frame number.
  Time::Advance(unscaledSeconds);
  RunSystems(Phase::PreUpdate);
  // Comes before the updates, since UpdateAll skips components that have not started.
  Timed("game code", [this] { StartPending(); });
  UpdateAll(false);
  Timed("game code", [this] {
    RunScheduled();
    ResumeRoutines(false);
  });
  RunSystems(Phase::PostUpdate);
  UpdateAll(true);
  RunSystems(Phase::Render);
  // Resumes only the routines waiting for the end of the frame, after rendering.
  Timed("game code", [this] { ResumeRoutines(true); });
  RunSystems(Phase::EndOfFrame);
  Timed("scenes", [this] {
    // Queued removals finish before a scene may change.
    FlushRemovals();
    scenes_->EndOfFrame();
    // Loading a scene runs game code, which may have queued new removals.
    FlushRemovals();
    DestroyDeadRoutines();
  });
  if (FrameStats::enabled()) FrameStats::EndFrame();
  if (timeWholeFrame) FrameStats::EndWholeFrame(Time::frameCount());
  inFrame_ = false;
}

void World::StartPending() {
  std::vector<uint64_t> pending;
  // Components enabled by an OnStart go into the emptied list and start next frame.
  pending.swap(pendingStart_);
  for (uint64_t id : pending) {
    Component* c = FindComponent(id);
    // A component disabled before its start is queued again. Refresh also adds its id when it is
    // enabled once more, so an id can appear twice; the started_ test drops the second.
    if (!c || c->started_ || !c->live_) {
      if (c && !c->started_ && !c->removed_) pendingStart_.push_back(id);  // starts when next enabled
      continue;
    }
    c->started_ = true;
    c->OnStart();
  }
}

void World::UpdateAll(bool late) {
  // Components attached during the pass lie beyond n and are left out of it. The second bound
  // covers a list shortened by an immediate removal.
  const size_t n = componentOrder_.size();
  for (size_t i = 0; i < n && i < componentOrder_.size(); ++i) {
    Component* c = componentOrder_[i];
    if (!c->live_ || !c->started_ || c->removed_) continue;
    if (FrameStats::enabled()) {
      // Looked up before the call: the call may remove the component.
      const std::string_view phase = FrameStats::PhaseOfClass(typeid(*c));
      Timed(phase, [c, late] { late ? c->OnLateUpdate() : c->OnUpdate(); });
      continue;
    }
    if (late)
      c->OnLateUpdate();
    else
      c->OnUpdate();
  }
}

// ---- scheduled calls --------------------------------------------------------------------------

void World::Schedule(Component& owner, std::string method, float delaySeconds) {
  // A negative delay counts as 0. The running number keeps calls with equal due times in the order
  // they were scheduled.
  scheduled_.push_back(
      {owner.id_, std::move(method), Time::time() + std::max(0.f, delaySeconds), scheduleOrder_++});
}

// An empty method name matches all scheduled calls of the component, which is how removal clears
// them.
void World::CancelScheduled(const Component& owner, std::string_view method) {
  std::erase_if(scheduled_, [&](const Scheduled& s) {
    return s.component == owner.id_ && (method.empty() || s.method == method);
  });
}

bool World::IsScheduled(const Component& owner, std::string_view method) const {
  return std::any_of(scheduled_.begin(), scheduled_.end(), [&](const Scheduled& s) {
    return s.component == owner.id_ && (method.empty() || s.method == method);
  });
}

void World::RunScheduled() {
  const double now = Time::time();
  // Due calls are moved out before any runs, so a method that schedules itself again with no delay
  // runs next frame instead of looping. Cancelling no longer reaches a call already moved out.
  std::vector<Scheduled> due;
  std::erase_if(scheduled_, [&](const Scheduled& s) {
    if (s.dueTime > now) return false;
    due.push_back(s);
    return true;
  });
  // For example, due times 1.0 (order 7), 1.0 (order 3) and 0.5 (order 9) run as 9, 3, 7.
  std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
    return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order;
  });
  for (const Scheduled& s : due)
    if (Component* c = FindComponent(s.component); c && !c->removed_) c->CallMethod(s.method);
}

// ---- routines ---------------------------------------------------------------------------------

void World::StartRoutine(Component& owner, Routine routine) {
  if (!owner.object_->activeInHierarchy()) {
    log::Warning("routine not started: '{}' is inactive", owner.object_->name());
    return;
  }
  if (routine.done()) return;  // ran to completion synchronously
  // The list now owns the coroutine; DestroyDeadRoutines or the destructor destroys it.
  routines_.push_back({owner.id_, routine.release()});
}

void World::StopRoutines(const Component& owner) {
  // Marked, not erased: this can be called from a routine while ResumeRoutines is walking the list
  // by index.
  for (auto& r : routines_)
    if (r.component == owner.id_) r.stopped = true;
}

// Runs twice a frame: with false after the scheduled calls, with true after rendering. Each kind
// of wait is ready in only one of the two.
void World::ResumeRoutines(bool endOfFrame) {
  const long frame = Time::frameCount();
  const size_t n = routines_.size();
  for (size_t i = 0; i < n && i < routines_.size(); ++i) {
    RunningRoutine r = routines_[i];  // copy: resuming may append to the list
    if (r.stopped || !r.handle || r.handle.done()) continue;
    auto& p = r.handle.promise();
    bool ready = false;
    switch (p.wait) {
      case WaitKind::None:
        ready = !endOfFrame;
        break;
      case WaitKind::Scaled:
        // The frame test makes even a wait of 0 seconds last until a later frame: begun in frame
        // 10, it resumes in frame 11 at the earliest.
        ready = !endOfFrame && frame > p.frameStarted && Time::time() >= p.due;
        break;
      case WaitKind::Realtime:
        // Unscaled time, so this wait also ends while the time scale is 0.
        ready = !endOfFrame && frame > p.frameStarted && Time::realtimeSinceStartup() >= p.due;
        break;
      case WaitKind::NextFrame:
        ready = !endOfFrame && frame > p.frameStarted;
        break;
      case WaitKind::EndOfFrame:
        ready = endOfFrame;
        break;
      case WaitKind::Until:
        // The predicate is asked only from the frame after the wait began; an unset one never
        // becomes ready.
        ready = !endOfFrame && frame > p.frameStarted && p.until && p.until();
        break;
    }
    if (!ready) continue;
    Component* owner = FindComponent(r.component);
    if (!owner || owner->removed_ || !owner->object_->activeInHierarchy()) {
      // Written to the list, because r is only a copy.
      routines_[i].stopped = true;
      continue;
    }
    // Reset before resuming, since the next co_await fills it in again.
    p.wait = WaitKind::None;
    // Tells DestroyDeadRoutines to spare this coroutine: destroying one while it executes is
    // undefined behaviour.
    running_ = r.handle;
    r.handle.resume();
    running_ = nullptr;
  }
  DestroyDeadRoutines();
}

void World::DestroyDeadRoutines() {
  std::erase_if(routines_, [this](RunningRoutine& r) {
    const bool dead = r.stopped || !r.handle || r.handle.done() || !FindComponent(r.component);
    // Destroys the same entries that the next line reports for erasing, so no handle is lost or
    // destroyed twice.
    if (dead && r.handle && r.handle != running_) r.handle.destroy();
    return dead && r.handle != running_;
  });
}

// ---- removal ----------------------------------------------------------------------------------

void World::FlushRemovals() {
  // Call points during removal may remove more; repeat until quiet (bounded against loops).
  for (int pass = 0; pass < 16 && (!removeObjects_.empty() || !removeComponents_.empty()); ++pass) {
    std::vector<uint64_t> comps;
    // Swapped out, so that removals queued by the call points below form the next pass. Whatever
    // is left after 16 passes stays queued for the next flush.
    comps.swap(removeComponents_);
    for (uint64_t id : comps) {
      Component* c = FindComponent(id);
      if (!c) continue;
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
      StopRoutines(*c);
      CancelScheduled(*c, {});
      c->OnRemove();
      // Unregistered from the map and the update list before the object's own list frees it.
      components_.erase(id);
      std::erase(componentOrder_, c);
      auto& list = c->object_->components_;
      // This frees the component; c must not be used after it.
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
      ++structureVersion_;
    }
    std::vector<uint64_t> objs;
    objs.swap(removeObjects_);
    // Looked up by id, because an earlier tree in this batch may already have taken the object
    // with it.
    for (uint64_t id : objs)
      if (GameObject* o = FindObject(id)) DestroyTree(*o);
  }
}

// Decides by the root alone: a hidden or persistent root keeps its whole tree, any other loses it
// at once, without waiting for FlushRemovals.
void World::UnloadSceneObjects() {
  for (GameObject* root : RootObjects())
    if (FindObject(root->id()) && !root->hidden_ && root->scene_ != GameObject::kPersistentScene)
      DestroyTree(*root);
}

}  // namespace bf
