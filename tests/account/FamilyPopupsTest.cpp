// The registration, password-change and forgotten-password popups, each
// opened from the sign-in popup's buttons: their boards, the box rules, the
// request each sends and what each answer shows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "AccountFixture.h"
#include "account/SignChangeCodeLayer.h"
#include "account/SignFamilyLayer.h"
#include "account/SignForgotCodeLayer.h"
#include "account/SignInLayer.h"
#include "account/SignOutLayer.h"
#include "account/SignRegisterLayer.h"
#include "app/GlobalData.h"
#include "engine/core/TextInput.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/EntryGameLayer.h"

namespace account_test {
namespace {

using engine::Vec2;

// The clock is set to this before a request whose body is compared, so the bodies in subjects()
// can spell out the same number.
constexpr std::int64_t kTime = 1767225600;

// What the server gives back and the message picture then expected; an empty tip means that no
// message may show.
struct Answer {
  std::string body;  // "" with fails: the exchange failed
  std::string tip;
  bool fails = false;
};

// One popup of the family as a player meets it.
struct Subject {
  // Names the round in the failure trace, since every test runs all popups in one loop.
  std::string name;
  Vec2 openedBy;  // its button on the sign-in board
  std::string board;
  engine::Size boardSize;
  // Boxes, masked and texts run in parallel: entry k of each describes input box k.
  std::vector<Vec2> boxes;
  std::vector<bool> masked;
  Vec2 action;          // the button that sends, on its board
  std::string actionPicture;
  std::vector<std::string> texts;      // what the player types, box by box
  std::string body;                    // what that sends
  // Indexes into texts, not box tags: {1, 2} means the second and third boxes. Without a value the
  // popup has no repetition and the mismatch test skips it.
  std::optional<std::pair<int, int>> repeated;  // boxes that must match
  // The success message appears at startScale and has grown to full size after growSeconds.
  float startScale, growSeconds;
  // Counted from the reply, so it includes the message's growth: 0.8 + 0.31 gives 1.11 s for the
  // registration.
  float closeSeconds;  // from a success to the popup's removal
  std::vector<Answer> answers;  // besides the success
  std::string success;
};

// Answers that every popup must treat alike. A failed exchange and an empty body show no message,
// while text that is not JSON and JSON that is not an object both show the same picture.
const std::vector<Answer> kUnusable = {
    {"", "", true}, {"", ""}, {"Bad Gateway", "SignLayer/ts_txt12.png"}, {"[1,2]", "SignLayer/ts_txt12.png"}};

// Puts the shared unusable answers before the popup's own codes, so a new shared case is tried on
// all popups at once.
std::vector<Answer> with(std::vector<Answer> codes) {
  std::vector<Answer> all = kUnusable;
  all.insert(all.end(), codes.begin(), codes.end());
  return all;
}

// The typed quote and backslash are there to prove the escaping: old\pw typed must be sent as
// old\\pw. A repeated password is typed twice but sent once. A registration needs an ec of 0 and a
// player id of at least 1, so ec 0 with the id missing or 0 is listed among the failures; the
// other two popups succeed on an object without any ec.
std::vector<Subject> subjects() {
  return {
      {"registration",
       {140, 110},
       "SignLayer/Signin_Register.png",
       {420, 380},
       {{142, 270}, {142, 212}, {142, 154}},
       {false, true, true},
       {210, 70},
       "SignLayer/Signin_Board_Btn2.png",
       {"mira \"m\"", "pw 1", "pw 1"},
       R"({"action":"register","account":"mira \"m\"","password":"pw 1","language":"0","time":1767225600})",
       std::pair{1, 2},
       0.7f,
       0.12f,
       0.8f + 0.31f,
       with({{R"({"ec":-3})", "SignLayer/ts_txt10.png"},
             {R"({"ec":-2})", "SignLayer/ts_txt9.png"},
             {R"({"ec":-6,"playerid":4})", "SignLayer/ts_txt9.png"},
             {R"({"ec":0})", "SignLayer/ts_txt9.png"},
             {R"({"ec":0,"playerid":0})", "SignLayer/ts_txt9.png"}}),
       R"({"ec":0,"playerid":5})"},
      {"password change",
       {310, 62},
       "SignLayer/Signin_Change.png",
       {420, 380},
       {{142, 277}, {142, 233}, {142, 185}, {142, 141}},
       {false, true, true, true},
       {210, 70},
       "SignLayer/Signin_Change_Btn0.png",
       {"mira", "old\\pw", "same", "same"},
       R"({"action":"resetPassword","account":"mira","password":"old\\pw","newPassword":"same","time":1767225600})",
       std::pair{2, 3},
       0.8f,
       0.1f,
       1.0f + 0.31f,
       with({{R"({"ec":-3})", "SignLayer/Signin_Txt_2.png"},
             {R"({"ec":-2})", "SignLayer/Signin_Txt_1.png"},
             {R"({"ec":-1})", "SignLayer/ts_txt9.png"},
             {R"({"ec":1.5})", "SignLayer/ts_txt9.png"}}),
       R"({"playerid":5})"},
      {"forgotten password",
       {140, 62},
       "SignLayer/Signin_Forget.png",
       {420, 340},
       {{142, 208}},
       {false},
       {210, 110},
       "SignLayer/Signin_Register_Btn0.png",
       {"mira"},
       R"({"action":"retrievePassword","account":"mira","language":"0","time":1767225600})",
       std::nullopt,
       0.7f,
       0.12f,
       1.0f + 0.31f,
       with({{R"({"ec":-2})", "SignLayer/Signin_Txt_1.png"},
             {R"({"ec":-3})", "SignLayer/Signin_Txt_4.png"},
             {R"({"ec":-4})", "SignLayer/Signin_Txt_4.png"}}),
       R"({})"},
  };
}

