#include "engine/core/Director.h"

#include <algorithm>
#include <utility>

#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"

namespace engine {

Director& Director::instance() {
  static Director director;
  return director;
}

void Director::setDesignResolutionSize(Size design, ResolutionPolicy) {
  designSize_ = design;
  if (running_) running_->setContentSize(design);
}

Vec2 Director::frameToDesign(Vec2 pixel) const {
  float sx = frameSize_.width > 0 ? designSize_.width / frameSize_.width : 1;
  float sy = frameSize_.height > 0 ? designSize_.height / frameSize_.height : 1;
  return {pixel.x * sx, designSize_.height - pixel.y * sy};
}

void Director::runWithScene(Scene* scene) {
  if (!scene) return;
  if (running_) {
    replaceScene(scene, 0);
    return;
  }
  running_ = scene;
  scene->onEnter();
}

void Director::replaceScene(Scene* scene, float fadeSeconds) {
  if (!scene) return;
  if (!running_) {
    runWithScene(scene);
    return;
  }
  // A scene asked for earlier in the frame and not yet entered is dropped
  // with its timers and actions; it never ran, so it has nothing to exit.
  if (requested_ && requested_.get() != scene) requested_->cleanup();
  requested_ = scene;
  requestedFade_ = fadeSeconds;
  if (!deferRequests_) applyRequestedScenes();
}

void Director::applyRequestedScenes() {
  const bool deferring = std::exchange(deferRequests_, true);
  for (;;) {
    // An entering scene may ask for another at once.
    while (requested_) {
      RefPtr<Scene> next = std::move(requested_);
      requested_ = nullptr;
      beginReplacement(next.get(), requestedFade_);
    }
    if (!outgoing_ || fadeDuration_ > 0) break;
    finishTransition();  // its exit hook may ask for another scene
  }
  deferRequests_ = deferring;
}

void Director::beginReplacement(Scene* scene, float fadeSeconds) {
  if (outgoing_) {
    // During a fade the new scene replaces the pending one; the fade goes on.
    RefPtr<Scene> pending = running_;
    running_ = scene;
    retire(pending);
  } else {
    events_.cancelCurrentTouch();
    outgoing_ = running_;
    running_ = scene;
    fadeDuration_ = std::max(0.0f, fadeSeconds);
    fadeElapsed_ = 0;
  }
  scene->onEnter();
}

std::uint8_t Director::transitionDarkness() const {
  if (!outgoing_ || fadeDuration_ <= 0) return 0;
  float progress = std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
  float darkness = progress < 0.5f ? progress * 2 : (1 - progress) * 2;
  return static_cast<std::uint8_t>(darkness * 255);
}

void Director::stepTransition(float dt) {
  if (!outgoing_) return;
  fadeElapsed_ += dt;
  if (fadeElapsed_ + 1e-6f >= fadeDuration_) finishTransition();
}

void Director::finishTransition() {
  RefPtr<Scene> old = std::move(outgoing_);
  outgoing_ = nullptr;
  retire(old);
}

void Director::retire(RefPtr<Scene> scene) {
  scene->exitAndCleanup();
  // A callback of this very scene may be running: let go at the end of the frame.
  scene->retain();
  scene->autorelease();
}

void Director::setServicePump(const std::string& name, std::function<void()> pump) {
  for (auto& [key, existing] : pumps_)
    if (key == name) {
      existing = std::move(pump);
      return;
    }
  pumps_.emplace_back(name, std::move(pump));
}

void Director::removeServicePump(const std::string& name) {
  std::erase_if(pumps_, [&](const auto& entry) { return entry.first == name; });
}

void Director::mainLoop(float dt) {
  if (!animating_) return;
  ++frame_;
  totalTime_ += dt;
  scheduler_.setCurrentFrame(frame_);
  actions_.setCurrentFrame(frame_);

  deferRequests_ = true;
  events_.deliverQueued(running_.get(), isInTransition());
  for (std::size_t i = 0; i < pumps_.size(); ++i) {
    auto pump = pumps_[i].second;
    pump();
  }
  actions_.update(dt, frame_);
  scheduler_.update(dt, frame_);
  // A fade that was running takes this frame's time; one asked for in this
  // frame starts counting in the next.
  const bool fading = isInTransition();
  applyRequestedScenes();
  if (fading) stepTransition(dt);
  applyRequestedScenes();
  deferRequests_ = false;
  ReleasePool::instance().drain();
  if (renderer_) drawScene(*renderer_);
}

void Director::drawScene(Renderer& renderer) {
  renderer.beginFrame(designSize_);
  Scene* shown = running_.get();
  if (outgoing_ && fadeDuration_ > 0 && fadeElapsed_ < fadeDuration_ / 2) shown = outgoing_.get();
  if (shown) shown->visit(renderer, DrawState{});
  if (std::uint8_t dark = transitionDarkness())
    renderer.fillRect(AffineTransform::identity(), designSize_, Color4B{0, 0, 0, dark}, BlendMode::Normal);
  renderer.endFrame();
}

void Director::reset() {
  deferRequests_ = false;
  if (requested_) {
    requested_->cleanup();
    requested_ = nullptr;
  }
  if (outgoing_) finishTransition();
  if (running_) {
    RefPtr<Scene> old = std::move(running_);
    running_ = nullptr;
    retire(old);
  }
  ReleasePool::instance().drain();
  actions_.clear();
  scheduler_.clear();
  events_.clear();
  animating_ = true;
  totalTime_ = 0;
  frame_ = 0;
  scheduler_.setCurrentFrame(0);
  actions_.setCurrentFrame(0);
}

}  // namespace engine
