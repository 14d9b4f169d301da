/*
 * Plays voices and their one-shots through OpenAL, or counts them on clocks in a Silent run. The
 * public methods look a voice up by id, change its record and pass the change on to its OpenAL
 * source; an unknown id does nothing. Records outlive the OpenAL objects: Close takes the sources
 * away, and Open hands out new ones. Advance must be called regularly, since it refills streams,
 * removes finished one-shots and, without a device, moves sound forward at all.
 */
#include "bf/audio/mixer.h"

#include "bf/base/log.h"
#include "wav_writer.h"

#include "openal_extensions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <deque>
#include <unordered_map>

#include <fcntl.h>
#include <unistd.h>

namespace bf::audio {
namespace {

constexpr int kStreamBuffers = 4;
constexpr int kStreamChunkFrames = 8192;  // per buffer: four hold about 0.7 s at 44.1 kHz
constexpr int kMixChunkFrames = 1024;     // loopback mixes in pieces smaller than a stream buffer
constexpr size_t kMostOneShots = 64;      // oldest one-shots give way beyond this

// OpenAL Soft steps through a clip in fixed point, 12 bits of a sample frame, by the clip's rate over
// the mix's rounded to that grain. The Silent clocks count the same way, so a clip ends on the very
// sample frame it would end on when mixed.
constexpr int kClockBits = 12;
// One clip frame is 4096 clock units.
constexpr int64_t kClockOne = int64_t{1} << kClockBits;
int64_t ClockStep(int clipRate, int mixRate, float pitch = 1.f) {
  // A 22050 Hz clip in a 44100 Hz mix moves 0.5 x 4096 = 2048 units per mixed frame; at equal
  // rates and pitch 1.1 it is 4505.6, rounded to 4506. The lower bound of 1 keeps a clock from
  // standing still.
  const float step = static_cast<float>(clipRate) / static_cast<float>(mixRate) * pitch;
  return std::max<int64_t>(1, std::lrint(step * static_cast<float>(kClockOne)));
}

// Two octaves either way: far beyond that a clip no longer sounds like itself.
float ClampPitch(float pitch) {
  return std::clamp(pitch, 0.25f, 4.f);
}

ALenum FormatOf(int channels) {
  return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

// Each one-shot has a source of its own, so several can overlap on one voice. `source` is 0 after
// DropShot and throughout a Silent run, where `left` alone tells when it ends.
struct Shot {
  ALuint source = 0;
  float scale = 1.f;
  float pitch = 1.f;  // playback speed: 2 plays an octave up in half the time
  std::shared_ptr<const AudioClip> clip;
  // Set when the general pause held this source, so that only sources it held are started again.
  bool pausedByAll = false;
  int64_t left = 0;  // Silent: what is still to sound, in clip frames of kClockOne
};

struct Voice {
  std::shared_ptr<const AudioClip> clip;
  VoiceSettings settings;
  ALuint source = 0;
  bool playing = false;  // asked to play and not yet ended
  bool paused = false;
  // Kept apart from `paused`, so that lifting the general pause does not start a voice that was
  // paused on its own.
  bool pausedByAll = false;
  // Streaming
  std::unique_ptr<OggStream> stream;
  // All zero while there is no stream; ReleaseStream looks at the first to know whether there is
  // anything to delete.
  std::array<ALuint, kStreamBuffers> buffers{};
  // Mirrors OpenAL's own queue, so the front belongs to the next buffer that comes back.
  std::deque<int> queued;  // frames in each queued buffer, oldest first
  int64_t framesDone = 0;  // frames of buffers already played through
  // Nothing more can be read, though buffers still queued may go on sounding.
  bool streamEnded = false;
  std::vector<int16_t> scratch;
  std::vector<Shot> shots;
  // Silent: the place in the clip in its own sample frames, and whether a clip held whole has played
  // to its end (as an OpenAL source that stopped by itself: still "asked to play", not playing).
  int64_t clock = 0;  // in clip frames of kClockOne
  // Kept apart from `playing` because UnPause treats a clip that ended differently from one that
  // was stopped.
  bool ended = false;
};

// Sends standard error to /dev/null while it lives.
class QuietStderr {
 public:
  QuietStderr() {
    // Text already buffered must go out before the switch, or it would be lost to /dev/null.
    std::fflush(stderr);
    // The redirection holds for the whole process, other threads included, so this object should
    // live only briefly. If the copy cannot be made, standard error is left as it is.
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    // What was written meanwhile is flushed into /dev/null before the old target comes back.
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  // A copy would restore and close the same descriptor a second time.
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

struct Mixer::Impl {
  ALCdevice* device = nullptr;
  // Also the sign that OpenAL is running: open() tests it.
  ALCcontext* context = nullptr;
  Backend backend = Backend::Null;
  // True when the mix moves only as Advance or Render asks for samples; false when a device pulls
  // them by itself.
  bool loopback = false;
  bool silent = false;  // open without OpenAL: voices run on clocks
  // The configured rate, replaced by the device's own when one opens.
  int rate = 44100;
  LPALCRENDERSAMPLESSOFT render = nullptr;
  WavWriter writer;
  // The part of a frame left over by Advance. At 44100 Hz a step of 0.015625 s is 689.0625 frames:
  // 689 are mixed, 0.0625 is kept, and the sixteenth such step mixes 690.
  double carry = 0.0;
  int64_t mixed = 0;
  std::unordered_map<VoiceId, Voice> voices;
  // Counts from 1, as 0 means no voice.
  VoiceId nextVoice = 1;
  // One OpenAL buffer per clip, shared by all voices and one-shots. The entry holds the clip too,
  // so the address used as its key cannot pass to another clip while the entry exists.
  std::unordered_map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, ALuint>> buffers;
  std::array<float, kGroupCount> groupVolume{1.f, 1.f, 1.f};
  std::array<bool, kGroupCount> groupMuted{false, false, false};
  bool allMuted = false;
  bool allPaused = false;
  // Kept between calls so that Advance need not allocate each frame.
  std::vector<float> mixBuffer;
  ALint resampler = -1;  // the band-limited resampler, when OpenAL offers a choice

  // Most clips are 22 or 32 kHz; OpenAL's default resampler leaves audible mirror images of their top
  // octave above it. A band-limited sinc resampler does not.
  void ChooseResampler() {
    // Needs a current context. Reset first, so that an index from an earlier context's list is not
    // used with this one.
    resampler = -1;
    if (!alIsExtensionPresent("AL_SOFT_source_resampler")) return;
    auto nameOf =
        reinterpret_cast<const ALchar*(AL_APIENTRY*)(ALenum, ALsizei)>(alGetProcAddress("alGetStringiSOFT"));
    if (!nameOf) return;
    const ALint count = alGetInteger(AL_NUM_RESAMPLERS_SOFT);
    // OpenAL lists them from cheapest to best; the last sinc one is the sharpest.
    for (ALint i = 0; i < count; ++i)
      if (const ALchar* name = nameOf(AL_RESAMPLER_NAME_SOFT, i); name && std::strstr(name, "Sinc"))
        resampler = i;
  }

  void SetResampler(ALuint source) const {
    // At -1 the source keeps OpenAL's default.
    if (resampler >= 0) alSourcei(source, AL_SOURCE_RESAMPLER_SOFT, resampler);
  }

  // False in a Silent run, unlike Mixer::isOpen, so it guards the code that calls OpenAL.
  bool open() const { return context != nullptr; }

  float Gain(const Voice& v) const {
    const int g = static_cast<int>(v.settings.group);
    // A mute is a gain of zero, not a pause: the source runs on and keeps its place.
    if (v.settings.mute || groupMuted[g] || allMuted) return 0.f;
    // The two volumes multiply: a voice at 0.5 in a group at 0.8 gives 0.4.
    return std::clamp(v.settings.volume, 0.f, 1.f) * std::clamp(groupVolume[g], 0.f, 1.f);
  }

  void Place(ALuint source, const VoiceSettings& s, float gain) {
    alSourcef(source, AL_GAIN, gain);
    // A flat sound sits at the listener's own position and, with the rolloff at 0 below, does not
    // fade with distance.
    alSourcei(source, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
    const glm::vec3 p = s.spatial ? s.position : glm::vec3(0.f);
    alSource3f(source, AL_POSITION, p.x, p.y, -p.z);  // the scene is left-handed, OpenAL right-handed
    alSourcef(source, AL_ROLLOFF_FACTOR, s.spatial ? 1.f : 0.f);
    // The gain falls as reference distance over distance: with 1 m and 40 m a sound is at full
    // gain up to 1 m, at 0.1 at 10 m and at 0.025 from 40 m on. The reference is kept above zero
    // because the gain is a fraction of it.
    alSourcef(source, AL_REFERENCE_DISTANCE, std::max(0.01f, s.minDistance));
    // Never below the minimum, so the range cannot turn inside out.
    alSourcef(source, AL_MAX_DISTANCE, std::max(s.minDistance, s.maxDistance));
  }

  void Sync(Voice& v) {
    if (!open() || !v.source) return;
    const float gain = Gain(v);
    Place(v.source, v.settings, gain);
    // Only clips held whole loop in OpenAL. A looping source never hands queued buffers back, so a
    // stream would get no refills; FillBuffer rewinds the file instead.
    alSourcei(v.source, AL_LOOPING, v.settings.loop && v.clip && !v.clip->streamed() ? AL_TRUE : AL_FALSE);
    // One-shots take the voice's place and gain, each times its own scale. Their pitch is set
    // once, when they start.
    for (Shot& s : v.shots) Place(s.source, v.settings, gain * s.scale);
  }

  ALuint BufferOf(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers.find(clip.get());
    if (it != buffers.end()) return it->second.second;
    // Only for clips held whole, as a streamed one has no samples to give. Play sends those to
    // StartStream, and PlayOneShot decodes them first.
    ALuint b = 0;
    alGenBuffers(1, &b);
    const auto& s = clip->samples();
    alBufferData(b, FormatOf(clip->channels()), s.data(), static_cast<ALsizei>(s.size() * sizeof(int16_t)),
                 clip->sampleRate());
    buffers.emplace(clip.get(), std::make_pair(clip, b));
    return b;
  }

  void EnsureSource(Voice& v) {
    if (!open() || v.source) return;
    // OpenAL can run out of sources. The voice is then left with source 0 and stays unheard, and
    // the other methods test for that.
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR)
      v.source = 0;
    else
      SetResampler(v.source);
  }

  void ReleaseStream(Voice& v) {
    if (v.source) {
      // A buffer cannot be deleted while it is attached to a source. Stopping and then setting
      // buffer 0 empties the queue, which makes the deletion below possible.
      alSourceStop(v.source);
      alSourcei(v.source, AL_BUFFER, 0);
    }
    if (v.buffers[0]) alDeleteBuffers(kStreamBuffers, v.buffers.data());
    v.buffers.fill(0);
    v.queued.clear();
    v.stream.reset();
    v.framesDone = 0;
    v.streamEnded = false;
  }

  void StopVoice(Voice& v) {
    if (v.source) alSourceStop(v.source);
    // A stream is thrown away at a stop, and the next Play opens the file anew. Clip, settings and
    // one-shots stay.
    if (v.stream) ReleaseStream(v);
    v.playing = false;
    v.paused = false;
  }

  // Fills one stream buffer; false at the end of a stream that does not loop.
  bool FillBuffer(Voice& v, ALuint buffer) {
    std::vector<int16_t> chunk;
    // Gathers the whole buffer before handing it over, so that a loop joins without a gap. With
    // 3000 frames left, the fill takes those, rewinds and adds 5192 from the start to make 8192.
    v.scratch.clear();
    int64_t want = kStreamChunkFrames;
    bool rewound = false;
    while (want > 0) {
      const int64_t got = v.stream->Read(want, chunk);
      v.scratch.insert(v.scratch.end(), chunk.begin(), chunk.end());
      want -= got;
      if (want > 0) {
        // At the end: a loop goes round once per fill (a clip shorter than a buffer loops next fill).
        if (!v.settings.loop || rewound || !v.stream->Rewind()) break;
        rewound = true;
      }
    }
    if (v.scratch.empty()) return false;
    alBufferData(buffer, FormatOf(v.stream->channels()), v.scratch.data(),
                 static_cast<ALsizei>(v.scratch.size() * sizeof(int16_t)), v.stream->sampleRate());
    alSourceQueueBuffers(v.source, 1, &buffer);
    // Samples over channels gives frames, the unit Refill adds to `framesDone`.
    v.queued.push_back(static_cast<int>(v.scratch.size() / static_cast<size_t>(v.stream->channels())));
    return true;
  }

  void StartStream(Voice& v) {
    std::string error;
    v.stream = OggStream::Open(v.clip->file(), error);
    if (!v.stream) {
      log::Error("{}", error);
      v.playing = false;
      return;
    }
    alGenBuffers(kStreamBuffers, v.buffers.data());
    // The source may still hold a whole clip's buffer, and OpenAL refuses to queue onto such a
    // source.
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
    alSourcei(v.source, AL_BUFFER, 0);
    for (ALuint b : v.buffers)
      if (!FillBuffer(v, b)) {
        // A short stream may need fewer than four buffers. The unused ones stay in `buffers` and
        // are deleted with the rest.
        v.streamEnded = true;
        break;
      }
    // Not one frame could be read, so the voice counts as stopped rather than playing silence.
    if (v.queued.empty()) {
      ReleaseStream(v);
      v.playing = false;
      return;
    }
    alSourcePlay(v.source);
  }

  void Refill(Voice& v) {
    if (!v.stream || !v.source) return;
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    // Buffers come back in the order they were queued. Each is added to the frames done, then
    // filled with the next piece and queued again; after the end of the stream it stays out.
    while (processed-- > 0) {
      ALuint b = 0;
      alSourceUnqueueBuffers(v.source, 1, &b);
      if (!v.queued.empty()) {
        v.framesDone += v.queued.front();
        v.queued.pop_front();
      }
      if (!v.streamEnded && !FillBuffer(v, b)) v.streamEnded = true;
    }
    ALint state = 0;
    // Asked after the refill, so that buffers still queued on a stopped source mean it ran dry,
    // and an empty queue means the stream has ended.
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
      if (!v.queued.empty() && !v.paused && !v.pausedByAll)
        alSourcePlay(v.source);  // ran dry for a moment (a stalled frame): go on
      else if (v.queued.empty() && v.streamEnded)
        StopVoice(v);
    }
  }

  void DropShot(Shot& s) {
    // Leaves the record in its list with source 0; the caller removes it from there.
    if (!s.source) return;
    alSourceStop(s.source);
    alDeleteSources(1, &s.source);
    s.source = 0;
  }

  void Tidy() {
    for (auto& [id, v] : voices) {
      Refill(v);
      auto& shots = v.shots;
      for (Shot& s : shots) {
        ALint state = 0;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        // A paused source is not a stopped one, so held one-shots survive this.
        if (state == AL_STOPPED) DropShot(s);
      }
      shots.erase(std::remove_if(shots.begin(), shots.end(), [](const Shot& s) { return s.source == 0; }),
                  shots.end());
    }
  }

  size_t ShotCount() const {
    size_t n = 0;
    for (const auto& [id, v] : voices) n += v.shots.size();
    return n;
  }

  void DropOldestShot() {
    for (auto& [id, v] : voices)
      if (!v.shots.empty()) {
        // Does nothing to a Silent one-shot, whose source is 0; the erase alone ends it. One is
        // removed per call, so callers repeat until there is room.
        DropShot(v.shots.front());
        v.shots.erase(v.shots.begin());
        return;
      }
  }

  // Silent: `frames` sample frames of the mix pass. Voices move on as OpenAL's sources would: in
  // their own clips' rate, held by a pause, round and round when looping, stopped at the end.
  void Count(int frames) {
    for (auto& [id, v] : voices) {
      if (!allPaused) {
        for (Shot& s : v.shots) s.left -= frames * ClockStep(s.clip->sampleRate(), rate, s.pitch);
        // Anything at or below zero has sounded to its end.
        std::erase_if(v.shots, [](const Shot& s) { return s.left <= 0; });
      }
      if (!v.playing || v.paused || v.ended || allPaused || !v.clip) continue;
      // 1000 mixed frames at 44100 Hz move a 22050 Hz clip on by 1000 x 2048 units, which is 500
      // of its own frames.
      v.clock += frames * ClockStep(v.clip->sampleRate(), rate);
      const int64_t length = v.clip->frames() * kClockOne;
      if (v.clock < length) continue;
      if (v.settings.loop && length > 0) {
        // Keeps the overshoot, so a loop does not drift: in a clip of 300 frames, a step of 20
        // from 290 lands on 10.
        v.clock %= length;
      } else if (v.clip->streamed()) {
        v.playing = false;  // a stream that ran out is stopped, as the stream's refill does
      } else {
        v.ended = true;
      }
    }
  }

  void MixInto(std::vector<float>& out, int frames) {
    out.resize(static_cast<size_t>(frames) * 2);
    int done = 0;
    while (done < frames) {
      // Rendering uses up sound as fast as it is asked for, so streams are refilled before each
      // piece. 2500 frames go as 1024, 1024 and 452.
      const int n = std::min(kMixChunkFrames, frames - done);
      for (auto& [id, v] : voices) Refill(v);
      render(device, out.data() + static_cast<size_t>(done) * 2, n);
      done += n;
    }
    mixed += frames;
    writer.Append(out.data(), frames);
    // Streams get one more refill here, and one-shots that ended during this mix are removed.
    Tidy();
  }

  void Release() {
    // OpenAL objects go first, while the context is still current, and sources before the buffers
    // they use. Voices stay in the map with clip and settings, but none is playing afterwards.
    for (auto& [id, v] : voices) {
      StopVoice(v);
      for (Shot& s : v.shots) DropShot(s);
      v.shots.clear();
      if (v.source) alDeleteSources(1, &v.source);
      v.source = 0;
      v.playing = false;
    }
    for (auto& [clip, entry] : buffers) alDeleteBuffers(1, &entry.second);
    buffers.clear();
    writer.Close();
    if (context) {
      // A context should not be current when it is destroyed, and it must be gone before its
      // device is closed.
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    render = nullptr;
    silent = false;
  }

  // Expects `rate` to be set already, as the loopback device mixes at that rate. On failure `why`
  // holds the reason and no device is left open.
  bool OpenLoopback(std::string& why) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
      why = "OpenAL has no loopback device";
      return false;
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !render) {
      why = "OpenAL's loopback functions are missing";
      return false;
    }
    device = openLoopback(nullptr);
    if (!device) {
      why = "OpenAL's loopback device did not open";
      return false;
    }
    // Must agree with MixInto, which gives the renderer room for two floats per frame. The list of
    // pairs ends with 0.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,
                            rate,
                            0};
    context = alcCreateContext(device, attrs);
    if (!context) {
      alcCloseDevice(device);
      // Cleared so that Release does not close it a second time.
      device = nullptr;
      why = "OpenAL's loopback device refused 32-bit float stereo";
      return false;
    }
    loopback = true;
    return true;
  }

  bool OpenDevice() {
    {
      // Probing for a device makes the sound libraries underneath print a dozen lines of their own on a
      // machine without one; the game says it in one line instead (below, on failure).
      QuietStderr quiet;
      device = alcOpenDevice(nullptr);
    }
    if (!device) return false;
    context = alcCreateContext(device, nullptr);
    if (!context) {
      alcCloseDevice(device);
      device = nullptr;
      return false;
    }
    ALCint deviceRate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &deviceRate);
    // A device mixes at its own rate, so sampleRate() reports that instead of the configured one.
    if (deviceRate > 0) rate = deviceRate;
    loopback = false;
    return true;
  }
};

Mixer& Mixer::Get() {
  static Mixer mixer;
  return mixer;
}

Mixer::Mixer() : impl_(std::make_unique<Impl>()) {}
Mixer::~Mixer() {
  Close();
}

bool Mixer::Open(const MixerConfig& config, std::string* error) {
  // Everything starts from a closed mixer, so a voice that was playing before has to be played
  // again after Open.
  Close();
  Impl& m = *impl_;
  m.rate = std::clamp(config.sampleRate, 8000, 192000);
  m.backend = config.backend;
  m.carry = 0.0;
  m.mixed = 0;
  if (config.backend == Backend::Capture) {
    std::string why;
    // The file is opened before OpenAL, so a path that cannot be written fails with nothing else
    // to undo.
    if (!m.writer.Open(config.captureFile, m.rate, why)) {
      if (error) *error = why;
      m.backend = Backend::Null;
      return false;
    }
  }
  if (config.backend == Backend::Silent) {
    // Voices need no sources here; Advance counts their clocks.
    m.silent = true;
    return true;
  }
  std::string why;
  bool opened = false;
  if (config.backend == Backend::Device) {
    opened = m.OpenDevice();
    if (!opened) {
      log::Warning("no sound device could be opened: the game plays without sound");
      m.backend = Backend::Null;
    }
  }
  // Reached directly for Null and Capture, and as the fallback when no device opened.
  if (!opened) opened = m.OpenLoopback(why);
  if (!opened) {
    log::Warning("sound is off: {}", why);
    m.writer.Close();
    if (config.backend == Backend::Capture) {
      if (error) *error = "the sound cannot be mixed: " + why;
      return false;
    }
    // Nothing sounds, but the voices still keep time.
    m.backend = Backend::Silent;
    m.silent = true;
    return true;
  }
  // Every OpenAL call below works on the current context. The resampler is chosen before any
  // source is made, because EnsureSource applies it.
  alcMakeContextCurrent(m.context);
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  m.ChooseResampler();
  // Voices made while the mixer was closed, or kept through a Close, get their sources and stored
  // settings now.
  for (auto& [id, v] : m.voices) {
    m.EnsureSource(v);
    m.Sync(v);
  }
  return true;
}

void Mixer::Close() {
  impl_->Release();
}
bool Mixer::isOpen() const {
  return impl_->open() || impl_->silent;
}
Backend Mixer::backend() const {
  return impl_->backend;
}
int Mixer::sampleRate() const {
  return impl_->rate;
}
int64_t Mixer::framesMixed() const {
  return impl_->mixed;
}

VoiceId Mixer::CreateVoice() {
  const VoiceId id = impl_->nextVoice++;
  Voice& v = impl_->voices[id];
  impl_->EnsureSource(v);
  impl_->Sync(v);
  return id;
}

void Mixer::DestroyVoice(VoiceId voice) {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end()) return;
  Voice& v = it->second;
  if (impl_->open()) {
    impl_->StopVoice(v);
    for (Shot& s : v.shots) impl_->DropShot(s);
    if (v.source) alDeleteSources(1, &v.source);
  }
  impl_->voices.erase(it);
}

