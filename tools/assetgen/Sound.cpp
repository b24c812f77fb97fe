/*
 * Turns a manifest entry into audio in two separate stages: synthesise builds float samples, and
 * encodeMp3 compresses such samples. synthesise reads the entry's fields, works out the start,
 * length and pitch of each tone, and lets addTone mix it into one growing buffer. Tones simply add
 * up, so the sum may pass 1 until normalise scales the whole buffer at the end. The tones of a
 * sound share one Noise, so with a noise wave their order affects the samples.
 */
#include "Sound.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <sstream>

namespace assetgen {

namespace {

// "A4", "C#5", "Eb3" to hertz; "-" (a rest) gives 0.
double noteFrequency(const std::string& note) {
  if (note.empty() || note == "-") return 0;
  static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  int letter = std::toupper(static_cast<unsigned char>(note[0])) - 'A';
  if (letter < 0 || letter > 6) return 0;
  int semitone = steps[letter];
  size_t at = 1;
  if (at < note.size() && note[at] == '#') ++semitone, ++at;
  if (at < note.size() && note[at] == 'b') --semitone, ++at;
  int octave = at < note.size() ? std::atoi(note.c_str() + at) : 4;
  // Octaves start at C, so A4 is 12 * 5 + 9 = 69 and gives exactly 440 Hz; Eb3 is 12 * 4 + 3 = 51,
  // about 155.6 Hz.
  int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::vector<std::string> words(const std::string& text, char by = ' ') {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string word; std::getline(in, word, by);)
    if (!word.empty()) out.push_back(word);
  return out;
}

// A deterministic noise source, seeded from the sound's name.
struct Noise {
  uint32_t state;
  explicit Noise(const std::string& seed) : state(2166136261u) {
    for (char c : seed) state = (state ^ static_cast<unsigned char>(c)) * 16777619u;
    // Zero would stay zero through the shifts and xors in next().
    if (state == 0) state = 1;
  }
  double next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state / 2147483648.0 - 1.0;
  }
};

// One unit of phase is one cycle and only its fraction counts, so callers may let it grow. An
// unknown kind gives a sine.
double wave(const std::string& kind, double phase, Noise& noise) {
  double p = phase - std::floor(phase);
  if (kind == "square") return std::tanh(std::sin(2 * M_PI * p) * 4) * 0.8;
  if (kind == "tri") return 1 - 4 * std::fabs(p - 0.5);
  if (kind == "saw") return 2 * p - 1;
  if (kind == "noise") return noise.next();
  return std::sin(2 * M_PI * p);
}

// One note (or a sweep from f0 to f1) added into out at the given start.
void addTone(std::vector<float>& out, size_t start, double seconds, double f0, double f1, const std::string& kind,
             double decay, double tone, double gain, Noise& noise) {
  size_t count = static_cast<size_t>(seconds * kSampleRate);
  if (out.size() < start + count) out.resize(start + count, 0);
  double phase = 0, low = 0;
  // The fade-out lasts at most 367 samples (about 8 ms), or a quarter of a shorter tone, so the
  // end doesn't click. Under four samples it is 0, and the division by fade below is never
  // reached.
  size_t fade = std::min<size_t>(count / 4, kSampleRate / 120);
  for (size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / count;
    double f = f0 > 0 && f1 > 0 ? f0 * std::pow(f1 / f0, t) : f0;
    // Adding up steps keeps the wave continuous while f changes; f times the elapsed time would
    // give a sweep the wrong pitch.
    phase += f / kSampleRate;
    double v = wave(kind, phase, noise);
    // A one-pole low-pass: low moves towards the raw noise by the fraction tone, so 1 leaves it
    // unfiltered and smaller values sound duller.
    if (kind == "noise") v = low += (v - low) * tone;
    double attack = std::min(1.0, i / (kSampleRate * 0.004));
    double envelope = attack * std::exp(-static_cast<double>(i) / (decay * kSampleRate));
    if (i + fade > count) envelope *= static_cast<double>(count - i) / fade;
    out[start + i] += static_cast<float>(v * envelope * gain);
  }
}

void normalise(std::vector<float>& samples, double peak) {
  float loudest = 0;
  for (float v : samples) loudest = std::max(loudest, std::fabs(v));
  if (loudest <= 0) return;
  for (float& v : samples) v = static_cast<float>(v * peak / loudest);
}

std::mutex lameMutex;  // the encoder's shared tables are set up on first use

}  // namespace

