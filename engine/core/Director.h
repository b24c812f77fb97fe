#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Geometry.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Renderer;
class Scene;

enum class ResolutionPolicy {
  // The whole design area is stretched to the frame, each axis on its own.
  ExactFit,
};

// Runs one scene at a time and writes the order of a frame:
// deliver queued input, run the service pumps (finished HTTP replies), step
// actions, fire timers, advance a scene change, free what was removed, draw.
class Director {
 public:
  static Director& instance();

  // ---- screen
  void setFrameSize(Size pixels) { frameSize_ = pixels; }
  Size getFrameSize() const { return frameSize_; }
  void setDesignResolutionSize(Size design, ResolutionPolicy policy);
  Size getDesignResolutionSize() const { return designSize_; }
  Size getVisibleSize() const { return designSize_; }
  Vec2 getVisibleOrigin() const { return {0, 0}; }
  Size getWinSize() const { return designSize_; }
  // A point of the frame (pixels, origin at the top left) in design points.
  Vec2 frameToDesign(Vec2 pixel) const;
  bool hasOpenGLView() const { return hasView_; }
  void setOpenGLView(bool present) { hasView_ = present; }

  // ---- time
  void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
  float getAnimationInterval() const { return animationInterval_; }
  // Stops and restarts the frame loop: while stopped no frame runs.
  void stopAnimation() { animating_ = false; }
  void startAnimation() { animating_ = true; }
  bool isAnimating() const { return animating_; }
  // Seconds of frames run so far (virtual time in headless mode).
  double getTotalTime() const { return totalTime_; }
  std::uint64_t getFrameCount() const { return frame_; }

  // ---- scenes
  void runWithScene(Scene* scene);
  // Fades through black over the given seconds. The new scene is entered when
  // the fade starts and runs during the fade; the old one runs until the fade
  // ends and then exits. Asked for during a frame, the fade starts at the end
  // of that frame (after the timers), so the rest of the frame still sees the
  // old scene as the running one; asked for between frames, it starts at once.
  // Asking again before the fade has ended replaces the pending scene.
  void replaceScene(Scene* scene, float fadeSeconds);
  // The scene that input and new popups go to (the incoming one during a fade).
  Scene* getRunningScene() const { return running_.get(); }
  bool isInTransition() const { return static_cast<bool>(outgoing_); }
  // 0..255: how dark the fade is now (0 outside a fade).
  std::uint8_t transitionDarkness() const;

  // ---- one frame
  void mainLoop(float dt);
  void drawScene(Renderer& renderer);
  void setRenderer(Renderer* renderer) { renderer_ = renderer; }

  // Work run once a frame after input, on the game thread (finished HTTP
  // replies). Named, so that installing it again replaces it; a reset keeps it.
  void setServicePump(const std::string& name, std::function<void()> pump);
  void removeServicePump(const std::string& name);

  Scheduler& getScheduler() { return scheduler_; }
  ActionManager& getActionManager() { return actions_; }
  EventDispatcher& getEventDispatcher() { return events_; }

  // Ends every scene and forgets all timers, actions and listeners (tests, shutdown).
  void reset();

 private:
  Director() = default;
  // Starts the fades asked for, or hands a running fade its new target; ends
  // fades without duration at once.
  void applyRequestedScenes();
  void beginReplacement(Scene* scene, float fadeSeconds);
  void stepTransition(float dt);
  // Exits a scene that is going away; its memory goes with the release pool.
  void retire(RefPtr<Scene> scene);
  void finishTransition();

  Size frameSize_{480, 800};
  Size designSize_{480, 800};
  bool hasView_ = false;
  float animationInterval_ = 1.0f / 60;
  bool animating_ = true;
  double totalTime_ = 0;
  std::uint64_t frame_ = 0;

  RefPtr<Scene> running_;
  RefPtr<Scene> outgoing_;
  RefPtr<Scene> requested_;  // asked for during this frame
  float requestedFade_ = 0;
  bool deferRequests_ = false;  // during a frame, and while requests are applied
  float fadeDuration_ = 0;
  float fadeElapsed_ = 0;

  Renderer* renderer_ = nullptr;
  std::vector<std::pair<std::string, std::function<void()>>> pumps_;
  Scheduler scheduler_;
  ActionManager actions_;
  EventDispatcher events_;
};

}  // namespace engine