void Mixer::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end()) return;
  Voice& v = it->second;
  // Stopped before the clip changes, as an open stream belongs to the old clip.
  impl_->StopVoice(v);
  if (v.source) alSourcei(v.source, AL_BUFFER, 0);
  v.clip = std::move(clip);
  // Whether OpenAL does the looping depends on the new clip being streamed or not.
  impl_->Sync(v);
}

std::shared_ptr<const AudioClip> Mixer::clip(VoiceId voice) const {
  auto it = impl_->voices.find(voice);
  return it == impl_->voices.end() ? nullptr : it->second.clip;
}

void Mixer::Apply(VoiceId voice, const VoiceSettings& settings) {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end()) return;
  // Stored even while the mixer is closed; Open passes it on then.
  it->second.settings = settings;
  impl_->Sync(it->second);
}

void Mixer::Play(VoiceId voice) {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end() || !it->second.clip) return;
  Voice& v = it->second;
  impl_->StopVoice(v);
  // Set before the check for OpenAL, so that Silent and closed mixers keep this state too.
  v.playing = true;
  v.clock = 0;
  v.ended = false;
  if (!impl_->open() || !v.source) return;
  impl_->Sync(v);
  if (v.clip->streamed()) {
    impl_->StartStream(v);
  } else {
    // Attached at every start, because SetClip and ReleaseStream leave the source without a
    // buffer.
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(impl_->BufferOf(v.clip)));
    alSourcePlay(v.source);
  }
  // During a general pause the source is started and held at once, so SetAllPaused(false) lets it
  // go on from there. StartStream may have failed, hence the second test.
  if (impl_->allPaused && v.playing) {
    alSourcePause(v.source);
    v.pausedByAll = true;
  }
}

