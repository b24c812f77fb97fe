/*
 * Builds a board with one text box through the family setup it shares with the other account
 * popups, then adds a single button. A press runs ForgotCodeShow, which sends the account name; a
 * successful answer comes back through onSuccess, which shows a tip and closes the board.
 */
#include "account/SignForgotCodeLayer.h"

#include "account/AccountRequest.h"
#include "engine/media/Sprite.h"

bool SignForgotCodeLayer::init() {
  // Every code but -2, -3 included, is a failed request here.
  Family family{"SignLayer/Signin_Forget.png",
                {0.7f, 0.12f, 2.5f, 0},
                {{{142, 208}, false}},
                FirstTag,
                1.0f,
                false,
                {{-2, "SignLayer/Signin_Txt_1.png"}},
                "SignLayer/Signin_Txt_4.png"};
  if (!initFamily(std::move(family))) return false;
  // The button is centred from boardSprite's width, so this has to follow a successful initFamily.
  if (!addButton("SignLayer/Signin_Register_Btn0.png", "SignLayer/Signin_Register_Btn1.png",
                 {boardSprite->getContentSize().width / 2, 110},
                 [this](engine::Node* sender) { ForgotCodeShow(sender); }))
    return false;
  finishBuild(false);
  return true;
}

void SignForgotCodeLayer::ForgotCodeShow(engine::Node*) {
  if (!clickWithBoxesFilled()) return;
  AccountRequest request("retrievePassword", {{"account", boxText(0)}, {"language", "0"}});
  sendRequest(request);
}

void SignForgotCodeLayer::onSuccess(const AccountReply&) {
  TipShowOnBoard("SignLayer/Signin_Txt_8.png");
  CloseCallBack(nullptr);
}
