/*
 * Deletes the account in two presses, the first only warning and the second acting. Without a
 * player id of at least 1, the second press goes straight to deleteOnDevice; otherwise it sends a
 * request, and DeleteResult calls deleteOnDevice after a confirmation. waitingForServer spans that
 * exchange, and playerId remembers whom it was about.
 */
#include "account/DeleteAccountLayer.h"

#include "account/AccountReply.h"
#include "account/AccountRequest.h"
#include "app/AccountServer.h"
#include "app/GlobalData.h"
#include "app/HttpHelper.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/platform/KeyValueStore.h"

bool DeleteAccountLayer::init() {
  // The tag lets deleteOnDevice find the board again among the popup's children.
  if (!initBoard("DeleteAccount/DeleteAccount_Boad.png", {0.5f, 0.12f, 4.0f, 30}, BoardTag)) return false;
  const float middle = boardSprite->getContentSize().width / 2;
  deletePresses = 0;
  if (!addButton("DeleteAccount/Delete_Btn0.png", "DeleteAccount/Delete_Btn0.png", {middle - 85, 100},
                 [this](engine::Node* sender) { SignOutShow(sender); }) ||
      !addButton("DeleteAccount/DeleteCancel_Btn0.png", "DeleteAccount/DeleteCancel_Btn1.png", {middle + 85, 100},
                 [this](engine::Node* sender) { CloseCallBack(sender); }))
    return false;
  holdEveryTouch();
  MusicPlayManager::instance().PlaySoundEffect("Music/BoardSlide.mp3");
  return true;
}

void DeleteAccountLayer::SignOutShow(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  if (deletePresses == 0) {
    // Stays 1 until init runs again, so a retry after a failure sends at once, without a second
    // warning.
    deletePresses = 1;
    TipShowOnBoard("DeleteAccount/Delete_Txt_22.png");
    return;
  }
  // One request at a time: its reply decides.
  if (waitingForServer) return;
  TipRemoveItself(nullptr);
  playerId = GlobalData::instance().GetPlayerID();
  if (playerId < 1) {
    deleteOnDevice();
    return;
  }
  AccountRequest request("deletePlayer", {{"playerid", playerId}});
  // Set before the call, so that a reply delivered from within it could not have its reset
  // overwritten.
  waitingForServer = true;
  HttpHelper::RegisterHttpMsgEncryped(this, &DeleteAccountLayer::DeleteResult, AccountServerUrl, request.body(),
                                      engine::HttpMethod::Post);
}

void DeleteAccountLayer::DeleteResult(engine::HttpClient*, const engine::HttpResponse* response) {
  waitingForServer = false;
  AccountReply reply = AccountReply::read(response);
  if (reply.kind == AccountReply::Kind::Answer && reply.ec == 0) {
    // Gone on the server: the device follows even when the popup was closed
    // meanwhile, unless another account has been signed in on it since.
    if (GlobalData::instance().GetPlayerID() == playerId) deleteOnDevice();
    return;
  }
  // No reply, unusable text and any code other than 0 all end here. The message needs a popup
  // still on screen with its board.
  if (isRunning() && boardSprite) TipShowOnBoard("SignLayer/ts_txt9.png");
}

void DeleteAccountLayer::deleteOnDevice() {
  GlobalData& data = GlobalData::instance();
  if (data.GetPlayerID() != 0) data.SetPlayerID(0);
  engine::keyValueStore().clearAll();
  // The order matters: the data is reloaded only once the store is empty, the level is set after
  // the clear so that it is not lost with the rest, and the flush comes last to cover what these
  // steps stored.
  data.ReloadAfterClear();
  data.SetLevelOfCurrent(1);
  engine::keyValueStore().flush();

  // A popup closed while the request was out has no board to animate, but the device has been
  // cleared by then.
  engine::Node* board = isRunning() ? getChildByTag(BoardTag) : nullptr;
  if (!board) return;
  board->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.3f, 0.6f), engine::CallFuncN::create([this](engine::Node* node) { RemoveItself(node); })));
}

// Does not cancel a request already sent; its reply is still handled by DeleteResult.
void DeleteAccountLayer::CloseCallBack(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  shrinkBoardAway(0);
}

void DeleteAccountLayer::BeginStartApp(float) { PlatformBridge::RestartApp(); }
