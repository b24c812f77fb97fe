#pragma once

#include "account/AccountBoardLayer.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

// The delete-account popup: the first press of its delete button warns, the
// second asks the account server to delete the signed-in player (when one is
// signed in; the reply is not read), then clears every value this device
// keeps, sets the highest unlocked level back to 1 and closes.
class DeleteAccountLayer : public AccountBoardLayer {
 public:
  static constexpr int BoardTag = 222;

  static DeleteAccountLayer* create() { return engine::create<DeleteAccountLayer>(); }
  bool init() override;

  // The delete button.
  void SignOutShow(engine::Node* sender);
  // The close and cancel buttons.
  void CloseCallBack(engine::Node* sender) override;
  // Asks the app to restart; no flow calls it.
  void BeginStartApp(float dt);

  int getDeletePresses() const { return deletePresses; }

 private:
  // Forgets the player on this device: the store emptied and the player's
  // data in memory read back from it, so that nothing deleted comes back.
  static void deleteLocalData();

  int deletePresses = 0;
  int playerId = 0;
};
