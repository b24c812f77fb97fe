// The sign-in popup on a title-like layer: its board, the rules of its boxes,
// the "login" request and what each answer does.
#include <gtest/gtest.h>

#include "AccountFixture.h"
#include "account/SignChangeCodeLayer.h"
#include "account/SignForgotCodeLayer.h"
#include "account/SignInLayer.h"
#include "account/SignOutLayer.h"
#include "account/SignRegisterLayer.h"
#include "app/AccountServer.h"
#include "app/GlobalData.h"
#include "engine/core/TextInput.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "support/LogCapture.h"

namespace account_test {
namespace {

using engine::Vec2;
using testing_support::LogCapture;

// Board positions of the sign-in popup's buttons.
const Vec2 kClose{400, 330};
const Vec2 kHelp{50, 300};
const Vec2 kRegister{140, 110};
const Vec2 kSignIn{310, 110};
const Vec2 kForgot{140, 62};
const Vec2 kChange{310, 62};
// A board point that no button or box covers.
const Vec2 kBareBoard{380, 20};

// The helpers build on each other: open() raises the popup over the title-like layer, signIn()
// fills and submits it, and isOpen() asks whether it still hangs on the title. Requests go to a
// scripted transport, so a test decides when and how each login is answered.
class SignInLayerTest : public AccountFixture {
 protected:
  // A null popup is recorded as a failure but still returned, because gtest's fatal ASSERT macros
  // can't be used in a function that returns a value.
  SignInLayer* open() {
    SignInLayer* popup = openFromTitle<SignInLayer>();
    EXPECT_NE(popup, nullptr);
    return popup;
  }
  // Both boxes filled, the sign-in button pressed: the request's index.
  std::size_t signIn(SignInLayer* popup, const std::string& account = "mira", const std::string& password = "pw 1") {
    // Box 0 is the account and box 1 the password. Typing adds to what a box already holds, so
    // call this on a popup whose boxes are still empty if the texts must match exactly.
    typeInto(popup, 0, account);
    typeInto(popup, 1, password);
    // Requests are numbered from 0, so the count before the press is the index of the request the
    // press makes: with 2 already sent, the new one has index 2 and the count becomes 3.
    std::size_t index = transport().count();
    tapOnBoard(popup, kSignIn);
    EXPECT_EQ(transport().count(), index + 1);
    return index;
  }
  // A popup whose board is still shrinking counts as open; it stops being open when it leaves the
  // title.
  bool isOpen(const engine::Node* popup) const { return popup && popup->getParent() == title(); }
};

TEST_F(SignInLayerTest, BuildsTheBoardWithItsButtonsAndBoxes) {
  title()->ChenJiuCallFor(nullptr);
  auto* popup = topPopup<SignInLayer>(title());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getLocalZOrder(), 3);
  // Black at opacity 140 of 255 dims the title to a little under half its brightness while leaving
  // it visible.
  EXPECT_EQ(popup->getColor(), engine::Color3B::black());
  EXPECT_EQ(popup->getOpacity(), 140);
  engine::Sprite* board = popup->getBoard();
  EXPECT_EQ(board->getPictureName(), "SignLayer/Signin_Board.png");
  EXPECT_EQ(board->getPosition(), Vec2(240, 500));
  EXPECT_FLOAT_EQ(board->getScale(), 0.7f);
  // The opening motion is read twice: at 0.17 s the board has overshot to about 1.05, and at 0.29
  // s it has settled at exactly 1. A change to the timing of either step shows up here.
  advance(0.17);
  EXPECT_NEAR(board->getScale(), 1.05f, 0.01f);
  advance(0.12);
  EXPECT_FLOAT_EQ(board->getScale(), 1.0f);

