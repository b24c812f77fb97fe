/*
 * Shows the stored player id above a sign-out button that must be pressed twice. signOutPresses
 * carries the state between the presses: at 0 a press just shows a tip, at 1 it clears the id in
 * GlobalData and closes the board.
 */
#include "account/SignOutLayer.h"

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/Text64.h"
#include "engine/media/Label.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/MenuItem.h"

bool SignOutLayer::init() {
  if (!initBoard("SignLayer/Signout_Board.png", {0.7f, 0.12f, 2.5f, 0})) return false;
  const engine::Size board = boardSprite->getContentSize();

  playerIdLabel = engine::Label::create();
  if (!playerIdLabel) return false;
  // The text is made once here, so the label does not follow a later change of the id.
  playerIdLabel->setString(format64("%d", GlobalData::instance().GetPlayerID()).str());
  playerIdLabel->setScale(1.5f);
  playerIdLabel->setColor({126, 126, 126});
  playerIdLabel->setPosition(board.width / 2 + 40, board.height / 2 + 45);
  boardSprite->addChild(playerIdLabel);

  engine::MenuItemImage* signOut =
      addButton("SignLayer/Signout_Board_Btn0.png", "SignLayer/Signout_Board_Btn1.png", {board.width / 2, 100},
                [this](engine::Node* sender) { SignOutShow(sender); });
  if (!signOut) return false;
  signOut->setScale(1.1f);
  signOutPresses = 0;

  holdEveryTouch();
  MusicPlayManager::instance().PlaySoundEffect("Music/BoardSlide.mp3");
  return true;
}

void SignOutLayer::SignOutShow(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  if (signOutPresses == 0) {
    // The count stops at 1, so a further press goes on to the sign-out below, however much later
    // it comes.
    signOutPresses = 1;
    TipShowOnBoard("SignLayer/Signin_Txt_11.png");
    return;
  }
  TipRemoveItself(nullptr);
  // On this device only: the account and its progress stay on the server.
  GlobalData::instance().SetPlayerID(0);
  // The null sender selects the one-second wait in CloseCallBack.
  CloseCallBack(nullptr);
}

void SignOutLayer::CloseCallBack(engine::Node* sender) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  shrinkBoardAway(sender ? 0 : 1.0f);
}
