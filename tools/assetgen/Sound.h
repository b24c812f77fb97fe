#pragma once

// Short sounds and looping music, synthesised from a few manifest fields
// (wave, frequency sweep, notes, length) and encoded as MP3 with LAME.

#include <string>
#include <vector>

#include "Manifest.h"

namespace assetgen {

constexpr int kSampleRate = 44100;

// The samples of a sound or music entry, -1..1.
std::vector<float> synthesise(const Entry& sound);

// MP3 bytes of mono samples at kSampleRate.
std::string encodeMp3(const std::vector<float>& samples);

}  // namespace assetgen
