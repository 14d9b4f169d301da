#pragma once
// Controllers, clip libraries and rigs loaded once per path and shared by every animator that names
// them. Paths are relative to the current world's assets folder (as given when there is none).
// A broken file is reported once, with file, line and field, to the log and the asset database.
#include "bf/animation/clip_library.h"
#include "bf/animation/controller.h"
#include "bf/animation/rig.h"

#include <memory>
#include <string>

namespace bf {

// The clip library at `path`, or nullptr when it cannot be read or parsed. Lives as long as any holder.
std::shared_ptr<const anim::ClipLibrary> LoadSharedClips(const std::string& path);
// The controller at `controllerPath`, checked against the clips at `clipPath`; nullptr on errors.
std::shared_ptr<const anim::Controller> LoadSharedController(const std::string& controllerPath,
                                                             const std::string& clipPath);
// The rig asset at `path`, or nullptr on errors.
std::shared_ptr<const anim::Rig> LoadSharedRig(const std::string& path);
// Forgets every cached asset (tests that rewrite a file under the same name).
void ClearAnimationAssetCache();

}  // namespace bf