  struct Button {
    Vec2 at;
    std::string normal, pressed;
  };
  // The rows follow the order in which the buttons were added to the menu, since row i is compared
  // with child i below.
  const std::vector<Button> buttons = {
      {kClose, "QX_CloseBtn_1.png", "QX_CloseBtn_2.png"},
      {kHelp, "SignLayer/Signin_tip1.png", "SignLayer/Signin_tip1.png"},
      {kRegister, "SignLayer/Signin_Board_Btn2.png", "SignLayer/Signin_Board_Btn3.png"},
      {kSignIn, "SignLayer/Signin_Board_Btn0.png", "SignLayer/Signin_Board_Btn1.png"},
      {kForgot, "SignLayer/Forgot_Password.png", "SignLayer/Forgot_Password.png"},
      {kChange, "SignLayer/Change_Password.png", "SignLayer/Change_Password.png"}};
  const auto& items = popup->getButtonMenu()->getChildren();
  // This has to be fatal: the loop indexes the menu's children by the size of the table and would
  // run past the end of a shorter menu.
  ASSERT_EQ(items.size(), buttons.size());
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto* item = dynamic_cast<engine::MenuItemImage*>(items[i]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getPosition(), buttons[i].at) << i;
    EXPECT_EQ(item->getShownPictureName(), buttons[i].normal) << i;
    // Selecting switches to the pressed picture without running the button's action. Help, forgot
    // and change use one picture for both states, so for them the name stays the same.
    item->selected();
    EXPECT_EQ(item->getShownPictureName(), buttons[i].pressed) << i;
    item->unselected();
  }

  // The boxes start at their left edge; the password box masks.
  const Vec2 boxes[] = {{142, 257}, {142, 190}};
  // Box and field share one position and one anchor. With the anchor at (0, 0.5) that position is
  // the middle of the left edge, so the box begins at x = 142 and text grows to the right from
  // there.
  for (int k = 0; k < 2; ++k) {
    engine::Sprite* box = popup->getInputBox(k);
    engine::TextField* field = popup->getInputField(k);
    EXPECT_EQ(box->getPictureName(), "SignLayer/information_box.png");
    EXPECT_EQ(box->getPosition(), boxes[k]);
    EXPECT_EQ(box->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(field->getPosition(), boxes[k]);
    EXPECT_EQ(field->getAnchorPoint(), Vec2(0, 0.5f));
    EXPECT_EQ(field->getColor(), engine::Color3B::black());
    EXPECT_EQ(field->getFontSize(), 18);
    EXPECT_EQ(field->getPlaceHolder(), "");
  }
  EXPECT_EQ(popup->getAccountField()->getTag(), SignInLayer::AccountTag);
  EXPECT_EQ(popup->getPasswordField()->getTag(), SignInLayer::PasswordTag);
  EXPECT_FALSE(popup->getAccountField()->isSecureTextEntry());
  EXPECT_TRUE(popup->getPasswordField()->isSecureTextEntry());
  // Comparing the whole list checks the order, press before slide, and also fails if an extra
  // sound is played.
  EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"Music/buttonSub.mp3", "Music/BoardSlide.mp3"}));
}

TEST_F(SignInLayerTest, AnEmptyBoxSendsNothing) {
  struct Case {
    std::string account, password;
    bool sends;
  };
  // The check is for emptiness alone: one empty box is enough to refuse, while a single space
  // counts as text and is sent, so nothing is trimmed.
  const Case cases[] = {{"", "", false}, {"mira", "", false}, {"", "pw", false}, {" ", " ", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.account + "' / '" + c.password + "'");
    SignInLayer* popup = open();
    if (!c.account.empty()) typeInto(popup, 0, c.account);
    if (!c.password.empty()) typeInto(popup, 1, c.password);
    // Each round adds to the same transport, so the test compares with the count just before the
    // press instead of with a fixed number.
    std::size_t before = transport().count();
    tapOnBoard(popup, kSignIn);
    EXPECT_EQ(transport().count(), before + (c.sends ? 1 : 0));
    // A refusal shows its message and no spinner; a request that goes out shows the spinner and no
    // message.
    EXPECT_EQ(tipOf(popup), c.sends ? "" : "SignLayer/Signin_Txt_3.png");
    EXPECT_EQ(popup->getLoadingSprite() != nullptr, c.sends);
    // The request just made has the index held in before. Ending it here leaves no exchange
    // pending when the popup is removed.
    if (c.sends) transport().fail(before);
    // The next row needs a fresh popup, because typed text would otherwise carry over into its
    // boxes.
    popup->removeFromParent();
  }
}