class FamilyPopupsTest : public AccountFixture {
 protected:
  // Each test starts with the sign-in popup open and a text in its account box, which later shows
  // whether a popup above disturbed it. If the popup is missing, the fatal assertion keeps the
  // test body from running.
  void SetUp() override {
    AccountFixture::SetUp();
    signIn = openFromTitle<SignInLayer>();
    ASSERT_NE(signIn, nullptr);
    typeInto(signIn, 0, "beneath");
  }
  // Opens the subject's popup from the sign-in popup and lets it pop in.
  SignFamilyLayer* open(const Subject& subject) {
    // Works only while no other popup covers the sign-in board, so each round must remove its
    // popup before the next one opens. The search starts at signIn because the sign-in popup is
    // itself a SignFamilyLayer and would be found under the title.
    tapOnBoard(signIn, subject.openedBy);
    advance(0.3);
    return keep(topPopup<SignFamilyLayer>(signIn));
  }
  void fill(SignFamilyLayer* popup, const Subject& subject) {
    for (int k = 0; k < static_cast<int>(subject.texts.size()); ++k) typeInto(popup, k, subject.texts[k]);
  }
  // Returns the request's index for reply or fail. Requests are numbered from 0 and pile up over
  // the rounds of a test, so the count before the press is the index of the new one: with two
  // already sent, it is 2.
  std::size_t send(SignFamilyLayer* popup, const Subject& subject) {
    fill(popup, subject);
    std::size_t index = transport().count();
    tapOnBoard(popup, subject.action);
    EXPECT_EQ(transport().count(), index + 1);
    return index;
  }
  // Removes the popup directly, without the close button and the time its closing takes, so the
  // next round finds no older popup under the same tag.
  void close(SignFamilyLayer* popup) {
    popup->removeFromParent();
    frames(1);
  }

  // Stays readable after the popup has left the title, as openFromTitle holds a reference until
  // the test ends.
  SignInLayer* signIn = nullptr;
};

TEST_F(FamilyPopupsTest, EachBuildsItsBoardOnTopOfTheSignInPopup) {
  for (const Subject& subject : subjects()) {
    SCOPED_TRACE(subject.name);
    // Forgets the sounds of SetUp and of the round before, so that just the button's and the
    // board's are compared, in that order.
    audio().clear();
    SignFamilyLayer* popup = open(subject);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), signIn);
    EXPECT_EQ(popup->getLocalZOrder(), 3);
    EXPECT_EQ(popup->getTag(), SignInLayer::PopupTag);
    EXPECT_EQ(popup->getOpacity(), 140);
    EXPECT_EQ(popup->getBoard()->getPictureName(), subject.board);
    EXPECT_EQ(popup->getBoard()->getContentSize(), subject.boardSize);
    EXPECT_EQ(popup->getBoard()->getPosition(), Vec2(240, 500));
    EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"Music/buttonSub.mp3", "Music/BoardSlide.mp3"}));

    ASSERT_EQ(popup->getInputFieldCount(), static_cast<int>(subject.boxes.size()));
    for (int k = 0; k < popup->getInputFieldCount(); ++k) {
      EXPECT_EQ(popup->getInputBox(k)->getPosition(), subject.boxes[k]) << k;
      EXPECT_EQ(popup->getInputField(k)->getPosition(), subject.boxes[k]) << k;
      // Tags count up from 195 in box order, so the four boxes of the password change end at 198.
      EXPECT_EQ(popup->getInputField(k)->getTag(), 195 + k);
      EXPECT_EQ(popup->getInputField(k)->isSecureTextEntry(), subject.masked[k]) << k;
    }
    const auto& buttons = popup->getButtonMenu()->getChildren();
    ASSERT_EQ(buttons.size(), 2u);
    // The close button sits 50 below the board's top edge: at 330 on a board 380 high, at 290 on
    // one 340 high.
    EXPECT_EQ(buttons[0]->getPosition(), Vec2(400, subject.boardSize.height - 50));
    EXPECT_EQ(buttons[1]->getPosition(), subject.action);
    EXPECT_EQ(dynamic_cast<engine::MenuItemImage*>(buttons[1])->getShownPictureName(), subject.actionPicture);
    close(popup);
  }
}

