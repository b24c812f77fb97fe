/*
 * Feeds simulated keyboard input to two text fields and checks what their delegates are asked,
 * what text results and who holds the keyboard. Input goes through one shared TextInput: a field
 * attaches, text is queued, and a frame delivers it to the current holder. The delegate can refuse
 * attaching, detaching, inserting and deleting, and its log records the order of the questions.
 * Further tests cover a rule based on text length and the way a password field displays its
 * content.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TextInput.h"
#include "engine/media/widgets/TextField.h"
#include "support/MediaFixture.h"

namespace {

using namespace engine;

// Logs every question as "<step> <field tag> ..." and answers as told.
class RecordingDelegate : public TextFieldDelegate {
 public:
  bool textFieldWillAttach(TextField* field) override {
    // Logged before the answer is given, so refused requests show up in the log as well.
    log.push_back("attach " + std::to_string(field->getTag()));
    return allowAttach;
  }
  bool textFieldWillDetach(TextField* field) override {
    log.push_back("detach " + std::to_string(field->getTag()));
    return allowDetach;
  }
  bool textFieldWillInsert(TextField* field, std::string_view text) override {
    // The field's string is read before the insertion takes effect, so the log shows the old text
    // next to the new piece.
    log.push_back("insert " + std::to_string(field->getTag()) + " [" + std::string(text) + "] onto [" +
                  field->getString() + "]");
    return allowInsert;
  }
  bool textFieldWillDelete(TextField* field, std::string_view deleted) override {
    log.push_back("delete " + std::to_string(field->getTag()) + " [" + std::string(deleted) + "]");
    return allowDelete;
  }

  std::vector<std::string> log;
  // Both fields share this delegate, so each switch applies to the two of them alike.
  bool allowAttach = true;
  bool allowDetach = true;
  bool allowInsert = true;
  bool allowDelete = true;
};

class TextFieldTest : public testing_support::MediaFixture {
 protected:
  void SetUp() override {
    MediaFixture::SetUp();
    account = field(198);
    password = field(199);
  }
  void TearDown() override {
    MediaFixture::TearDown();
    // TextInput outlives the fixture, so its state is reset here to keep it out of the next test.
    TextInput::instance().reset();
  }

  TextField* field(int tag) {
    TextField* made = TextField::create("", "Helvetica", 18);
    made->setTag(tag);
    made->setDelegate(&delegate);
    scene()->addChild(made);
    return made;
  }
  // Takes no field: the queued text goes to whichever field holds the keyboard when the frame
  // runs, or is lost if none does.
  void type(const std::string& text) {
    TextInput::instance().queueText(text);
    frames(1);
  }
  void pressReturn() {
    TextInput::instance().queueReturn();
    frames(1);
  }
  void pressDelete() {
    TextInput::instance().queueDeleteBackward();
    frames(1);
  }

  RecordingDelegate delegate;
  TextField* account = nullptr;
  TextField* password = nullptr;
};

TEST_F(TextFieldTest, TheDelegateIsAskedBeforeEveryChangeAndReturnInsertsThenAsksToDetach) {
  std::vector<bool> keyboard;
  // The observer refers to the local vector, so it is taken off again at the end of the test.
  TextInput::instance().setKeyboardObserver([&](bool shown) { keyboard.push_back(shown); });
  type("lost");  // nobody holds the keyboard
  EXPECT_TRUE(delegate.log.empty());

  EXPECT_TRUE(account->attachWithIME());
  type("ab");
  type("c");
  pressReturn();
  EXPECT_EQ(delegate.log, (std::vector<std::string>{"attach 198", "insert 198 [ab] onto []", "insert 198 [c] onto [ab]",
                                                    "insert 198 [\n] onto [abc]", "detach 198"}));
  // The line break was put to the delegate as an insertion, yet it is not kept in the text.
  EXPECT_EQ(account->getString(), "abc");
  EXPECT_FALSE(account->isAttachedWithIME());
  EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));

  // Refusals: an insert, a delete, an attach.
  delegate.log.clear();
  account->attachWithIME();
  delegate.allowInsert = false;
  type("x");
  delegate.allowInsert = true;
  delegate.allowDelete = false;
  pressDelete();
  delegate.allowDelete = true;
  // The refused delete left "abc" whole; this one removes the c, and each try asked once.
  pressDelete();
  EXPECT_EQ(account->getString(), "ab");
  // Moving the keyboard asks twice: first the holder to detach, then the new field to attach. The
  // holder keeps it unless both agree.
  delegate.allowAttach = false;
  EXPECT_FALSE(password->attachWithIME());  // the holder agreed to let go, the new field refused
  EXPECT_TRUE(account->isAttachedWithIME());
  EXPECT_EQ(delegate.log, (std::vector<std::string>{"attach 198", "insert 198 [x] onto [abc]", "delete 198 [c]",
                                                    "delete 198 [c]", "detach 198", "attach 199"}));

  // A refused Return insert asks for no detach; a chunk with a break is split at it.
  delegate.allowAttach = true;
  delegate.log.clear();
  delegate.allowInsert = false;
  pressReturn();
  delegate.allowInsert = true;
  // The d goes in, then the break asks to insert and to detach. By the time "lost" is due the
  // field has let go, so the text ends as "abd".
  type("d\nlost");
  EXPECT_EQ(delegate.log, (std::vector<std::string>{"insert 198 [\n] onto [ab]", "insert 198 [d] onto [ab]",
                                                    "insert 198 [\n] onto [abd]", "detach 198"}));
  EXPECT_EQ(account->getString(), "abd");

  // Deleting from an empty field asks nothing.
  delegate.log.clear();
  password->attachWithIME();
  pressDelete();
  // No detach question comes first, as the Return above already released the other field.
  EXPECT_EQ(delegate.log, std::vector<std::string>{"attach 199"});
  TextInput::instance().setKeyboardObserver(nullptr);
}

TEST_F(TextFieldTest, ARefusedDetachKeepsTheKeyboardUntilTheFieldLeavesTheScreen) {
  account->attachWithIME();
  delegate.allowDetach = false;
  pressReturn();
  EXPECT_TRUE(account->isAttachedWithIME());
  EXPECT_FALSE(password->attachWithIME());
  EXPECT_FALSE(account->detachWithIME());
  type("z");  // still goes to the holder
  EXPECT_EQ(account->getString(), "z");
  EXPECT_EQ(password->getString(), "");

  delegate.log.clear();
  // Keeps the field alive outside the scene, so its text can still be read after the removal.
  RefPtr<TextField> removed = account;
  account->removeFromParent();
  // Detaching is still refused at this point, but leaving the scene takes the keyboard away
  // regardless.
  EXPECT_FALSE(TextInput::instance().isKeyboardShown());
  EXPECT_TRUE(delegate.log.empty());  // removal does not ask
  type("y");
  EXPECT_EQ(removed->getString(), "z");
}

// The account boxes keep the keyboard while the text recorded before the latest
// insertion is longer than 34 bytes.
class LengthRule : public TextFieldDelegate {
 public:
  // Exactly 34 bytes still lets go and 35 does not. The count is in bytes, so a character outside
  // ASCII weighs more than one.
  bool textFieldWillDetach(TextField*) override { return lastInputText.size() <= 34; }
  bool textFieldWillInsert(TextField* field, std::string_view) override {
    lastInputText = field->getString();
    return true;
  }
  // Empty at first, so a detach before any insertion is allowed. One rule object serves both
  // fields and keeps just the latest record.
  std::string lastInputText;
};

TEST_F(TextFieldTest, AKeyboardRuleOnTheTextBeforeEachInsertion) {
  LengthRule rule;
  account->setDelegate(&rule);
  password->setDelegate(&rule);
  account->attachWithIME();
  // Records the empty text that was there before, not these 35 bytes; the Return that follows
  // records them.
  type(std::string(35, 'a'));
  pressReturn();  // records the 35 bytes, then refuses
  EXPECT_TRUE(account->isAttachedWithIME());
  for (int i = 0; i < 25; ++i) pressDelete();
  EXPECT_EQ(account->getString().size(), 10u);
  // The field is down to 35 - 25 = 10 bytes, but the record still says 35, so the holder refuses.
  EXPECT_FALSE(password->attachWithIME());  // deleting records nothing
  pressReturn();  // records the 10 bytes, then lets go
  EXPECT_FALSE(account->isAttachedWithIME());
  EXPECT_TRUE(password->attachWithIME());
}

TEST_F(TextFieldTest, APasswordFieldShowsOneMaskPerCharacterAndTheCursorWhileTyping) {
  password->setSecureTextEntry(true);
  password->setCursorEnabled(true);
  password->setPlaceHolder("password");
  // The placeholder is shown as it is, not masked, even in a secure field.
  EXPECT_EQ(password->getDisplayedText(), "password");
  float placeholderWidth = password->getContentSize().width;
  EXPECT_GT(placeholderWidth, 0);

  password->attachWithIME();
  // Once attached, the empty field shows the cursor in place of the placeholder.
  EXPECT_EQ(password->getDisplayedText(), "|");
  type("p\u00e4ss");  // four characters, five bytes
  EXPECT_EQ(password->getString(), "p\u00e4ss");
  EXPECT_EQ(password->getCharCount(), 4);
  EXPECT_EQ(password->getDisplayedText(), "\u2022\u2022\u2022\u2022|");
  // Three deletes take s, s and then the two-byte character, each as a whole.
  pressDelete();
  pressDelete();
  pressDelete();
  EXPECT_EQ(password->getString(), "p");  // the two-byte character went whole
  EXPECT_EQ(delegate.log.back(), "delete 199 [\u00e4]");
  password->setPasswordStyleText("*");
  pressReturn();
  // One mask for the remaining p, in the new style. The cursor is gone because Return gave up the
  // keyboard.
  EXPECT_EQ(password->getDisplayedText(), "*");

  account->setString("player");
  EXPECT_EQ(account->getDisplayedText(), "player");
  EXPECT_EQ(account->getFontName(), "Helvetica");
  EXPECT_EQ(account->getFontSize(), 18);
}

}  // namespace
