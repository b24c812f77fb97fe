#pragma once

#include <string>
#include <vector>

#include "account/AccountButtonOwner.h"
#include "account/AccountBoardLayer.h"
#include "engine/core/Scene.h"
#include "support/AppFixture.h"

namespace engine {
class TextField;
}
class SignFamilyLayer;

namespace account_test {

// A title screen as far as the account popups go: its account button opens
// the sign-in popup while no player id is stored and the sign-out popup
// otherwise, its delete button the delete-account popup; each at (0, 0), z 3,
// tag 800.
class TitleLikeLayer : public engine::Layer, public AccountButtonOwner {
 public:
  static constexpr int PopupTag = 800;

  static TitleLikeLayer* create() { return engine::create<TitleLikeLayer>(); }
  void ChenJiuCallFor(engine::Node* sender) override;
  void DeleteAccountCallFor(engine::Node* sender);

  // How often the account button was pressed, by the player or for them.
  int accountPresses = 0;
  int accountPressesWithoutSender = 0;
};

// The popups' pictures at the pack's sizes (read from the asset manifest),
// the player's data loaded as at launch, and a title-like layer in the
// running scene.
class AccountFixture : public testing_support::AppFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  TitleLikeLayer* title() const { return title_; }
  // Presses the title's account button and lets the board pop in; the popup
  // it opened, or null. The popup stays readable after it has gone.
  template <class Popup>
  Popup* openFromTitle() {
    title_->ChenJiuCallFor(nullptr);
    advance(0.3);
    return keep(topPopup<Popup>(title_));
  }
  // Holds a popup until the test ends, so that it can be asked about after it has gone.
  template <class Popup>
  Popup* keep(Popup* popup) {
    if (popup) kept_.emplace_back(popup);
    return popup;
  }
  // The popup on top of `parent` (tag 800), when it is a Popup.
  template <class Popup>
  static Popup* topPopup(engine::Node* parent) {
    Popup* found = nullptr;
    for (engine::Node* child : parent->getChildren())
      if (child->getTag() == TitleLikeLayer::PopupTag)
        if (auto* popup = dynamic_cast<Popup*>(child)) found = popup;
    return found;
  }

  // Where a point of a popup's board is on the screen.
  static engine::Vec2 onBoard(const AccountBoardLayer* popup, engine::Vec2 boardPoint);
  void tapOnBoard(const AccountBoardLayer* popup, engine::Vec2 boardPoint);
  // Taps box `index` and types the text into it (a frame each).
  void typeInto(SignFamilyLayer* popup, int index, const std::string& text);
  void type(const std::string& text);
  void pressReturn();
  void eraseOne();

  // The message picture on show, "" when none.
  static std::string tipOf(const AccountBoardLayer* popup);
  // The member names of a request body, in order.
  static std::vector<std::string> memberNames(const std::string& body);

 private:
  TitleLikeLayer* title_ = nullptr;
  std::vector<engine::RefPtr<engine::Node>> kept_;
};

}  // namespace account_test