TEST_F(FamilyPopupsTest, EveryBoxMustHoldTextAndTheFirstEmptyOneIsReported) {
  for (const Subject& subject : subjects()) {
    // Leaves one box empty per opening and fills the others, which makes 3 + 4 + 1 = 8 openings
    // over the three popups.
    for (std::size_t empty = 0; empty < subject.texts.size(); ++empty) {
      SCOPED_TRACE(subject.name + ", box " + std::to_string(empty) + " empty");
      SignFamilyLayer* popup = open(subject);
      for (std::size_t k = 0; k < subject.texts.size(); ++k)
        if (k != empty) typeInto(popup, static_cast<int>(k), subject.texts[k]);
      tapOnBoard(popup, subject.action);
      // Before any mismatch: a missing repetition is an empty box.
      EXPECT_EQ(tipOf(popup), "SignLayer/Signin_Txt_3.png");
      EXPECT_EQ(transport().count(), 0u);
      close(popup);
    }
  }
}

TEST_F(FamilyPopupsTest, ARepeatedPasswordMustMatchByteForByte) {
  for (const Subject& subject : subjects()) {
    if (!subject.repeated) continue;
    const auto [first, second] = *subject.repeated;
    // Against "same" these are a trailing space, another case and a shorter text, so trimming,
    // ignoring case or comparing only a prefix would each let one through.
    for (const std::string& other : {subject.texts[first] + " ", std::string("SAME"), std::string("sam")}) {
      SCOPED_TRACE(subject.name + " against '" + other + "'");
      SignFamilyLayer* popup = open(subject);
      std::vector<std::string> texts = subject.texts;
      // Only the repetition changes; the first password stays as listed, so all boxes hold text
      // and the empty-box message cannot come first.
      texts[second] = other;
      for (int k = 0; k < static_cast<int>(texts.size()); ++k) typeInto(popup, k, texts[k]);
      tapOnBoard(popup, subject.action);
      EXPECT_EQ(tipOf(popup), "SignLayer/Signin_Txt_5.png");
      EXPECT_EQ(transport().count(), 0u);
      close(popup);
    }
  }
}

TEST_F(FamilyPopupsTest, EachSendsItsRequestAsTyped) {
  for (const Subject& subject : subjects()) {
    SCOPED_TRACE(subject.name);
    SignFamilyLayer* popup = open(subject);
    // Set before the press that sends, because the expected body holds this time.
    clock().set(kTime);
    std::size_t index = send(popup, subject);
    EXPECT_EQ(transport().request(index).body, subject.body);
    // The request names the popup as its target, which ties the answer to the popup that asked.
    EXPECT_EQ(transport().request(index).target.get(), popup);
    // The loading picture stands in the middle of the board while the answer is awaited.
    ASSERT_NE(popup->getLoadingSprite(), nullptr);
    EXPECT_EQ(popup->getLoadingSprite()->getPosition(),
              Vec2(subject.boardSize.width / 2, subject.boardSize.height / 2));
    // Password boxes show dots only.
    for (int k = 0; k < popup->getInputFieldCount(); ++k) {
      if (subject.masked[k]) {
        // The typed password must not occur anywhere in what the box displays, not even as part of
        // a longer text.
        EXPECT_EQ(popup->getInputField(k)->getDisplayedText().find(subject.texts[k]), std::string::npos);
      }
    }
    // Ends the exchange while its popup is still there, so no request stays open into the next
    // round.
    transport().fail(index);
    close(popup);
  }
}

