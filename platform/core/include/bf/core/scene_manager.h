#pragma once
// Scenes by build index (the build list is assets/scenes/build.yaml). Loading a scene replaces the
// current one: every object that is neither persistent nor hidden is removed, then the new scene's
// objects are created. Loads take effect at the end of a frame.
#include <memory>
#include <string>
#include <vector>

namespace bf {

class World;

// The handle of an asynchronous load. `progress` runs 0..0.9 while the scene's files are read and
// prepared, stays at 0.9 while activation is held back, and is 1 once the scene is active.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  int buildIndex() const { return buildIndex_; }

 private:
  friend class SceneManager;
  int buildIndex_ = -1;
  float progress_ = 0.f;
  bool done_ = false;
  bool failed_ = false;
  size_t step_ = 0;
  std::vector<std::string> toPrepare_;
};

class SceneManager {
 public:
  explicit SceneManager(World& world);

  // Number of scenes in the build list.
  int sceneCount() const;
  std::string ScenePath(int buildIndex) const;
  // Build index of the active scene (-1 before the first load).
  int activeSceneIndex() const { return active_; }

  // Replaces the current scene at the end of this frame. False (with an error line) for an index
  // outside the build list.
  bool LoadScene(int buildIndex);
  // Starts a background load; it prepares over the next frames and activates at the end of a frame
  // once ready and allowed. nullptr for an index outside the build list.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads now (tests and the engine's first scene).
  bool LoadSceneImmediately(int buildIndex);

  // Engine use, at the end of each frame.
  void EndOfFrame();
  bool loadPending() const { return syncPending_ >= 0 || !async_.empty(); }

 private:
  bool Activate(int buildIndex);
  void ReadBuildList();
  World& world_;
  std::vector<std::string> buildList_;
  bool buildListRead_ = false;
  int active_ = -1;
  int syncPending_ = -1;
  std::vector<std::shared_ptr<AsyncOperation>> async_;
};

}  // namespace bf