TEST_F(SignInLayerTest, SendsTheLoginAsTypedAndNeverShowsOrLogsThePassword) {
  SignInLayer* popup = open();
  // The texts hold what is easy to get wrong in a request: a two-byte UTF-8 letter, quotation
  // marks, a backslash and spaces.
  const std::string account = "Zo\xC3\xAB \"the\" \\fox";
  const std::string password = "s\xC3\xA9same 42";
  // The capture starts before the request is made, so whatever is logged while sending is in it.
  LogCapture log;
  // The request carries the current time, so the clock is fixed before the press to make the whole
  // body predictable.
  clock().set(1767225661);
  std::size_t index = signIn(popup, account, password);

  const engine::HttpRequest& request = transport().request(index);
  // The body is compared as one string, which also pins the order of the members. Quotation marks
  // and the backslash are escaped, while the UTF-8 bytes go out as they are.
  EXPECT_EQ(request.body, "{\"action\":\"login\",\"account\":\"Zo\xC3\xAB \\\"the\\\" \\\\fox\","
                          "\"password\":\"s\xC3\xA9same 42\",\"time\":1767225661}");
  EXPECT_EQ(request.url, AccountServerUrl);
  EXPECT_EQ(request.method, engine::HttpMethod::Post);
  // The request is tied to the popup that sent it, which is what lets a late answer find its popup
  // gone.
  EXPECT_EQ(request.target.get(), popup);

  // One dot per character (not per byte) in the box; the name in clear.
  EXPECT_EQ(popup->getPasswordField()->getString(), password);
  // The password has 10 bytes but 9 characters, as the accented letter takes two bytes, so nine
  // dots are expected. The bar at the end belongs to the box last typed into; the account box
  // shows none.
  std::string dots;
  for (int i = 0; i < 9; ++i) dots += engine::TextField::kDefaultMask;
  EXPECT_EQ(popup->getPasswordField()->getDisplayedText(), dots + "|");
  EXPECT_EQ(popup->getAccountField()->getDisplayedText(), account);
  EXPECT_EQ(log.count(password), 0u);
  // The plain tail is searched for as well, so a password logged with its accented letter escaped
  // or altered would still be found.
  EXPECT_EQ(log.count("same 42"), 0u);
  // The address being logged once shows that the capture did see the request, so the two zero
  // counts above mean something.
  EXPECT_EQ(log.count(AccountServerUrl), 1u);
}

