/*
 * Switches the world between the scenes named in a build list, which is read from YAML on first
 * use. Load requests only leave a pending index or queue an operation; EndOfFrame, called by
 * World::Frame, carries them out once the frame's game code has run. LoadSceneImmediately is the
 * exception and switches within the call. All three ways end in Activate.
 */
#include "bf/core/scene_manager.h"

#include "bf/base/assert.h"
#include "bf/base/log.h"
#include "bf/core/assets.h"
#include "bf/core/world.h"

#include <yaml-cpp/yaml.h>

namespace bf {

SceneManager::SceneManager(World& world) : world_(world) {}

void SceneManager::ReadBuildList() {
  if (buildListRead_) return;
  // Set before reading, so a missing or broken list is reported once and not read again.
  buildListRead_ = true;
  AssetDatabase* assets = world_.assets();
  if (!assets) return;
  const std::string path = "scenes/build.yaml";
  try {
    YAML::Node doc = YAML::LoadFile(assets->FullPath(path));
    const YAML::Node scenes = doc.IsMap() ? doc["scenes"] : YAML::Node();
    if (!scenes.IsSequence() || scenes.size() == 0) {
      // YAML marks count lines from 0, error messages from 1; 0 stands for an unknown line.
      assets->AddError({path, doc.Mark().line >= 0 ? doc.Mark().line + 1 : 0, 0, "", "scenes",
                        "the build list must be a map with a non-empty list 'scenes' of scene files"});
      return;
    }
    for (const auto& entry : scenes) buildList_.push_back("scenes/" + entry.as<std::string>());
  } catch (const YAML::Exception& e) {
    // An entry that fails to convert throws midway; dropping the earlier ones keeps the list whole
    // or empty.
    buildList_.clear();
    assets->AddError({path, e.mark.line >= 0 ? e.mark.line + 1 : 0, 0, "", "scenes", e.what()});
  }
}

int SceneManager::sceneCount() const {
  const_cast<SceneManager*>(this)->ReadBuildList();
  return static_cast<int>(buildList_.size());
}

std::string SceneManager::ScenePath(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= sceneCount()) return {};
  return buildList_[static_cast<size_t>(buildIndex)];
}

bool SceneManager::LoadScene(int buildIndex) {
  if (ScenePath(buildIndex).empty()) {
    log::Error("cannot load scene {}: the build list has {} scenes", buildIndex, sceneCount());
    return false;
  }
  // A second request in the same frame replaces the first.
  syncPending_ = buildIndex;
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  const std::string path = ScenePath(buildIndex);
  if (path.empty()) {
    log::Error("cannot load scene {}: the build list has {} scenes", buildIndex, sceneCount());
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  op->toPrepare_.push_back(path);
  async_.push_back(op);
  return op;
}

bool SceneManager::LoadSceneImmediately(int buildIndex) {
  if (ScenePath(buildIndex).empty()) {
    log::Error("cannot load scene {}: the build list has {} scenes", buildIndex, sceneCount());
    return false;
  }
  return Activate(buildIndex);
}

bool SceneManager::Activate(int buildIndex) {
  AssetDatabase* assets = world_.assets();
  BF_ASSERT(assets, "scene {} activated in a world made without an asset database", buildIndex);
  // Old objects go before the new scene is built, so the two never mix; persistent and hidden
  // roots stay.
  world_.UnloadSceneObjects();
  world_.SetActiveSceneInternal(buildIndex);
  active_ = buildIndex;
  return assets->BuildScene(world_, ScenePath(buildIndex), buildIndex);
}

// One preparation step per frame: the scene file first, then each template it uses, so that the
// progress value moves with real work and activation finds everything parsed.
void SceneManager::EndOfFrame() {
  if (syncPending_ >= 0) {
    const int index = syncPending_;
    // Cleared first, so that a load requested by game code during Activate stays pending for the
    // next frame.
    syncPending_ = -1;
    Activate(index);
  }
  if (async_.empty()) return;
  AsyncOperation& op = *async_.front();
  AssetDatabase& assets = *world_.assets();
  if (op.step_ < op.toPrepare_.size()) {
    const std::string file = op.toPrepare_[op.step_];
    if (!assets.Preload(file) && op.step_ == 0) op.failed_ = true;
    if (op.step_ == 0 && !op.failed_)
      for (const auto& t : assets.ReferencedTemplates(file)) op.toPrepare_.push_back(assets.TemplatePath(t));
    ++op.step_;
    // With a scene file and three templates the list has 4 entries: 0.9 * 1 / 5 = 0.18 after the
    // first step and 0.72 after the last. The value 0.9 is left for "ready to activate".
    op.progress_ = 0.9f * static_cast<float>(op.step_) / static_cast<float>(op.toPrepare_.size() + 1);
    return;
  }
  op.progress_ = 0.9f;
  // An operation held back here also holds up those queued behind it.
  if (!op.allowSceneActivation) return;
  // Keeps the operation alive after it leaves the queue, which happens before Activate because
  // game code run there may queue another load.
  auto keep = async_.front();
  async_.erase(async_.begin());
  Activate(keep->buildIndex_);
  keep->progress_ = 1.f;
  keep->done_ = true;
}

}  // namespace bf