void Mixer::Stop(VoiceId voice) {
  auto it = impl_->voices.find(voice);
  if (it != impl_->voices.end()) impl_->StopVoice(it->second);
}

void Mixer::Pause(VoiceId voice) {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end() || !it->second.playing) return;
  // In a Silent run the flag is enough, since Count passes over paused voices.
  it->second.paused = true;
  if (it->second.source) alSourcePause(it->second.source);
}

void Mixer::UnPause(VoiceId voice) {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end() || !it->second.paused) return;
  it->second.paused = false;
  if (it->second.source && !impl_->allPaused) alSourcePlay(it->second.source);
  // A source that had stopped by itself starts again from the beginning when told to play.
  if (impl_->silent && !impl_->allPaused && it->second.ended) {
    it->second.ended = false;
    it->second.clock = 0;
  }
}

void Mixer::PlayOneShot(VoiceId voice, std::shared_ptr<const AudioClip> clip, float volumeScale,
                        float pitch) {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end() || !clip) return;
  Voice& v = it->second;
  if (impl_->silent) {
    // Only its length matters: a long clip is not decoded for it.
    while (impl_->ShotCount() >= kMostOneShots) impl_->DropOldestShot();
    Shot s;
    s.scale = std::max(0.f, volumeScale);
    s.pitch = ClampPitch(pitch);
    // Must be read before the move below empties `clip`.
    s.left = clip->frames() * kClockOne;
    s.clip = std::move(clip);
    if (s.left > 0) v.shots.push_back(std::move(s));
    return;
  }
  if (!impl_->open()) return;
  // A one-shot plays from a single buffer, so a streamed clip has to be decoded in full first.
  if (clip->streamed()) clip = clip->DecodeWhole();
  if (!clip) return;
  while (impl_->ShotCount() >= kMostOneShots) impl_->DropOldestShot();
  Shot s;
  alGenSources(1, &s.source);
  // No source to be had: this one-shot is dropped and the voice itself is not affected.
  if (alGetError() != AL_NO_ERROR) return;
  impl_->SetResampler(s.source);
  s.scale = std::max(0.f, volumeScale);
  s.pitch = ClampPitch(pitch);
  s.clip = clip;
  alSourcei(s.source, AL_BUFFER, static_cast<ALint>(impl_->BufferOf(clip)));
  impl_->Place(s.source, v.settings, impl_->Gain(v) * s.scale);
  alSourcef(s.source, AL_PITCH, s.pitch);
  alSourcePlay(s.source);
  if (impl_->allPaused) {
    alSourcePause(s.source);
    s.pausedByAll = true;
  }
  v.shots.push_back(std::move(s));
}

