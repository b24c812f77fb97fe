/*
 * Drives an ApplicationLifecycle through launches, pauses and resumes with a recording application
 * behind it, then compares the hooks that reached the application with one expected list. The
 * order of the calls is the test itself, since what each pause or resume does depends on the state
 * left by the calls before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Director.h"

namespace {

class RecordingApplication : public engine::Application {
 public:
  bool launch() override {
    hooks.push_back("launch");
    return true;
  }
  void enterBackground() override { hooks.push_back("background"); }
  void enterForeground() override { hooks.push_back("foreground"); }
  std::vector<std::string> hooks;
};

TEST(ApplicationLifecycleTest, TheStartsOwnResumeStaysOutAndEveryReturnFromTheBackgroundComesIn) {
  RecordingApplication app;
  engine::ApplicationLifecycle lifecycle(app);
  lifecycle.pause();   // before the drawing surface: nothing to pause
  lifecycle.resume();
  EXPECT_TRUE(lifecycle.launch());
  EXPECT_TRUE(engine::Director::instance().hasOpenGLView());
  lifecycle.resume();  // the resume that comes with the start
  lifecycle.pause();
  lifecycle.pause();   // repeated reports count once
  lifecycle.resume();
  lifecycle.resume();
  lifecycle.pause();
  lifecycle.resume();
  // Still reports success, though the list below holds a single "launch".
  EXPECT_TRUE(lifecycle.launch());  // once only
  EXPECT_EQ(app.hooks,
            (std::vector<std::string>{"launch", "background", "foreground", "background", "foreground"}));
}

}  // namespace
