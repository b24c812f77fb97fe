/*
 * Builds a board with three text boxes and one button. A press checks the boxes and sends the
 * registration; a successful answer stores the new player, closes the board and starts the upload.
 */
#include "account/SignRegisterLayer.h"

#include "account/AccountRequest.h"
#include "app/GlobalData.h"
#include "engine/media/Sprite.h"

bool SignRegisterLayer::init() {
  Family family{"SignLayer/Signin_Register.png",
                {0.7f, 0.12f, 2.5f, 0},
                {{{142, 270}, false}, {{142, 212}, true}, {{142, 154}, true}},
                FirstTag,
                0.8f,
                false,
                {{-3, "SignLayer/ts_txt10.png"}},
                "SignLayer/ts_txt9.png"};
  if (!initFamily(std::move(family))) return false;
  if (!addButton("SignLayer/Signin_Board_Btn2.png", "SignLayer/Signin_Board_Btn3.png",
                 {boardSprite->getContentSize().width / 2, 70},
                 [this](engine::Node* sender) { RegisterCodeShow(sender); }))
    return false;
  finishBuild(false);
  return true;
}

void SignRegisterLayer::RegisterCodeShow(engine::Node*) {
  // Boxes 1 and 2 hold the two typings of the password and are compared once the boxes are known
  // to be filled. Box 1 alone is sent.
  if (!clickWithBoxesFilled() || !boxesAlike(1, 2)) return;
  AccountRequest request("register", {{"account", boxText(0)}, {"password", boxText(1)}, {"language", "0"}});
  sendRequest(request);
}

void SignRegisterLayer::onSuccess(const AccountReply& reply) {
  if (!storeAnsweredPlayer(reply)) return;
  TipShowOnBoard("SignLayer/Signin_Txt_8.png");
  CloseCallBack(nullptr);
  // Passes 1 to upload, where the sign-in popup passes 0 to download.
  GlobalData::instance().UpdatePlayerIdData(1);
}