TEST_F(SignInLayerTest, EachAnswerShowsItsMessageAndOnlyASuccessSignsIn) {
  struct Case {
    std::string what;
    bool fails;  // the exchange failed: no reply text at all
    std::string body;
    std::string tip;
    int playerId;  // stored afterwards
  };
  // A success needs an integer playerid of at least 1 and an ec that is either the integer 0 or
  // absent. Codes -3 and -2 have messages of their own, and other objects get the general one,
  // ts_txt9. Text that is not a JSON object gets ts_txt12, including 140000 open brackets, which
  // the parser must refuse rather than follow down. A failed exchange or an empty body shows no
  // message.
  const Case cases[] = {
      {"no connection", true, "", "", 0},
      {"an empty body", false, "", "", 0},
      {"not JSON", false, "<html>portal</html>", "SignLayer/ts_txt12.png", 0},
      {"JSON but not an object", false, "[0]", "SignLayer/ts_txt12.png", 0},
      {"nesting without end", false, std::string(140000, '['), "SignLayer/ts_txt12.png", 0},
      {"wrong password", false, R"({"ec":-3})", "SignLayer/Signin_Txt_2.png", 0},
      {"no such account", false, R"({"ec":-2})", "SignLayer/Signin_Txt_1.png", 0},
      {"another code", false, R"({"ec":-1})", "SignLayer/ts_txt9.png", 0},
      {"a code that is no integer", false, R"({"ec":"0","playerid":7})", "SignLayer/ts_txt9.png", 0},
      {"a success naming no player", false, R"({"ec":0})", "SignLayer/ts_txt9.png", 0},
      {"an empty object", false, R"({})", "SignLayer/ts_txt9.png", 0},
      {"a player id below 1", false, R"({"ec":0,"playerid":-4})", "SignLayer/ts_txt9.png", 0},
      {"a player id that is no integer", false, R"({"ec":0,"playerid":"7"})", "SignLayer/ts_txt9.png", 0},
      {"a success", false, R"({"ec":0,"playerid":7})", "SignLayer/Signin_Txt_6.png", 7},
      {"a success without ec", false, R"({"playerid":12})", "SignLayer/Signin_Txt_6.png", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The id is cleared for each row, otherwise the 7 stored by one success would still be there
    // when the next row is checked.
    GlobalData::instance().SetPlayerID(0);
    SignInLayer* popup = open();
    std::size_t index = signIn(popup);
    // The spinner must be there before the answer, so that its absence afterwards proves the
    // answer removed it.
    ASSERT_NE(popup->getLoadingSprite(), nullptr);
    if (c.fails)
      transport().fail(index);
    else
      transport().reply(index, c.body);
    EXPECT_EQ(popup->getLoadingSprite(), nullptr);
    EXPECT_EQ(tipOf(popup), c.tip);
    EXPECT_EQ(GlobalData::instance().GetPlayerID(), c.playerId);
    // The fallback of -1 tells a stored 0 from a key that is not there, so the rows that fail
    // expect 0 to be really stored.
    EXPECT_EQ(store().getInteger("PlayerId", -1), c.playerId);
    EXPECT_EQ(popup->getSignInDone(), c.playerId > 0 ? 1 : 0);
    // A success downloads the account's progress; nothing else sends more.
    EXPECT_EQ(transport().count(), index + (c.playerId > 0 ? 2 : 1));
    // The boxes keep their texts, and the popup stays until closed.
    EXPECT_EQ(popup->getAccountField()->getString(), "mira");
    EXPECT_EQ(popup->getPasswordField()->getString(), "pw 1");
    // Two seconds outlast the pause and the shrink that follow a success, so a popup still open by
    // then was not going to close by itself.
    advance(2);
    EXPECT_EQ(isOpen(popup), c.playerId == 0);
    if (isOpen(popup)) popup->removeFromParent();
    const engine::NodeList& left = title()->getChildren();
    // A success leaves the popup that took over on the title, and it must go before the next row.
    // The children are copied first because removing one changes the list being walked.
    for (engine::Node* child : std::vector<engine::Node*>(left.begin(), left.end())) child->removeFromParent();
  }
}

TEST_F(SignInLayerTest, ASuccessDownloadsTheProgressAndHandsOverToTheSignOutPopup) {
  // The device starts at level 4 with 30 coins and boosters 1, 0 and 2, and with player id 0,
  // which means nobody is signed in.
  loadDevice({4, 30, 1, 0, 2}, 0);
  SignInLayer* popup = open();
  std::size_t index = signIn(popup);
  transport().reply(index, R"({"ec":0,"playerid":31})");

  // The login and the download make two requests. The check is fatal because the next line reads
  // the second one.
  ASSERT_EQ(transport().count(), index + 2);
  const engine::HttpRequest& download = transport().request(index + 1);
  EXPECT_EQ(memberNames(download.body), (std::vector<std::string>{"action", "playerid", "types", "time"}));
  // The comma after 31 keeps a longer id such as 310 from matching. The time member is checked by
  // name only, since its value is not fixed here.
  EXPECT_NE(download.body.find("\"action\":\"getPlayerGameData\",\"playerid\":31,"), std::string::npos);
  transport().reply(index + 1, R"({"ec":0,"values":{"level":40,"coin":900,"GameBooster1":5}})");
  // Values named in the reply replace those on the device: level 4 becomes 40, 30 coins become 900
  // and the first booster goes from 1 to 5. The other two boosters are not in the reply and keep 0
  // and 2.
  EXPECT_EQ(deviceProgress(), (testing_support::PlayerProgress{40, 900, 5, 0, 2}));
  EXPECT_EQ(store().getInteger("Mode1_Level", 0), 40);

  // The message shows through the 1.2 s pause; the board then shrinks away in 0.31 s.
  advance(1.45);
  EXPECT_TRUE(isOpen(popup));
  EXPECT_EQ(tipOf(popup), "SignLayer/Signin_Txt_6.png");
  // At 1.45 s the shrink has begun but the title has not been called again; pause and shrink
  // together take 1.51 s.
  EXPECT_EQ(title()->accountPresses, 1);
  advance(0.1);
  EXPECT_FALSE(isOpen(popup));
  // Both the opening and the handover call the title with a null sender, hence 2. Now that a
  // player id is stored, the title answers with the sign-out popup instead of this one.
  EXPECT_EQ(title()->accountPressesWithoutSender, 2);
  auto* signOut = topPopup<SignOutLayer>(title());
  ASSERT_NE(signOut, nullptr);
  EXPECT_EQ(topPopup<SignInLayer>(title()), nullptr);
}

TEST_F(SignInLayerTest, TheCloseButtonCutsThePauseShortAndStillHandsOver) {
  SignInLayer* popup = open();
  transport().reply(signIn(popup), R"({"ec":0,"playerid":3})");
  advance(0.5);
  // Left alone, the popup would go 1.51 s after the answer. Pressed at 0.5 s, it starts the 0.31 s
  // shrink at once, so it is still there at 0.75 s and gone at 0.85 s.
  tapOnBoard(popup, kClose);
  advance(0.25);
  EXPECT_TRUE(isOpen(popup));
  advance(0.1);
  EXPECT_FALSE(isOpen(popup));
  EXPECT_NE(topPopup<SignOutLayer>(title()), nullptr);
}

TEST_F(SignInLayerTest, TheCloseButtonClosesWithoutSigningIn) {
  SignInLayer* popup = open();
  typeInto(popup, 0, "mira");
  // The sounds of opening are dropped so that the list below holds what the close press plays,
  // which is the button sound without a slide.
  audio().clear();
  tapOnBoard(popup, kClose);
  EXPECT_EQ(audio().playedEffects(), (std::vector<std::string>{"Music/buttonSub.mp3"}));
  EXPECT_FALSE(engine::TextInput::instance().isKeyboardShown());
  // Closing is sampled at three points: at 0.1 s the board has swollen past its full size, at 0.25
  // s it is smaller but still on the title, and at 0.35 s the popup is gone.
  advance(0.1);
  EXPECT_GT(popup->getBoard()->getScale(), 1.0f);
  advance(0.15);
  EXPECT_TRUE(isOpen(popup));
  EXPECT_LT(popup->getBoard()->getScale(), 1.0f);
  advance(0.1);
  EXPECT_FALSE(isOpen(popup));
  EXPECT_EQ(title()->getChildrenCount(), 0u);
  // The count stays at the one press that opened the popup: without a sign-in there is no handover
  // to another popup.
  EXPECT_EQ(title()->accountPresses, 1);
}

TEST_F(SignInLayerTest, WhileTheSpinnerTurnsNothingTakesATouch) {
  SignInLayer* popup = open();
  std::size_t index = signIn(popup);
  engine::Sprite* spinner = popup->getLoadingSprite();
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->getPictureName(), "SignLayer/iap_loading.png");
  EXPECT_FLOAT_EQ(spinner->getScale(), 0.5f);
  EXPECT_EQ(spinner->getPosition(), Vec2(210, 190));
  // The starting angle is kept because the spinner may already have turned; what counts is the
  // difference, 270 degrees in one second.
  const float turned = spinner->getRotation();
  advance(1);
  EXPECT_NEAR(spinner->getRotation() - turned, 270, 1);

  // The close button is among those tried, so a request under way can't be abandoned from the
  // popup itself.
  for (Vec2 button : {kClose, kRegister, kSignIn, kHelp}) tapOnBoard(popup, button);
  tapOnBoard(popup, {150, 257});  // the account box
  EXPECT_EQ(transport().count(), index + 1);
  EXPECT_EQ(topPopup<SignRegisterLayer>(popup), nullptr);
  EXPECT_EQ(tipOf(popup), "");
  EXPECT_FALSE(popup->getAccountField()->isAttachedWithIME());
  // One more second would be enough for a close that had been started by the taps above to finish,
  // so the popup being open shows that none was.
  advance(1);
  EXPECT_TRUE(isOpen(popup));

  // The failed exchange ends the wait and gives the buttons back. The boxes still hold their
  // texts, so the next press sends again without retyping.
  transport().fail(index);
  EXPECT_EQ(popup->getLoadingSprite(), nullptr);
  tapOnBoard(popup, kSignIn);
  EXPECT_EQ(transport().count(), index + 2);
}

