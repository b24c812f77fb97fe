#pragma once

namespace engine {

// The application object the host starts: the game derives from it.
class Application {
 public:
  virtual ~Application();

  // Once, when the drawing surface exists. Sets up and runs the first scene.
  virtual bool launch() = 0;
  // Each time the app leaves the foreground.
  virtual void enterBackground() = 0;
  // Each time the app returns from the background; the resume that comes
  // with the start does not call it.
  virtual void enterForeground() = 0;

  // The one application of the process, or null.
  static Application* instance();

 protected:
  Application();
};

// How the host reports the app's life cycle. A host may report the resume
// that comes with the start (before any pause): it does not reach the game,
// whose frame loop is running already. Every pause reaches the background
// hook and every resume after a pause the foreground hook, which restarts the
// frame loop that the background hook stopped.
class ApplicationLifecycle {
 public:
  explicit ApplicationLifecycle(Application& application) : application_(application) {}

  bool launch();
  void pause();
  void resume();
  bool isPaused() const { return paused_; }

 private:
  Application& application_;
  bool launched_ = false;
  bool paused_ = false;
};

}  // namespace engine
