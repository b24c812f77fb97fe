/*
 * Stands in for a sound device: it logs each request with a time stamp and models what would be
 * playing. The requests gather in calls_, while music_ and effects_ hold the modelled state, so
 * clearing the log does not stop anything. Effects have no real length; whether one has ended is
 * worked out from the clock when someone asks. The state therefore moves on only as fast as the
 * clock given to the constructor, or the director's total time.
 */
#include "engine/media/audio/RecordingAudioBackend.h"

#include <utility>

#include "engine/core/Director.h"

namespace engine {
namespace {

const char* kindName(AudioCall::Kind kind) { return kind == AudioCall::Kind::Music ? "music" : "effect"; }

const char* opName(AudioCall::Op op) {
  switch (op) {
    case AudioCall::Op::Preload:
      return "preload";
    case AudioCall::Op::Play:
      return "play";
    case AudioCall::Op::Pause:
      return "pause";
    case AudioCall::Op::Resume:
      return "resume";
    case AudioCall::Op::Stop:
      return "stop";
    case AudioCall::Op::Unload:
      return "unload";
    case AudioCall::Op::PauseAll:
      return "pause-all";
    case AudioCall::Op::ResumeAll:
      return "resume-all";
    case AudioCall::Op::StopAll:
      return "stop-all";
  }
  // Reached only by a value outside the enum. The switch has no default, which lets a compiler
  // warn when a new operation lacks a name.
  return "?";
}

// Members not set here keep their defaults, and describe leaves those out, so each caller adds
// only what its request really carries.
AudioCall makeCall(AudioCall::Kind kind, AudioCall::Op op, std::string file = {}) {
  AudioCall call;
  call.kind = kind;
  call.op = op;
  call.file = std::move(file);
  return call;
}

}  // namespace

// Prints only what differs from the defaults. Pitch, pan, gain and time are left out, so a test on
// those must read calls() instead.
std::string AudioCall::describe() const {
  std::string text = std::string(kindName(kind)) + " " + opName(op);
  if (!file.empty()) text += " " + file;
  if (op == Op::Play && loop) text += " loop";
  if (id != 0) text += " id=" + std::to_string(id);
  if (release) text += " release";
  return text;
}

RecordingAudioBackend::RecordingAudioBackend(double effectSeconds, std::function<double()> clock)
    : effectSeconds_(effectSeconds), clock_(std::move(clock)) {}

// An empty function means the director's time, which is asked for at each call and not stored at
// construction.
double RecordingAudioBackend::now() const { return clock_ ? clock_() : Director::instance().getTotalTime(); }

// The time is stamped here, so a value set by the caller would be overwritten.
void RecordingAudioBackend::record(AudioCall call) {
  call.time = now();
  calls_.push_back(std::move(call));
}

std::vector<std::string> RecordingAudioBackend::log() const {
  std::vector<std::string> lines;
  lines.reserve(calls_.size());
  for (const AudioCall& call : calls_) lines.push_back(call.describe());
  return lines;
}

// Covers the plays since the last clear(), including effects that have since ended, and lists a
// file once per play.
std::vector<std::string> RecordingAudioBackend::playedEffects() const {
  std::vector<std::string> files;
  for (const AudioCall& call : calls_)
    if (call.kind == AudioCall::Kind::Effect && call.op == AudioCall::Op::Play) files.push_back(call.file);
  return files;
}

// ---- music

void RecordingAudioBackend::preloadMusic(const std::string& file) {
  record(makeCall(AudioCall::Kind::Music, AudioCall::Op::Preload, file));
}

void RecordingAudioBackend::playMusic(const std::string& file, bool loop) {
  AudioCall call = makeCall(AudioCall::Kind::Music, AudioCall::Op::Play, file);
  call.loop = loop;
  record(std::move(call));
  // Replaces the whole state, so a paused earlier track is forgotten and the new one starts as
  // playing.
  music_ = {file, loop, MusicState::Playing};
}

void RecordingAudioBackend::pauseMusic() {
  record(makeCall(AudioCall::Kind::Music, AudioCall::Op::Pause));
  // Only a playing track can be paused. Without the test, a pause after a stop followed by a
  // resume would report music with no track.
  if (music_.state == MusicState::Playing) music_.state = MusicState::Paused;
}

void RecordingAudioBackend::resumeMusic() {
  record(makeCall(AudioCall::Kind::Music, AudioCall::Op::Resume));
  if (music_.state == MusicState::Paused) music_.state = MusicState::Playing;
}

void RecordingAudioBackend::stopMusic(bool release) {
  AudioCall call = makeCall(AudioCall::Kind::Music, AudioCall::Op::Stop);
  call.release = release;
  record(std::move(call));
  // Resets the file name and loop flag too, so currentMusic() is empty after a stop, with or
  // without release.
  music_ = {};
}

bool RecordingAudioBackend::isMusicPlaying() const { return music_.state == MusicState::Playing; }

// ---- effects

bool RecordingAudioBackend::hasEnded(const Effect& effect) const {
  // Looping effects have no end. A paused one cannot end either, because its current pause is not
  // yet in pausedSeconds and the sum below would count it as playing time.
  if (effect.loop || effect.pausedAt >= 0) return false;
  // Time spent in finished pauses does not count. With a length of 0.5, a start at 10 and a pause
  // from 10.2 to 12.2, the effect has played 0.4 at 12.4 and goes on; at 12.6 it has played 0.6
  // and is over.
  return now() - effect.started - effect.pausedSeconds >= effectSeconds_;
}

void RecordingAudioBackend::forgetEnded() {
  std::erase_if(effects_, [this](const auto& entry) { return hasEnded(entry.second); });
}

void RecordingAudioBackend::preloadEffect(const std::string& file) {
  record(makeCall(AudioCall::Kind::Effect, AudioCall::Op::Preload, file));
}

void RecordingAudioBackend::unloadEffect(const std::string& file) {
  record(makeCall(AudioCall::Kind::Effect, AudioCall::Op::Unload, file));
  // Drops the file's effects whether they are playing, paused or looping, as the backend contract
  // asks.
  std::erase_if(effects_, [&file](const auto& entry) { return entry.second.file == file; });
}

void RecordingAudioBackend::playEffect(EffectId id, const std::string& file, bool loop, const EffectParams& params) {
  AudioCall call = makeCall(AudioCall::Kind::Effect, AudioCall::Op::Play, file);
  call.loop = loop;
  call.id = id;
  call.params = params;
  record(std::move(call));
  // The table grows only here, so this is where ended effects are cleared out. Answers do not
  // depend on it, as isEffectPlaying checks the end itself.
  forgetEnded();
  effects_[id] = Effect{file, loop, now()};
}

void RecordingAudioBackend::stopEffect(EffectId id) {
  AudioCall call = makeCall(AudioCall::Kind::Effect, AudioCall::Op::Stop);
  call.id = id;
  record(std::move(call));
  effects_.erase(id);
}

bool RecordingAudioBackend::isEffectPlaying(EffectId id) const {
  auto found = effects_.find(id);
  // An ended effect may still be in the table, since this const method cannot remove it, so being
  // found is not enough.
  return found != effects_.end() && found->second.pausedAt < 0 && !hasEnded(found->second);
}

void RecordingAudioBackend::pauseAllEffects() {
  record(makeCall(AudioCall::Kind::Effect, AudioCall::Op::PauseAll));
  // Must come before the loop: once pausedAt is set, an effect that had already ended would no
  // longer count as ended and would stay in the table.
  forgetEnded();
  // Effects that are already paused keep their first pause time. With pauses at 3 and 5 and a
  // resume at 6, the pause counts as 3 seconds; overwriting would make it 1.
  for (auto& [id, effect] : effects_)
    if (effect.pausedAt < 0) effect.pausedAt = now();
}

void RecordingAudioBackend::resumeAllEffects() {
  record(makeCall(AudioCall::Kind::Effect, AudioCall::Op::ResumeAll));
  // Effects started after the pause were never paused and are passed over. For the others the
  // finished pause is added up before pausedAt returns to its negative "not paused" value.
  for (auto& [id, effect] : effects_)
    if (effect.pausedAt >= 0) {
      effect.pausedSeconds += now() - effect.pausedAt;
      effect.pausedAt = -1;
    }
}

void RecordingAudioBackend::stopAllEffects() {
  record(makeCall(AudioCall::Kind::Effect, AudioCall::Op::StopAll));
  effects_.clear();
}

}  // namespace engine
