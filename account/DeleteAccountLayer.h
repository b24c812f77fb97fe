#pragma once

#include "account/AccountBoardLayer.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

// The delete-account popup: the first press of its delete button warns, the
// second clears every value this device keeps, sets the highest unlocked level
// back to 1 and closes. With a player signed in, the second press first asks
// the account server to delete the player, and the device follows only once
// the server has confirmed: a failure is shown and the device keeps the
// account, so that the player can try again.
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

  // The reply to the deletion request.
  void DeleteResult(engine::HttpClient* client, const engine::HttpResponse* response);

  int getDeletePresses() const { return deletePresses; }
  bool isWaitingForServer() const { return waitingForServer; }

 private:
  // Forgets the player on this device, then closes the popup if it is still open.
  void deleteOnDevice();

  int deletePresses = 0;
  int playerId = 0;
  bool waitingForServer = false;
};
