#pragma once

namespace engine {
class Node;
}

// The screen that holds the account button (the title screen). The sign-in
// popup is added to it, and once a sign-in has succeeded and the popup has
// closed, it presses that button again for the player (no sender), so that
// the screen opens the sign-out popup for the account now stored.
class AccountButtonOwner {
 public:
  virtual void ChenJiuCallFor(engine::Node* sender) = 0;

 protected:
  virtual ~AccountButtonOwner() = default;
};
