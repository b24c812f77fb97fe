#include "engine/media/widgets/TextField.h"

namespace engine {
namespace {

bool isContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

bool TextField::init(std::string_view placeholder, std::string_view fontName, float fontSize) {
  label_ = Label::createWithSystemFont("", fontName, fontSize);
  if (!label_) return false;
  // The label covers the field's rectangle from its bottom-left corner.
  label_->setAnchorPoint({0, 0});
  setAnchorPoint({0.5f, 0.5f});
  placeholder_ = std::string(placeholder);
  refresh();
  return true;
}

TextField::~TextField() { TextInput::instance().forceDetach(this); }

void TextField::setString(std::string_view text) {
  text_ = std::string(text);
  refresh();
}

int TextField::getCharCount() const {
  int count = 0;
  for (char byte : text_)
    if (!isContinuationByte(byte)) ++count;
  return count;
}

void TextField::setPlaceHolder(std::string_view placeholder) {
  placeholder_ = std::string(placeholder);
  refresh();
}

void TextField::setSecureTextEntry(bool secure) {
  secure_ = secure;
  refresh();
}

void TextField::setPasswordStyleText(std::string_view mask) {
  mask_ = std::string(mask);
  refresh();
}

void TextField::setCursorEnabled(bool enabled) {
  cursorEnabled_ = enabled;
  refresh();
}

void TextField::setCursorChar(std::string_view cursor) {
  cursor_ = std::string(cursor);
  refresh();
}

void TextField::refresh() {
  std::string shown;
  if (text_.empty() && !isAttachedWithIME()) {
    shown = placeholder_;
  } else if (secure_) {
    for (int i = getCharCount(); i > 0; --i) shown += mask_;
  } else {
    shown = text_;
  }
  if (cursorEnabled_ && isAttachedWithIME()) shown += cursor_;
  label_->setString(shown);
  setContentSize(label_->getContentSize());
}

// ---- keyboard

bool TextField::attachWithIME() { return TextInput::instance().attach(this); }

bool TextField::detachWithIME() { return TextInput::instance().detach(this); }

bool TextField::willAttachKeyboard() {
  RefPtr<Node> keepAlive(this);
  return !delegate_ || delegate_->textFieldWillAttach(this);
}

bool TextField::willDetachKeyboard() {
  RefPtr<Node> keepAlive(this);
  return !delegate_ || delegate_->textFieldWillDetach(this);
}

void TextField::insertText(std::string_view text) {
  RefPtr<Node> keepAlive(this);
  // Each line break is a Return: the text before it goes in, then the break is
  // offered and asks for a detach. What follows reaches the field only if it
  // still holds the keyboard.
  while (!text.empty() && isAttachedWithIME()) {
    std::size_t lineBreak = text.find('\n');
    insertPiece(text.substr(0, lineBreak));
    if (lineBreak == std::string_view::npos) return;
    text.remove_prefix(lineBreak + 1);
    if (!isAttachedWithIME()) return;
    if (delegate_ && !delegate_->textFieldWillInsert(this, "\n")) continue;
    detachWithIME();
  }
}

void TextField::insertPiece(std::string_view piece) {
  if (piece.empty()) return;
  if (delegate_ && !delegate_->textFieldWillInsert(this, piece)) return;
  text_ += piece;
  refresh();
}

void TextField::deleteBackward() {
  if (text_.empty()) return;
  std::size_t start = text_.size() - 1;
  while (start > 0 && isContinuationByte(text_[start])) --start;
  RefPtr<Node> keepAlive(this);
  if (delegate_ && !delegate_->textFieldWillDelete(this, std::string_view(text_).substr(start))) return;
  // The delegate may have changed the text meanwhile.
  if (start <= text_.size()) text_.erase(start);
  refresh();
}

void TextField::onExit() {
  TextInput::instance().forceDetach(this);
  Node::onExit();
}

void TextField::draw(Renderer& renderer, const DrawState& state) {
  // The label is in no tree: visiting it with the field's state draws it in the field's space.
  label_->visit(renderer, state);
}

}  // namespace engine