bool Mixer::IsPlaying(VoiceId voice) const {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end()) return false;
  const Voice& v = it->second;
  if (!v.playing || v.paused) return false;
  if (impl_->silent) return !v.ended;
  if (!impl_->open() || !v.source) return v.settings.loop;  // no mixer: only a loop is known to go on
  // A stream exists until Refill finds it finished or the voice is stopped. Its source may stand
  // still for a moment in between, so its state is not asked.
  if (v.stream) return true;
  ALint state = 0;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  // Under the general pause a voice still counts as playing; its own pause was ruled out above.
  return state == AL_PLAYING || (state == AL_PAUSED && v.pausedByAll);
}

int Mixer::OneShotsPlaying(VoiceId voice) const {
  auto it = impl_->voices.find(voice);
  if (it == impl_->voices.end()) return 0;
  if (impl_->silent) return static_cast<int>(it->second.shots.size());
  int n = 0;
  for (const Shot& s : it->second.shots) {
    ALint state = 0;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    // Finished one-shots stay listed until the next Tidy, so the state decides. Paused ones count,
    // as only the general pause holds them.
    if (state == AL_PLAYING || state == AL_PAUSED) ++n;
  }
  return n;
}

double Mixer::Time(VoiceId voice) const {
  auto it = impl_->voices.find(voice);
  if (impl_->silent) {
    if (it == impl_->voices.end() || !it->second.clip || !it->second.playing || it->second.ended) return 0.0;
    // Whole sample frames, as OpenAL reports a source's offset.
    return static_cast<double>(it->second.clock >> kClockBits) / it->second.clip->sampleRate();
  }
  if (it == impl_->voices.end() || !it->second.clip || !it->second.source || !it->second.playing) return 0.0;
  const Voice& v = it->second;
  ALint offset = 0;
  alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
  const int64_t frames = v.clip->frames();
  // For a stream the offset counts from the oldest buffer still queued, and `framesDone` covers
  // those already taken off, so no frame counts twice.
  int64_t at = (v.stream ? v.framesDone : 0) + offset;
  // A looping stream's total keeps growing. In a clip of 1000000 frames, 1007616 done plus an
  // offset of 100 gives place 7716.
  if (frames > 0) at %= frames;
  return static_cast<double>(at) / v.clip->sampleRate();
}

