#pragma once
// Clips by name, read once from the current world's asset folder and shared. A name is either a path
// relative to the assets folder ("audio/click.ogg") or a bare name looked up as audio/<name>.ogg, then
// audio/<name>.wav. A clip that cannot be read is reported once (file and reason) and stays silent.
#include "bf/audio/audio_clip.h"
#include "bf/core/assets.h"

#include <memory>
#include <string>

namespace bf::audio {

// The clip, or nullptr (reported once) when it is missing or unreadable. An empty name is no clip,
// and a name that leads out of the assets folder ("../x.ogg", "/tmp/x.ogg") is none either.
std::shared_ptr<const AudioClip> FindClip(const std::string& name);
// Why a clip name in data can give no clip (it leads out of the assets folder, or no file answers to
// it in `assets`), or empty when it names a clip file. For the load-time check of the data.
std::string ClipNameProblem(const std::string& name, const AssetDatabase& assets);
// Forgets every cached clip (tests, and a change of asset folder).
void ForgetClips();

}  // namespace bf::audio
