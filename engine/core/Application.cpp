/*
 * Keeps a pointer to the most recently constructed application and turns the host's launch, pause
 * and resume reports into its hooks, with two flags dropping repeats.
 */
#include "engine/core/Application.h"

#include "engine/core/Director.h"

namespace engine {
namespace {
Application* current = nullptr;
}  // namespace

Application::Application() { current = this; }

Application::~Application() {
  // A newer application may hold the slot by now.
  if (current == this) current = nullptr;
}

Application* Application::instance() { return current; }

bool ApplicationLifecycle::launch() {
  if (launched_) return true;
  launched_ = true;
  // Set first, so launch() already finds the view present.
  Director::instance().setOpenGLView(true);
  return application_.launch();
}

void ApplicationLifecycle::pause() {
  if (!launched_ || paused_) return;
  paused_ = true;
  application_.enterBackground();
}

void ApplicationLifecycle::resume() {
  // Not launched yet, or the start's own resume: nothing to return from.
  if (!launched_ || !paused_) return;
  paused_ = false;
  application_.enterForeground();
}

}  // namespace engine