std::vector<float> synthesise(const Entry& sound) {
  std::vector<float> out;
  Noise noise(sound.name);
  std::string kind = sound.get("wave", "sine");
  double tone = sound.number("tone", 0.3);
  // Semitone offsets from the base pitch: "0,4,7" plays ratios of 1, about 1.26 and about 1.5.
  auto chord = words(sound.get("chord", "0"), ',');
  std::string notes = sound.get("notes");
  if (notes.empty()) {
    double seconds = sound.number("ms", 200) / 1000;
    std::string f = sound.get("f", "660");
    double f0 = std::atof(f.c_str());
    double f1 = f.find(':') == std::string::npos ? f0 : std::atof(f.substr(f.find(':') + 1).c_str());
    double decay = sound.number("decay", sound.number("ms", 200) * 0.6) / 1000;
    for (const auto& step : chord) {
      double ratio = std::pow(2.0, std::atof(step.c_str()) / 12);
      addTone(out, 0, seconds, f0 * ratio, f1 * ratio, kind, decay, tone, 1, noise);
    }
  } else {
    // A melody (and for music a bass line), each note one beat long.
    double beat = sound.number("beat", 150) / 1000;
    int repeat = static_cast<int>(sound.number("repeat", 1));
    auto melody = words(notes);
    auto bass = words(sound.get("bass"));
    double decay = sound.number("decay", beat * 1000 * 0.7) / 1000;
    for (int r = 0; r < repeat; ++r) {
      size_t offset = static_cast<size_t>(r * melody.size() * beat * kSampleRate);
      for (size_t i = 0; i < melody.size(); ++i) {
        double f = noteFrequency(melody[i]);
        if (f <= 0) continue;
        size_t start = offset + static_cast<size_t>(i * beat * kSampleRate);
        for (const auto& step : chord) {
          double ratio = std::pow(2.0, std::atof(step.c_str()) / 12);
          addTone(out, start, beat, f * ratio, f * ratio, kind, decay, tone, 1, noise);
        }
      }
      // The bass is spread over the melody's length: 4 bass notes under 8 melody notes of 0.15 s
      // last 0.3 s each.
      double bassBeat = bass.empty() ? beat : melody.size() * beat / bass.size();
      for (size_t i = 0; i < bass.size(); ++i) {
        double f = noteFrequency(bass[i]);
        if (f <= 0) continue;
        size_t start = offset + static_cast<size_t>(i * bassBeat * kSampleRate);
        addTone(out, start, bassBeat, f, f, "tri", bassBeat * 0.8, tone, 0.7, noise);
      }
    }
    // addTone grows the buffer only as far as the last sounding note. This pads closing rests and
    // cuts any rounding overshoot, so a loop keeps its beat.
    out.resize(static_cast<size_t>(repeat * melody.size() * beat * kSampleRate), 0);
  }
  normalise(out, sound.number("vol", 0.6));
  return out;
}

// Returns an empty string when encoding or flushing fails. The lock is held to the end, so threads
// encode one after another.
std::string encodeMp3(const std::vector<float>& samples) {
  std::lock_guard<std::mutex> lock(lameMutex);
  lame_global_flags* lame = lame_init();
  lame_set_in_samplerate(lame, kSampleRate);
  lame_set_out_samplerate(lame, kSampleRate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 64);
  lame_set_quality(lame, 5);
  lame_set_write_id3tag_automatic(lame, 0);
  lame_set_bWriteVbrTag(lame, 0);
  lame_init_params(lame);
  // Full scale maps to 32000, inside the 16-bit limit of 32767, and the clamp stops louder input
  // from overflowing.
  std::vector<short> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32000));
  std::vector<unsigned char> buffer(pcm.size() * 5 / 4 + 7200 + 16384);
  int written = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), buffer.data(),
                                   static_cast<int>(buffer.size()));
  // The flush appends the last frames after the bytes already written. It is skipped on an error,
  // when the negative count would point before the buffer.
  int flushed = written < 0 ? 0 : lame_encode_flush(lame, buffer.data() + written, static_cast<int>(buffer.size()) - written);
  lame_close(lame);
  if (written < 0 || flushed < 0) return {};
  return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(written + flushed));
}

}  // namespace assetgen
