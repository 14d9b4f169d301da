#pragma once
// Clips by name, read once from the current world's asset folder and shared. A name is either a path
// relative to the assets folder ("audio/click.ogg") or a bare name looked up as audio/<name>.ogg, then
// audio/<name>.wav. A clip that cannot be read is reported once (file and reason) and stays silent.
#include "bf/audio/audio_clip.h"

#include <memory>
#include <string>

namespace bf::audio {

// The clip, or nullptr (reported once) when it is missing or unreadable. An empty name is no clip.
std::shared_ptr<const AudioClip> FindClip(const std::string& name);
// Forgets every cached clip (tests, and a change of asset folder).
void ForgetClips();

}  // namespace bf::audio
