#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/media/audio/AudioBackend.h"

namespace engine {

// One request as the recorder saw it.
struct AudioCall {
  enum class Kind { Music, Effect };
  enum class Op { Preload, Play, Pause, Resume, Stop, Unload, PauseAll, ResumeAll, StopAll };

  Kind kind = Kind::Effect;
  Op op = Op::Play;
  std::string file;      // empty for calls that name no file
  bool loop = false;     // plays only
  EffectId id = 0;       // effect plays and stops
  bool release = false;  // music stops only
  EffectParams params;   // effect plays only
  double time = 0;       // seconds on the clock the recorder reads

  // "effect play Music/Lock.mp3 id=3", "music stop release", ...: for logs and test output.
  std::string describe() const;
};

// Keeps every request in order and answers with plausible state: a track plays
// from its start until it is stopped (paused in between), an effect until it is
// stopped or its length has passed on the clock (looping ones until stopped).
// Nothing is read from disk. The clock defaults to the director's virtual time.
class RecordingAudioBackend : public AudioBackend {
 public:
  static constexpr double kDefaultEffectSeconds = 0.5;

  explicit RecordingAudioBackend(double effectSeconds = kDefaultEffectSeconds, std::function<double()> clock = {});

  const std::vector<AudioCall>& calls() const { return calls_; }
  // The calls' descriptions, in order.
  std::vector<std::string> log() const;
  // Files of the effect plays, in order.
  std::vector<std::string> playedEffects() const;
  void clear() { calls_.clear(); }

  // The track that was played last and not stopped ("" when none).
  const std::string& currentMusic() const { return music_.file; }
  bool isMusicPaused() const { return music_.state == MusicState::Paused; }
  bool isMusicLooping() const { return music_.loop; }

  void preloadMusic(const std::string& file) override;
  void playMusic(const std::string& file, bool loop) override;
  void pauseMusic() override;
  void resumeMusic() override;
  void stopMusic(bool release) override;
  bool isMusicPlaying() const override;

  void preloadEffect(const std::string& file) override;
  void unloadEffect(const std::string& file) override;
  void playEffect(EffectId id, const std::string& file, bool loop, const EffectParams& params) override;
  void stopEffect(EffectId id) override;
  bool isEffectPlaying(EffectId id) const override;
  void pauseAllEffects() override;
  void resumeAllEffects() override;
  void stopAllEffects() override;

 private:
  enum class MusicState { Stopped, Playing, Paused };
  struct Music {
    std::string file;
    bool loop = false;
    MusicState state = MusicState::Stopped;
  };
  struct Effect {
    std::string file;
    bool loop;
    double started;
    double pausedSeconds = 0;  // time spent paused before the current pause
    double pausedAt = -1;      // when paused now, else negative
  };

  double now() const;
  bool hasEnded(const Effect& effect) const;
  // Drops effects that have run out, so the table stays small.
  void forgetEnded();
  void record(AudioCall call);

  double effectSeconds_;
  std::function<double()> clock_;
  std::vector<AudioCall> calls_;
  Music music_;
  std::map<EffectId, Effect> effects_;
};

}  // namespace engine