TEST_F(FamilyPopupsTest, EachAnswerShowsItsMessageAndTheBoxesKeepTheirTexts) {
  for (const Subject& subject : subjects()) {
    for (const Answer& answer : subject.answers) {
      SCOPED_TRACE(subject.name + " answered '" + answer.body + "'");
      SignFamilyLayer* popup = open(subject);
      std::size_t index = send(popup, subject);
      if (answer.fails)
        transport().fail(index);
      else
        transport().reply(index, answer.body);
      // Checked without running a frame: the loading picture must be gone and the message up by
      // the time the answer has been handed over.
      EXPECT_EQ(popup->getLoadingSprite(), nullptr);
      EXPECT_EQ(tipOf(popup), answer.tip);
      for (int k = 0; k < popup->getInputFieldCount(); ++k) EXPECT_EQ(popup->getInputField(k)->getString(), subject.texts[k]);
      // Three seconds outlast the message and also the longest closing time after a success, 1.31
      // s, so a popup that wrongly took the answer for a success would be gone by now.
      advance(3);
      EXPECT_EQ(popup->getParent(), signIn);
      EXPECT_EQ(tipOf(popup), "");
      // One registration answer carries player id 4 beside a failing ec; the id must not be
      // stored, nor may an upload of progress follow.
      EXPECT_EQ(GlobalData::instance().GetPlayerID(), 0);
      EXPECT_EQ(transport().count(), index + 1);
      close(popup);
    }
  }
}

TEST_F(FamilyPopupsTest, ASuccessClosesThatPopupOnlyAfterItsPause) {
  for (const Subject& subject : subjects()) {
    SCOPED_TRACE(subject.name);
    // The registration round stores id 5, so each round is put back to signed out.
    GlobalData::instance().SetPlayerID(0);
    SignFamilyLayer* popup = open(subject);
    transport().reply(send(popup, subject), subject.success);
    engine::Sprite* tip = popup->getTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getPictureName(), "SignLayer/Signin_Txt_8.png");
    EXPECT_EQ(tip->getPosition(), Vec2(subject.boardSize.width / 2, subject.boardSize.height / 2));
    EXPECT_FLOAT_EQ(tip->getScale(), subject.startScale);
    // Goes just past the growth, so that the scale has reached its end value.
    advance(subject.growSeconds + 0.02);
    EXPECT_FLOAT_EQ(tip->getScale(), 1.0f);
    // Stops 0.04 s before the expected removal, and the step after it ends 0.02 s past it. For the
    // registration that means still there at 1.07 s and gone at 1.13 s, around the expected 1.11
    // s.
    advance(subject.closeSeconds - subject.growSeconds - 0.06);
    EXPECT_EQ(popup->getParent(), signIn);
    advance(0.06);
    EXPECT_EQ(popup->getParent(), nullptr);
    // The sign-in popup stays with its texts and is not told.
    EXPECT_EQ(signIn->getParent(), title());
    EXPECT_EQ(signIn->getAccountField()->getString(), "beneath");
    // Still 0, since the success belongs to the popup above and nobody signed in through this one.
    EXPECT_EQ(signIn->getSignInDone(), 0);
  }
}

TEST_F(FamilyPopupsTest, ABoxTakingTheKeyboardLeavesTheMessage) {
  for (const Subject& subject : subjects()) {
    SCOPED_TRACE(subject.name);
    SignFamilyLayer* popup = open(subject);
    // Pressed with all boxes empty, which brings up a message without sending anything.
    tapOnBoard(popup, subject.action);
    ASSERT_EQ(tipOf(popup), "SignLayer/Signin_Txt_3.png");
    typeInto(popup, 0, "x");
    EXPECT_TRUE(popup->getInputField(0)->isAttachedWithIME());
    EXPECT_EQ(tipOf(popup), "SignLayer/Signin_Txt_3.png");
    // Nor does a touch on the popup itself remove it.
    tap(240, 100);
    EXPECT_EQ(tipOf(popup), "SignLayer/Signin_Txt_3.png");
    // The keyboard rule holds here as well.
    type(std::string(40, 'y'));
    // With 41 characters typed in all, return leaves the keyboard with the box; it is the popup's
    // removal below that hides it.
    pressReturn();
    EXPECT_TRUE(popup->getInputField(0)->isAttachedWithIME());
    close(popup);
    EXPECT_FALSE(engine::TextInput::instance().isKeyboardShown());
  }
}