TEST_F(SignInLayerTest, ALongTextKeepsTheKeyboardUntilAShortOneIsRecorded) {
  SignInLayer* popup = open();
  // 35 bytes is one more than the longest text that lets the keyboard go.
  typeInto(popup, 0, std::string(35, 'a'));
  engine::TextField* account = popup->getAccountField();
  ASSERT_TRUE(account->isAttachedWithIME());
  pressReturn();
  EXPECT_TRUE(account->isAttachedWithIME());
  // Another box cannot take it either.
  tapOnBoard(popup, {150, 190});
  EXPECT_TRUE(account->isAttachedWithIME());
  for (int i = 0; i < 25; ++i) eraseOne();
  EXPECT_EQ(account->getString().size(), 10u);
  // Ten characters would be short enough, yet the box still holds on: erasing alone doesn't count,
  // and the shorter text takes effect with the return press that follows.
  tapOnBoard(popup, {150, 190});
  EXPECT_TRUE(account->isAttachedWithIME());
  pressReturn();
  EXPECT_FALSE(engine::TextInput::instance().isKeyboardShown());

  // 34 bytes are let go.
  typeInto(popup, 1, std::string(34, 'b'));
  // 34 is the boundary and is accepted, whereas 35 above was not.
  pressReturn();
  EXPECT_FALSE(engine::TextInput::instance().isKeyboardShown());
  // One text can run on past the box: no limit, no filter.
  typeInto(popup, 1, std::string(100, 'c'));
  // The new text is added to the 34 bytes already in the box, giving 134. The limit governs
  // leaving the box, not typing into it.
  EXPECT_EQ(popup->getPasswordField()->getString().size(), 134u);
}

