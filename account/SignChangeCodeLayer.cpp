/*
 * Sets up the shared form with four boxes and sends a password change once they are filled and the
 * new password is repeated correctly. The base class handles the wait and the error codes, then
 * calls onSuccess.
 */
#include "account/SignChangeCodeLayer.h"

#include "account/AccountRequest.h"
#include "engine/media/Sprite.h"

bool SignChangeCodeLayer::init() {
  // Boxes 0 to 3 hold the account, the current password, the new one and its repetition, with tags
  // 195 to 198.
  Family family{"SignLayer/Signin_Change.png",
                {0.8f, 0.1f, 2.5f, 0},
                {{{142, 277}, false}, {{142, 233}, true}, {{142, 185}, true}, {{142, 141}, true}},
                FirstTag,
                1.0f,
                false,
                {{-3, "SignLayer/Signin_Txt_2.png"}, {-2, "SignLayer/Signin_Txt_1.png"}},
                "SignLayer/ts_txt9.png"};
  if (!initFamily(std::move(family))) return false;
  if (!addButton("SignLayer/Signin_Change_Btn0.png", "SignLayer/Signin_Change_Btn1.png",
                 {boardSprite->getContentSize().width / 2, 70},
                 [this](engine::Node* sender) { ChangeCodeShow(sender); }))
    return false;
  finishBuild(false);
  return true;
}

void SignChangeCodeLayer::ChangeCodeShow(engine::Node*) {
  // The new password against its repetition; the current one is compared with nothing.
  if (!clickWithBoxesFilled() || !boxesAlike(2, 3)) return;
  AccountRequest request("resetPassword",
                         {{"account", boxText(0)}, {"password", boxText(1)}, {"newPassword", boxText(2)}});
  sendRequest(request);
}

void SignChangeCodeLayer::onSuccess(const AccountReply&) {
  // The tip would stay 2.6 s, but the null sender below selects the 1 s pause, so it leaves with
  // the board after about 1.3 s.
  TipShowOnBoard("SignLayer/Signin_Txt_8.png");
  CloseCallBack(nullptr);
}