TEST_F(FamilyPopupsTest, ARegistrationStoresThePlayerAndUploadsTheDevicesProgress) {
  // Level, coins and the three boosters, with player id 0 for a device not signed in. The same
  // numbers must turn up in the upload below.
  loadDevice({17, 250, 2, 0, 4}, 0);
  const Subject registration = subjects()[0];
  SignFamilyLayer* popup = open(registration);
  clock().set(kTime);
  std::size_t index = send(popup, registration);
  transport().reply(index, R"({"ec":0,"playerid":5})");
  EXPECT_EQ(store().getInteger("PlayerId", 0), 5);
  // The reply itself sets off the second request, with no frame in between, so the upload is at
  // index + 1.
  ASSERT_EQ(transport().count(), index + 2);
  // The progress travels as JSON text inside a JSON string, which is why its quotes are escaped
  // while those around it are not.
  EXPECT_EQ(transport().request(index + 1).body,
            R"({"action":"setPlayerGameData","playerid":5,)"
            R"("values":"{\"level\":17,\"coin\":250,\"GameBooster1\":2,\"GameBooster2\":0,\"GameBooster3\":4}",)"
            R"("time":1767225600})");

  // The sign-in popup, closed later, does not hand over; the title's button then offers the sign-out popup.
  advance(1.2);
  // By now 1.2 s have passed, more than the 1.11 s the registration popup takes to go, so the
  // sign-in popup is the one left to close.
  signIn->CloseCallBack(signIn);
  advance(0.4);
  EXPECT_EQ(title()->getChildrenCount(), 0u);
  // The single press is the one SetUp made through openFromTitle; a handover to the title would
  // have made it 2.
  EXPECT_EQ(title()->accountPresses, 1);
  // The stored id 5 is at least 1, so the same button now takes its other branch.
  title()->ChenJiuCallFor(title());
  EXPECT_NE(topPopup<SignOutLayer>(title()), nullptr);
}

TEST_F(FamilyPopupsTest, ClosingAsksEveryBoxToLetTheKeyboardGo) {
  for (const Subject& subject : subjects()) {
    SCOPED_TRACE(subject.name);
    SignFamilyLayer* popup = open(subject);
    typeInto(popup, 0, "short");
    tapOnBoard(popup, {400, subject.boardSize.height - 50});
    // Checked before time advances: the keyboard must go with the press, not only once the closing
    // has ended and the popup is removed.
    EXPECT_FALSE(engine::TextInput::instance().isKeyboardShown());
    advance(0.4);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(signIn->getParent(), title());
  }
}

// Builds the popup on whatever scene runs and takes its way back to the title.
template <class Popup>
void returnFrom() {
  // A free function returning void, as ASSERT_NE requires, and one that fits a plain function
  // pointer, so the three popup types can share a table.
  Popup* popup = Popup::create();
  ASSERT_NE(popup, nullptr);
  engine::Director::instance().getRunningScene()->addChild(popup);
  popup->ReturnToolCallBack(nullptr);
}

TEST_F(FamilyPopupsTest, TheUncalledReturnGoesBackToTheTitle) {
  const std::vector<std::pair<std::string, void (*)()>> returns = {
      {"registration", returnFrom<SignRegisterLayer>},
      {"password change", returnFrom<SignChangeCodeLayer>},
      {"forgotten password", returnFrom<SignForgotCodeLayer>}};
  for (const auto& [name, returnToTitle] : returns) {
    SCOPED_TRACE(name);
    // Set to something other than 0, so that the 0 expected afterwards can only come from the
    // return.
    GlobalData::instance().setWindowType(2);
    // Read anew each round, because the round before has already replaced the running scene.
    engine::Scene* before = director().getRunningScene();
    audio().clear();
    returnToTitle();
    EXPECT_EQ(GlobalData::instance().getWindowType(), 0);
    // The board's sound comes first here, as the popup is created directly and not by a button;
    // the button's sound belongs to the return.
    EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"Music/BoardSlide.mp3", "Music/buttonSub.mp3"}));
    // Gives the change of scene time to finish before the running scene is looked at.
    advance(0.4);
    engine::Scene* now = director().getRunningScene();
    EXPECT_NE(now, before);
    EXPECT_NE(now->getChildByTag<EntryGameLayer>(EntryGameLayer::SceneTag), nullptr);
  }
}

}  // namespace
}  // namespace account_test
