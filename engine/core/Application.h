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
  // Each time the app returns, except the first resume after the start.
  virtual void enterForeground() = 0;

  // The one application of the process, or null.
  static Application* instance();

 protected:
  Application();
};

// How the host reports the app's life cycle. The first resume after the start
// does not reach the game; the frame loop restarts on its own then.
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
  bool firstResumeSeen_ = false;
};

}  // namespace engine