TEST_F(SignInLayerTest, MessagePicturesComeAndGo) {
  SignInLayer* popup = open();
  tapOnBoard(popup, kHelp);
  engine::Sprite* tip = popup->getTip();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->getPictureName(), "SignLayer/Signin_Txt_0.png");
  EXPECT_EQ(tip->getPosition(), Vec2(210, 230));
  EXPECT_EQ(tip->getLocalZOrder(), 3);
  // The message is still up at 4.5 s and gone at 4.65 s, which brackets its lifetime.
  advance(4.5);
  EXPECT_EQ(tipOf(popup), "SignLayer/Signin_Txt_0.png");
  advance(0.15);
  EXPECT_EQ(tipOf(popup), "");

  // A second message replaces the first at once.
  tapOnBoard(popup, kHelp);
  tapOnBoard(popup, kSignIn);
  EXPECT_EQ(tipOf(popup), "SignLayer/Signin_Txt_3.png");
  // The count would be 7 if the help message had stayed beside the new one.
  EXPECT_EQ(popup->getBoard()->getChildrenCount(), 6u);  // group, two boxes, two fields, one message

  // A touch on the popup itself removes it; so does a box taking the keyboard.
  tapOnBoard(popup, kBareBoard);
  EXPECT_EQ(tipOf(popup), "");
  // This tap takes a point of the screen, not of the board. With no message left to remove, it
  // must still stop at the popup, which the last check confirms.
  tap(240, 100);
  tapOnBoard(popup, kSignIn);
  typeInto(popup, 0, "x");
  EXPECT_EQ(tipOf(popup), "");
  EXPECT_EQ(title()->accountPresses, 1);  // nothing reached the title
}

