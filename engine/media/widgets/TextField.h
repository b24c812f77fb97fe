#pragma once

#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/TextInput.h"
#include "engine/media/Label.h"

namespace engine {

class TextField;

// Asked by a text field before each change; every answer is true (go ahead)
// unless overridden.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  // The field is about to take the keyboard.
  virtual bool textFieldWillAttach(TextField*) { return true; }
  // The field is asked to give the keyboard up (Return, another field asking
  // for the keyboard, or the game). Refusing keeps the keyboard on the field.
  virtual bool textFieldWillDetach(TextField*) { return true; }
  // Text is about to be inserted; the field's getString() is still the text
  // before it. Return arrives here as "\n", which is never added to the text.
  virtual bool textFieldWillInsert(TextField*, std::string_view) { return true; }
  // The last character (`deleted`, one UTF-8 character) is about to go.
  virtual bool textFieldWillDelete(TextField*, std::string_view) { return true; }
};

// An editable line of text in the system font. It shows its text (or one mask
// character per character in a password field), or the placeholder while the
// text is empty, and a cursor character after the text while it holds the
// keyboard. Its colour is the node's colour; its content size is that of what
// it shows, so an anchor of (0, 0.5) lets the text start at the position.
//
// Typing reaches the field only while it holds the keyboard (see TextInput):
// attachWithIME() asks the field that holds it to give it up, then this
// field's delegate; Return first offers "\n" to the delegate as an insert and,
// when it is allowed, asks for a detach, which the delegate may refuse. A field
// that leaves the screen always lets the keyboard go.
class TextField : public Node, public TextInputClient {
 public:
  static constexpr std::string_view kDefaultMask = "\u2022";

  static TextField* create(std::string_view placeholder, std::string_view fontName, float fontSize) {
    return engine::create<TextField>(placeholder, fontName, fontSize);
  }
  // Fails when the system font cannot be opened.
  bool init(std::string_view placeholder, std::string_view fontName, float fontSize);

  // The text typed (or set); setting it asks nobody.
  void setString(std::string_view text);
  const std::string& getString() const { return text_; }
  // Characters (not bytes) of the text.
  int getCharCount() const;
  void setPlaceHolder(std::string_view placeholder);
  const std::string& getPlaceHolder() const { return placeholder_; }
  const std::string& getFontName() const { return label_->getFontName(); }
  float getFontSize() const { return label_->getSystemFontSize(); }

  // A password field shows the mask once per character.
  void setSecureTextEntry(bool secure);
  bool isSecureTextEntry() const { return secure_; }
  void setPasswordStyleText(std::string_view mask);
  void setCursorEnabled(bool enabled);
  void setCursorChar(std::string_view cursor);
  // What the field shows now.
  const std::string& getDisplayedText() const { return label_->getString(); }

  void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }
  TextFieldDelegate* getDelegate() const { return delegate_; }
  // True when the field holds the keyboard afterwards.
  bool attachWithIME();
  // True when the field does not hold the keyboard afterwards.
  bool detachWithIME();
  bool isAttachedWithIME() const { return TextInput::instance().holder() == this; }

  // ---- TextInputClient
  bool willAttachKeyboard() override;
  bool willDetachKeyboard() override;
  void keyboardAttached() override { refresh(); }
  void keyboardDetached() override { refresh(); }
  void insertText(std::string_view text) override;
  void deleteBackward() override;

  void onExit() override;
  void draw(Renderer& renderer, const DrawState& state) override;

 protected:
  ~TextField() override;

 private:
  using Node::init;
  // Shows what the state asks for and takes its size.
  void refresh();
  void insertPiece(std::string_view piece);

  RefPtr<Label> label_;  // drawn by the field, not one of its children
  std::string text_;
  std::string placeholder_;
  std::string mask_{kDefaultMask};
  std::string cursor_ = "|";
  bool secure_ = false;
  bool cursorEnabled_ = false;
  TextFieldDelegate* delegate_ = nullptr;
};

}  // namespace engine
