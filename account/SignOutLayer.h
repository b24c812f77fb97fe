#pragma once

#include "account/AccountBoardLayer.h"

namespace engine {
class Label;
}

// The sign-out popup: shows the stored player id; the first press of its
// sign-out button asks for a second, which forgets the player id on this
// device (nothing is sent, every other value stays) and closes the popup.
class SignOutLayer : public AccountBoardLayer {
 public:
  static SignOutLayer* create() { return engine::create<SignOutLayer>(); }
  bool init() override;

  void SignOutShow(engine::Node* sender);
  // With no button (after signing out) the board waits 1 s first.
  void CloseCallBack(engine::Node* sender) override;

  int getSignOutPresses() const { return signOutPresses; }
  engine::Label* getPlayerIdLabel() const { return playerIdLabel; }

 private:
  int signOutPresses = 0;
  engine::Label* playerIdLabel = nullptr;
};
