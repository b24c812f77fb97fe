/*
 * Runs the typed-input popups from building the form to handling the server's reply. A derived
 * init calls initFamily, adds its buttons and then calls finishBuild. A button checks the boxes
 * and calls sendRequest, which puts up the spinner; GetRewardResult takes it down and either calls
 * onSuccess or shows a message. Fields, box pictures and spinner are children of the board, so
 * forget drops the pointers to them when the board goes.
 */
#include "account/SignFamilyLayer.h"

#include "account/AccountReply.h"
#include "account/AccountRequest.h"
#include "app/AccountServer.h"
#include "app/GlobalData.h"
#include "app/HttpHelper.h"
#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/media/Sprite.h"
#include "meta/EntryGameLayer.h"

namespace {

constexpr const char* kBoxPicture = "SignLayer/information_box.png";
constexpr const char* kSpinnerPicture = "SignLayer/iap_loading.png";
constexpr const char* kFontName = "Helvetica";
constexpr float kFontSize = 18;
constexpr std::uint8_t kPressedBoxOpacity = 180;
constexpr int kBoxZ = 1;
// Same level as the button menu, below the message pictures at 3.
constexpr int kSpinnerZ = 2;

const std::string kNoText;

}  // namespace

bool SignFamilyLayer::initFamily(Family family) {
  // The boxes are stored before AddCodeNumberInput reads them. The pictures in codeMessages_ and
  // otherCodes_ are only views, so their text must outlive the popup; string literals do.
  boxes_ = std::move(family.boxes);
  firstTag_ = family.firstTag;
  successPause_ = family.successPause;
  attachRemovesTip_ = family.attachRemovesTip;
  codeMessages_ = std::move(family.codeMessages);
  otherCodes_ = family.otherCodes;
  if (!initBoard(family.boardPicture, family.tip)) return false;
  AddCodeNumberInput();
  // AddCodeNumberInput returns nothing, so a count below the number of boxes is how a build that
  // stopped early is noticed.
  return static_cast<int>(inputFields.size()) == static_cast<int>(boxes_.size());
}

void SignFamilyLayer::finishBuild(bool touchRemovesTip) {
  if (touchRemovesTip)
    holdEveryTouch([this] { TipRemoveItself(nullptr); });
  else
    holdEveryTouch();
  MusicPlayManager::instance().PlaySoundEffect("Music/BoardSlide.mp3");
}

// ---- input boxes

void SignFamilyLayer::AddCodeNumberInput() {
  for (int index = 0; index < static_cast<int>(boxes_.size()); ++index) {
    engine::Sprite* box = engine::Sprite::create(kBoxPicture);
    if (!box) return;
    box->setAnchorPoint({0, 0.5f});
    box->setPosition(boxes_[index].position);
    boardSprite->addChild(box, kBoxZ);
    AddCodeNumberInputListener(index, box);
  }
}

void SignFamilyLayer::AddCodeNumberInputListener(int index, engine::Sprite* box) {
  if (index < 0 || index >= static_cast<int>(boxes_.size()) || !box) return;
  engine::TextField* field = engine::TextField::create("", kFontName, kFontSize);
  if (!field) return;

  engine::TouchHandlers handlers;
  handlers.began = [box](engine::Touch& touch) {
    // Converted to the box's own space, so the test holds wherever the board stands and at
    // whatever scale. A touch outside is refused and stays available to other listeners.
    const engine::Vec2 local = box->convertToNodeSpace(touch.getLocation());
    const engine::Size size = box->getContentSize();
    if (!engine::Rect(0, 0, size.width, size.height).containsPoint(local)) return false;
    // Stays dimmed for the popup's life: nothing sets it back.
    box->setOpacity(kPressedBoxOpacity);
    return true;
  };
  // Wherever the finger is lifted.
  handlers.ended = [field](engine::Touch&) { field->attachWithIME(); };
  box->addTouchListener(std::move(handlers), true);

  field->setAnchorPoint({0, 0.5f});
  field->setPosition(boxes_[index].position);
  field->setCursorEnabled(true);
  field->setCursorChar("|");
  field->setColor(engine::Color3B::black());
  field->setSecureTextEntry(boxes_[index].masked);
  field->setDelegate(this);
  // Consecutive tags let fieldOf turn a field back into its index: with a first tag of 195, tag
  // 197 is box 2.
  boardSprite->addChild(field, kBoxZ, firstTag_ + index);

  // Grows both lists together, so that one index finds the field and its picture; slots not yet
  // filled hold null.
  if (static_cast<int>(inputFields.size()) <= index) {
    inputFields.resize(index + 1, nullptr);
    boxSprites_.resize(index + 1, nullptr);
  }
  inputFields[index] = field;
  boxSprites_[index] = box;
}

engine::TextField* SignFamilyLayer::getInputField(int index) const {
  return index >= 0 && index < static_cast<int>(inputFields.size()) ? inputFields[index] : nullptr;
}

engine::Sprite* SignFamilyLayer::getInputBox(int index) const {
  return index >= 0 && index < static_cast<int>(boxSprites_.size()) ? boxSprites_[index] : nullptr;
}

// Returns a reference to the field's own string, or to kNoText when there is no field, so it is
// valid only while that field lives and its text is unchanged.
const std::string& SignFamilyLayer::boxText(int index) const {
  engine::TextField* field = getInputField(index);
  return field ? field->getString() : kNoText;
}