void Mixer::SetListener(const glm::vec3& p, const glm::vec3& forward, const glm::vec3& up) {
  if (!impl_->open()) return;
  // The scene is left-handed (+z ahead), OpenAL right-handed (-z ahead): mirror z.
  alListener3f(AL_POSITION, p.x, p.y, -p.z);
  // OpenAL takes both directions in one array, forward first, then up.
  const float orientation[6] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
  alListenerfv(AL_ORIENTATION, orientation);
}

void Mixer::SetGroupVolume(Group group, float volume) {
  impl_->groupVolume[static_cast<int>(group)] = std::clamp(volume, 0.f, 1.f);
  // Sync also reaches the voices' one-shots, so sounds already under way change at once.
  for (auto& [id, v] : impl_->voices) impl_->Sync(v);
}
float Mixer::groupVolume(Group group) const {
  return impl_->groupVolume[static_cast<int>(group)];
}

void Mixer::SetGroupMuted(Group group, bool muted) {
  // Kept apart from the volume, so that unmuting brings back the level set before.
  impl_->groupMuted[static_cast<int>(group)] = muted;
  for (auto& [id, v] : impl_->voices) impl_->Sync(v);
}
bool Mixer::groupMuted(Group group) const {
  return impl_->groupMuted[static_cast<int>(group)];
}

