#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/media/armature/ArmatureData.h"

namespace engine {

class Armature;

enum class MovementEventType {
  Start,         // the first frame of a movement that was played
  Complete,      // a movement that does not loop has reached its end
  LoopComplete,  // a looping movement has ended one cycle and starts the next
};

// Told about movement events with the armature, the event and the movement's name.
using MovementEventCallback =
    std::function<void(Armature* armature, MovementEventType type, const std::string& movementName)>;

// Plays the movements of one armature on the virtual clock. A movement runs
// with the duration, loop flag and blend time of its file. Nothing is reported
// in the frame a movement is played: its start comes with the next frame, and a
// movement of duration d played at time t completes (or ends a cycle) at t + d,
// t + 2d, ... A completed movement stays current and shows its last pose.
class ArmatureAnimation {
 public:
  // The most loop cycles one frame reports; a frame longer than that many
  // cycles drops the rest, so a loop far shorter than a frame cannot stall it.
  static constexpr int kMostLoopsPerFrame = 8;

  ArmatureAnimation(Armature& armature, std::shared_ptr<const ArmatureData> data);

  // False, and nothing changes, when the file has no such movement.
  bool play(std::string_view movementName);
  bool playByIndex(int index);
  // Holds the current pose for good: no more time or events until a movement is played.
  void stop();
  void pause();
  void resume();

  // A movement runs: played, not complete, not stopped and not paused.
  bool isPlaying() const { return current_ && !complete_ && !stopped_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isComplete() const { return complete_; }
  // The movement played last, also after it has completed; "" before any.
  const std::string& getCurrentMovementName() const;
  // Its position in the file, or -1.
  int getCurrentMovementIndex() const { return currentIndex_; }
  const MovementData* getCurrentMovement() const { return current_; }
  // Seconds into the current cycle.
  float getElapsed() const { return static_cast<float>(elapsed_); }
  std::size_t getMovementCount() const { return data_->movements.size(); }

  void setMovementEventCallback(MovementEventCallback callback) { callback_ = std::move(callback); }

  // Advances by one frame's time and reports what happened. The armature calls it.
  void update(float dt);

 private:
  void start(int index);
  // Reports an event; false when the callback played, stopped or removed something
  // that ends this update.
  bool report(MovementEventType type);

  Armature& armature_;
  std::shared_ptr<const ArmatureData> data_;
  MovementEventCallback callback_;
  const MovementData* current_ = nullptr;
  int currentIndex_ = -1;
  double elapsed_ = 0;
  bool startPending_ = false;
  bool complete_ = false;
  bool stopped_ = false;
  bool paused_ = false;
  std::uint64_t playedInFrame_ = 0;
  // Grows with every play and stop, so an update notices a callback that changed the movement.
  std::uint64_t generation_ = 0;
};

}  // namespace engine