// The board check is needed because forget empties inputFields: with no boxes left the loop would
// find nothing empty and return true. The first empty box ends the check, so one message is shown
// at most.
bool SignFamilyLayer::clickWithBoxesFilled() {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  // Gone with the board: nothing left to send.
  if (!boardSprite) return false;
  for (int index = 0; index < getInputFieldCount(); ++index) {
    if (boxText(index).empty()) {
      TipShowOnBoard("SignLayer/Signin_Txt_3.png");
      return false;
    }
  }
  return true;
}

bool SignFamilyLayer::boxesAlike(int a, int b) {
  if (boxText(a) == boxText(b)) return true;
  TipShowOnBoard("SignLayer/Signin_Txt_5.png");
  return false;
}

engine::TextField* SignFamilyLayer::fieldOf(engine::TextField* field) const {
  // Found by the box's tag, as each box's field carries it.
  return field ? getInputField(field->getTag() - firstTag_) : nullptr;
}

// ---- the keyboard rule

bool SignFamilyLayer::textFieldWillAttach(engine::TextField*) {
  if (attachRemovesTip_) TipRemoveItself(nullptr);
  return true;
}

// Typing the 35th byte measures the 34 before it, so the keyboard may still go. Return then
// measures 35 and is refused. Deleting does not update the length; the next insertion does.
bool SignFamilyLayer::textFieldWillDetach(engine::TextField*) { return lastInputLength <= KeyboardReleaseBytes; }

bool SignFamilyLayer::textFieldWillInsert(engine::TextField* field, std::string_view) {
  // The text before this insertion; Return's line break comes here too, so
  // Return measures the box's whole text before it asks to let the keyboard go.
  if (engine::TextField* box = fieldOf(field)) lastInputLength = box->getString().size();
  return true;
}

bool SignFamilyLayer::textFieldWillDelete(engine::TextField*, std::string_view) { return true; }

// ---- the request and its reply

void SignFamilyLayer::sendRequest(const AccountRequest& request) {
  HttpHelper::RegisterHttpMsgEncryped(this, &SignFamilyLayer::GetRewardResult, AccountServerUrl, request.body(),
                                      engine::HttpMethod::Post);
  showSpinner();
}

void SignFamilyLayer::showSpinner() {
  // Removes a spinner still on show, so that loadingSprite keeps track of the only one.
  removeSpinner();
  if (!boardSprite) return;
  loadingSprite = engine::Sprite::create(kSpinnerPicture);
  if (!loadingSprite) return;
  loadingSprite->setScale(0.5f);
  loadingSprite->setPosition(boardCentre());
  boardSprite->addChild(loadingSprite, kSpinnerZ);
  // 270 degrees a second makes a full turn in about 1.33 s.
  loadingSprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 270)));
  // Above the buttons and boxes: while it turns, nothing on the screen takes a touch.
  engine::TouchHandlers handlers;
  handlers.began = [](engine::Touch&) { return true; };
  loadingSprite->addTouchListener(std::move(handlers), true);
}

void SignFamilyLayer::removeSpinner() { SingleRemoveItself(loadingSprite); }

void SignFamilyLayer::GetRewardResult(engine::HttpClient*, const engine::HttpResponse* response) {
  // The sender keeps the popup alive until its reply comes; one that comes
  // after the popup has gone finds nothing to show and changes nothing.
  if (!boardSprite || !isRunning()) return;
  // Comes before the reply is read, so the buttons work again whatever the outcome, including a
  // reply without text, which shows no message.
  removeSpinner();
  const AccountReply reply = AccountReply::read(response);
  switch (reply.kind) {
    case AccountReply::Kind::None:
      return;
    case AccountReply::Kind::Unusable:
      TipShowOnBoard("SignLayer/ts_txt12.png");
      return;
    case AccountReply::Kind::Answer:
      break;
  }
  if (reply.ec == 0) {
    onSuccess(reply);
    return;
  }
  // Starts from the general message, which stays unless a listed code matches. In the password
  // change -3 picks its own picture, while -7 or an unreadable code keeps the general one.
  std::string_view message = otherCodes_;
  for (const CodeMessage& code : codeMessages_)
    if (code.ec == reply.ec) message = code.picture;
  TipShowOnBoard(message);
}

bool SignFamilyLayer::storeAnsweredPlayer(const AccountReply& reply) {
  // A reply such as {"ec":0} counts as a success but names no player, so it is stopped here,
  // before the optional is read.
  if (!reply.playerId || *reply.playerId < 1) {
    TipShowOnBoard("SignLayer/ts_txt9.png");
    return false;
  }
  GlobalData::instance().SetPlayerID(*reply.playerId);
  return true;
}

// ---- closing

void SignFamilyLayer::CloseCallBack(engine::Node* sender) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  // A refusal keeps the keyboard on its box but does not stop the closing;
  // the field lets it go when it leaves the screen.
  for (engine::TextField* field : inputFields)
    if (field) field->detachWithIME();
  // A button passes itself as sender and closes at once; null means a success, whose message needs
  // the pause to be seen.
  shrinkBoardAway(sender ? 0 : successPause_);
}

// Compares before calling the base version, which sets boardSprite to null and would make the
// first test fail.
void SignFamilyLayer::forget(engine::Node* removed) {
  if (removed && removed == boardSprite) {
    inputFields.clear();
    boxSprites_.clear();
    loadingSprite = nullptr;
  } else if (removed && removed == loadingSprite) {
    loadingSprite = nullptr;
  }
  AccountBoardLayer::forget(removed);
}

void SignFamilyLayer::returnToTitle() {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  // Set before the title scene is created, and kept even when no scene comes back and the current
  // screen stays.
  GlobalData::instance().setWindowType(0);
  if (engine::Scene* title = EntryGameLayer::scene()) engine::Director::instance().replaceScene(title, 0.3f);
}
