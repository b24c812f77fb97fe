/*
 * Builds the sign-in board from two text boxes and five buttons and routes the presses to member
 * handlers. Three handlers lay another popup over this one, one shows a tip and one sends the
 * login. A successful answer stores the player, sets signInDone and starts the progress download.
 * RemoveItself reads signInDone later, when the popup goes, to decide whether the title is told.
 */
#include "account/SignInLayer.h"

#include "account/AccountButtonOwner.h"
#include "account/AccountRequest.h"
#include "account/SignChangeCodeLayer.h"
#include "account/SignForgotCodeLayer.h"
#include "account/SignRegisterLayer.h"
#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"

namespace {

void clickSound() { MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3"); }

}  // namespace

bool SignInLayer::init() {
  Family family{"SignLayer/Signin_Board.png",
                {0.7f, 0.12f, 4.5f, 40},
                {{{142, 257}, false}, {{142, 190}, true}},
                AccountTag,
                1.2f,
                true,
                {{-3, "SignLayer/Signin_Txt_2.png"}, {-2, "SignLayer/Signin_Txt_1.png"}},
                "SignLayer/ts_txt9.png"};
  if (!initFamily(std::move(family))) return false;
  signInDone = 0;

  // Wraps a member function as the callback addButton takes. It captures this, so the callback
  // must not run after the layer is gone.
  auto bind = [this](void (SignInLayer::*handler)(engine::Node*)) {
    return [this, handler](engine::Node* sender) { (this->*handler)(sender); };
  };
  // The chain stops at the first button that cannot be made, so finishBuild runs on a complete
  // board or not at all.
  if (!addButton("SignLayer/Signin_tip1.png", "SignLayer/Signin_tip1.png", {50, 300}, bind(&SignInLayer::TipItemShow)) ||
      !addButton("SignLayer/Signin_Board_Btn2.png", "SignLayer/Signin_Board_Btn3.png", {140, 110},
                 bind(&SignInLayer::RegisterCodeShow)) ||
      !addButton("SignLayer/Signin_Board_Btn0.png", "SignLayer/Signin_Board_Btn1.png", {310, 110},
                 bind(&SignInLayer::SignInCodeShow)) ||
      !addButton("SignLayer/Forgot_Password.png", "SignLayer/Forgot_Password.png", {140, 62},
                 bind(&SignInLayer::ForgotCodeShow)) ||
      !addButton("SignLayer/Change_Password.png", "SignLayer/Change_Password.png", {310, 62},
                 bind(&SignInLayer::ChangeCodeShow)))
    return false;
  finishBuild(true);
  return true;
}

void SignInLayer::TipItemShow(engine::Node*) {
  clickSound();
  TipShowOnBoard("SignLayer/Signin_Txt_0.png");
}

template <class Popup>
void SignInLayer::openOnTop() {
  clickSound();
  Popup* popup = Popup::create();
  // When create() gives null, the sign-in board simply stays as it was.
  if (!popup) return;
  popup->setPosition(0, 0);
  addChild(popup, 3, PopupTag);
}

void SignInLayer::RegisterCodeShow(engine::Node*) { openOnTop<SignRegisterLayer>(); }
void SignInLayer::ForgotCodeShow(engine::Node*) { openOnTop<SignForgotCodeLayer>(); }
void SignInLayer::ChangeCodeShow(engine::Node*) { openOnTop<SignChangeCodeLayer>(); }

void SignInLayer::SignInCodeShow(engine::Node*) {
  if (!clickWithBoxesFilled()) return;
  AccountRequest request("login", {{"account", boxText(0)}, {"password", boxText(1)}});
  sendRequest(request);
}

void SignInLayer::onSuccess(const AccountReply& reply) {
  // If no player could be stored, signInDone stays 0: the board remains open, the title is not
  // called and no download starts.
  if (!storeAnsweredPlayer(reply)) return;
  TipShowOnBoard("SignLayer/Signin_Txt_6.png");
  CloseCallBack(nullptr);
  // RemoveItself tests this flag, so it has to be 1 by the time the closing board gets there.
  signInDone = 1;
  GlobalData::instance().UpdatePlayerIdData(0);
}

void SignInLayer::RemoveItself(engine::Node* node) {
  // Keeps this layer alive to the end of the method, since the removals below may drop the last
  // other reference while members are still used.
  engine::RefPtr<engine::Node> keepAlive(this);
  SingleRemoveItself(node);
  // This has to come before removeFromParent, after which getParent() no longer gives the title. A
  // parent of another type fails the cast and is skipped.
  if (signInDone == 1)
    if (auto* owner = dynamic_cast<AccountButtonOwner*>(getParent())) owner->ChenJiuCallFor(nullptr);
  removeFromParent();
}
