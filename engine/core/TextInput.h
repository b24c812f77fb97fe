#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Something that can hold the keyboard (a text field).
class TextInputClient {
 public:
  virtual ~TextInputClient() = default;
  // Asked before it takes the keyboard, and before it gives it up; false refuses.
  virtual bool willAttachKeyboard() = 0;
  virtual bool willDetachKeyboard() = 0;
  // It took, or lost, the keyboard.
  virtual void keyboardAttached() {}
  virtual void keyboardDetached() {}
  // Typed text ("\n" for the Return key), and the delete-backward key.
  virtual void insertText(std::string_view text) = 0;
  virtual void deleteBackward() = 0;
};

// The route of the keyboard: at most one client holds it and receives what the
// host types. The host (the desktop window, the headless driver, a test) queues
// text, delete-backward and Return; they reach the holder at the next frame,
// after the touches of that frame, in the order they were queued.
class TextInput {
 public:
  static TextInput& instance();

  // Gives the keyboard to a client. The present holder is asked to give it up
  // first, then the client whether it takes it; a refusal of either changes
  // nothing. True when the client holds the keyboard afterwards.
  bool attach(TextInputClient* client);
  // Takes the keyboard from its holder when the holder agrees. True when the
  // client no longer holds it.
  bool detach(TextInputClient* client);
  // Takes the keyboard away without asking (the client leaves the screen or goes away).
  void forceDetach(TextInputClient* client);
  TextInputClient* holder() const { return holder_; }
  bool isKeyboardShown() const { return holder_ != nullptr; }
  // Told whenever the keyboard shows or hides, so that a host can open its text entry.
  void setKeyboardObserver(std::function<void(bool shown)> observer) { observer_ = std::move(observer); }

  // ---- from the host
  void queueText(std::string text);
  void queueDeleteBackward();
  // The Return key: the text "\n".
  void queueReturn() { queueText("\n"); }
  // Hands what was queued to the holder; without a holder it is dropped.
  void deliverQueued();
  bool hasQueuedInput() const { return !queue_.empty(); }

  // Forgets the holder and the queue (tests, shutdown).
  void reset();

 private:
  TextInput() = default;
  struct Key {
    bool deleteBackward;
    std::string text;
  };
  void setHolder(TextInputClient* client);
  void queue(Key key);

  TextInputClient* holder_ = nullptr;
  std::vector<Key> queue_;
  std::function<void(bool)> observer_;
};

}  // namespace engine
