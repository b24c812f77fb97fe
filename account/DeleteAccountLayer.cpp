#include "account/DeleteAccountLayer.h"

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
    deletePresses = 1;
    TipShowOnBoard("DeleteAccount/Delete_Txt_22.png");
    return;
  }
  TipRemoveItself(nullptr);
  GlobalData& data = GlobalData::instance();
  playerId = data.GetPlayerID();
  if (playerId >= 1) {
    AccountRequest request("deletePlayer", {{"playerid", playerId}});
    // Sent and forgotten: the device's data goes whatever the server answers.
    HttpHelper::RegisterHttpMsgEncryped(this, nullptr, AccountServerUrl, request.body(), engine::HttpMethod::Post);
    data.SetPlayerID(0);
  }
  deleteLocalData();

  engine::Node* board = getChildByTag(BoardTag);
  if (!board) return;
  board->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.3f, 0.6f), engine::CallFuncN::create([this](engine::Node* node) { RemoveItself(node); })));
}

void DeleteAccountLayer::deleteLocalData() {
  GlobalData& data = GlobalData::instance();
  // The sound switches are the device's, shown on the screen beneath: they keep their places.
  const bool music = data.GetBacakMusicFlagOfGame();
  const bool sound = data.GetSoundFlagOfGame();
  engine::KeyValueStore& store = engine::keyValueStore();
  store.clearAll();
  data.LoadPlayerData();
  if (data.GetBacakMusicFlagOfGame() != music) data.SetBackMusicFlag(music);
  if (data.GetSoundFlagOfGame() != sound) data.SetSoundFlagOfGame(sound);
  data.SetLevelOfCurrent(1);
  store.flush();
}

void DeleteAccountLayer::CloseCallBack(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  shrinkBoardAway(0);
}

void DeleteAccountLayer::BeginStartApp(float) { PlatformBridge::RestartApp(); }
