#pragma once
// The browser's OpenAL (emscripten's, over Web Audio) ships no extension header and offers neither
// the loopback device nor a resampler choice: the mixer asks at run time and does without. These are
// the names it asks with, as OpenAL Soft defines them.
#include <AL/al.h>
#include <AL/alc.h>

#ifndef AL_APIENTRY
#define AL_APIENTRY
#endif

#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_STEREO_SOFT 0x1501
#define ALC_FLOAT_SOFT 0x1406
#define AL_NUM_RESAMPLERS_SOFT 0x1210
#define AL_SOURCE_RESAMPLER_SOFT 0x1212
#define AL_RESAMPLER_NAME_SOFT 0x1213

using LPALCLOOPBACKOPENDEVICESOFT = ALCdevice* (*)(const ALCchar*);
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
