#include "engine/core/TextInput.h"

#include "engine/core/Director.h"

namespace engine {
namespace {

constexpr const char* kPumpName = "text input";

}  // namespace

TextInput& TextInput::instance() {
  static TextInput input;
  return input;
}

void TextInput::setHolder(TextInputClient* client) {
  TextInputClient* previous = holder_;
  holder_ = client;
  if (previous) previous->keyboardDetached();
  if (client) client->keyboardAttached();
  if ((previous != nullptr) != (client != nullptr) && observer_) observer_(client != nullptr);
}

bool TextInput::attach(TextInputClient* client) {
  if (!client) return false;
  if (holder_ == client) return true;
  if (holder_ && !holder_->willDetachKeyboard()) return false;
  if (!client->willAttachKeyboard()) return false;
  setHolder(client);
  return true;
}

bool TextInput::detach(TextInputClient* client) {
  if (!client || holder_ != client) return true;
  if (!client->willDetachKeyboard()) return false;
  // The delegate may have moved the keyboard elsewhere meanwhile.
  if (holder_ == client) setHolder(nullptr);
  return true;
}

void TextInput::forceDetach(TextInputClient* client) {
  if (client && holder_ == client) setHolder(nullptr);
}

void TextInput::queue(Key key) {
  queue_.push_back(std::move(key));
  // The frame delivers the keys after the touches; installing the pump again replaces it.
  Director::instance().setServicePump(kPumpName, [] { TextInput::instance().deliverQueued(); });
}

void TextInput::queueText(std::string text) { queue({false, std::move(text)}); }

void TextInput::queueDeleteBackward() { queue({true, {}}); }

void TextInput::deliverQueued() {
  std::vector<Key> keys;
  keys.swap(queue_);
  for (const Key& key : keys) {
    // Each key goes to whoever holds the keyboard when it is delivered.
    if (!holder_) continue;
    if (key.deleteBackward)
      holder_->deleteBackward();
    else
      holder_->insertText(key.text);
  }
}

void TextInput::reset() {
  holder_ = nullptr;
  queue_.clear();
}

}  // namespace engine