TEST_F(SignInLayerTest, APressedBoxStaysDimAndReleasingElsewhereStillOpensTheKeyboard) {
  SignInLayer* popup = open();
  // Just beside a box's rectangle is not the box.
  tapOnBoard(popup, {141, 257});
  // The box starts at x = 142, so a tap at 141 neither dims it nor brings up the keyboard.
  EXPECT_EQ(popup->getInputBox(0)->getOpacity(), 255);
  EXPECT_FALSE(engine::TextInput::instance().isKeyboardShown());

  engine::Sprite* box = popup->getInputBox(1);
  EXPECT_EQ(box->getOpacity(), 255);
  // Touches take screen points, so the point in the box is converted from board coordinates first.
  Vec2 inside = onBoard(popup, {150, 190});
  touchDown(inside.x, inside.y);
  frames(1);
  EXPECT_EQ(box->getOpacity(), 180);
  // The release lands far outside the box. The press alone decides which box gets the keyboard, so
  // the password box still takes it.
  touchUp(20, 20);
  frames(1);
  EXPECT_TRUE(popup->getPasswordField()->isAttachedWithIME());
  EXPECT_EQ(box->getOpacity(), 180);
  typeInto(popup, 0, "m");
  // Dimming is not undone when another box takes the keyboard, so both boxes end at 180.
  EXPECT_EQ(box->getOpacity(), 180);
  EXPECT_EQ(popup->getInputBox(0)->getOpacity(), 180);
}

TEST_F(SignInLayerTest, TheOtherPopupsOpenOnTopAndLeaveItOpen) {
  SignInLayer* popup = open();
  typeInto(popup, 0, "mira");
  tapOnBoard(popup, kRegister);
  auto* registration = topPopup<SignRegisterLayer>(popup);
  ASSERT_NE(registration, nullptr);
  EXPECT_EQ(registration->getLocalZOrder(), 3);
  EXPECT_EQ(registration->getPosition(), Vec2(0, 0));
  // Modal: a tap where the sign-in button lies beneath reaches nothing below.
  advance(0.3);
  tapOnBoard(popup, kSignIn);
  EXPECT_EQ(transport().count(), 0u);
  registration->CloseCallBack(nullptr);
  advance(1.2);
  EXPECT_EQ(topPopup<SignRegisterLayer>(popup), nullptr);

  tapOnBoard(popup, kForgot);
  EXPECT_NE(topPopup<SignForgotCodeLayer>(popup), nullptr);
  // The popup is taken away directly, without its closing motion, so the sign-in popup's buttons
  // can be pressed straight away.
  topPopup<SignForgotCodeLayer>(popup)->removeFromParent();
  tapOnBoard(popup, kChange);
  EXPECT_NE(topPopup<SignChangeCodeLayer>(popup), nullptr);
  EXPECT_TRUE(isOpen(popup));
  EXPECT_EQ(popup->getAccountField()->getString(), "mira");

  // Without its board picture the registration popup is not built and nothing is added.
  topPopup<SignChangeCodeLayer>(popup)->removeFromParent();
  removeAsset("SignLayer/Signin_Register.png");
  // The picture was loaded when the popup opened earlier, so it has to leave the cache too, or
  // deleting the file would change nothing.
  engine::TextureCache::instance().removeAll();
  std::size_t children = popup->getChildrenCount();
  tapOnBoard(popup, kRegister);
  EXPECT_EQ(popup->getChildrenCount(), children);
}

TEST_F(SignInLayerTest, AReplyAfterThePopupHasGoneChangesNothing) {
  SignInLayer* popup = open();
  std::size_t first = signIn(popup);
  transport().reply(first, R"({"ec":0,"playerid":7})");
  // During the pause the sign-in button still works and sends again.
  tapOnBoard(popup, kSignIn);
  // The first success already sent its download, so the last request is looked up by the count
  // instead of being taken as first + 1.
  std::size_t second = transport().count() - 1;
  // Searching backwards from position 0 can match only at the start, so this checks a prefix. It
  // proves that the request is a login and not the download.
  EXPECT_EQ(transport().request(second).body.rfind("{\"action\":\"login\"", 0), 0u);
  advance(2);
  ASSERT_FALSE(isOpen(popup));
  const std::size_t sent = transport().count();
  // The answer names player 9, but the popup it was meant for has gone: the id stays 7, no second
  // download goes out and the title is not called a third time.
  transport().reply(second, R"({"ec":0,"playerid":9})");
  EXPECT_EQ(GlobalData::instance().GetPlayerID(), 7);
  EXPECT_EQ(transport().count(), sent);
  EXPECT_EQ(title()->accountPressesWithoutSender, 2);
}

}  // namespace
}  // namespace account_test