void Mixer::SetAllMuted(bool muted) {
  impl_->allMuted = muted;
  for (auto& [id, v] : impl_->voices) impl_->Sync(v);
}
bool Mixer::allMuted() const {
  return impl_->allMuted;
}

void Mixer::SetAllPaused(bool paused) {
  Impl& m = *impl_;
  if (m.allPaused == paused) return;
  m.allPaused = paused;
  // A Silent run needs only the flag, which Count reads.
  if (!m.open()) return;
  for (auto& [id, v] : m.voices) {
    auto hold = [paused](ALuint source, bool& by) {
      ALint state = 0;
      alGetSourcei(source, AL_SOURCE_STATE, &state);
      // Marks just the sources that were sounding, so that resuming does not start one that had
      // already ended.
      if (paused && state == AL_PLAYING) {
        alSourcePause(source);
        by = true;
      } else if (!paused && by) {
        alSourcePlay(source);
        by = false;
      }
    };
    // A voice paused on its own is passed over both ways and stays paused.
    if (v.source && !v.paused) hold(v.source, v.pausedByAll);
    for (Shot& s : v.shots) hold(s.source, s.pausedByAll);
  }
}
bool Mixer::allPaused() const {
  return impl_->allPaused;
}

void Mixer::Advance(double seconds) {
  Impl& m = *impl_;
  if (m.silent) {
    // A negative time counts as none, so sound does not run backwards.
    m.carry += std::max(0.0, seconds) * m.rate;
    const auto frames = static_cast<int>(std::floor(m.carry));
    m.carry -= frames;
    m.mixed += frames;
    if (frames > 0) m.Count(frames);
    return;
  }
  if (!m.open()) return;
  if (!m.loopback) {
    // The device takes its samples by itself; only refills and the removal of finished one-shots
    // are left to do here.
    m.Tidy();
    return;
  }
  m.carry += std::max(0.0, seconds) * m.rate;
  const auto frames = static_cast<int>(std::floor(m.carry));
  m.carry -= frames;
  if (frames > 0) m.MixInto(m.mixBuffer, frames);
}

std::vector<float> Mixer::Render(int frames) {
  std::vector<float> out;
  if (!impl_->open() || !impl_->loopback || frames <= 0) return out;
  // Leaves the fraction carried by Advance alone, but counts towards framesMixed and moves every
  // voice on.
  impl_->MixInto(out, frames);
  return out;
}

}  // namespace bf::audio
