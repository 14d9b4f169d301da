#pragma once
// OpenAL Soft's extensions: the loopback device (silent and captured runs) and the resampler choice.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
