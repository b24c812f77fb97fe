/*
 * Lets the player pick a language and stores the choice at once. The number of a language serves
 * as its button's tag, as the stored value and as the input for its position, so the three have to
 * stay in step. Both ways out meet in leave, which locks the buttons, lifts the whole layer and
 * hands control back to the opener through RemoveItself.
 */
#include "meta/SettingsLayer.h"

#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "engine/core/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/PopupParts.h"
#include "popups/PopupParts.h"

namespace {
constexpr const char* kButton = "language_ClickBtn.png";
constexpr const char* kMarker = "language_SelectedBtn.png";
constexpr float kChosenWait = 0.5f;
// Languages stored as 0..6 count as chosen; -1 (none) and anything else do not.
constexpr unsigned kChosenBelow = 7;
}  // namespace

// The buttons stand 73 apart from top to bottom: language 0 at y 413, language 4 at 413 - 292 =
// 121.
engine::Vec2 SettingsLayer::ButtonPosition(int language) {
  return {223, static_cast<float>(413 - 73 * language)};
}

bool SettingsLayer::init() {
  if (!engine::Layer::init()) return false;
  board = addPopupSprite(this, "selectLanguage.png", {240, 400}, 0);
  if (!board) return false;
  const engine::Size size = board->getContentSize();
  // The value from before any press is kept, as CloseCallBack decides by it whether a default is
  // needed.
  languageAtOpening = GlobalData::instance().getUserLanguage();

  buttonGroup = engine::Menu::create();
  if (!buttonGroup) return false;
  buttonGroup->setPosition(0, 0);
  board->addChild(buttonGroup, 1);
  for (int language = 0; language < Languages; ++language) {
    engine::MenuItemImage* button =
        engine::MenuItemImage::create(kButton, kButton, [this](engine::Node* sender) { ReturnToolCallBack(sender); });
    if (!button) return false;
    button->setPosition(ButtonPosition(language));
    buttonGroup->addChild(button, 0, language);
  }
  closeButton = popup_parts::closeButton([this](engine::Node* sender) { CloseCallBack(sender); });
  if (!closeButton) return false;
  closeButton->setPosition(size.width - 25, size.height - 30);
  closeButton->setScale(0.8f);
  buttonGroup->addChild(closeButton);
  // A stored value without a button here, such as -1 or 5, leaves the board unmarked.
  if (languageAtOpening >= 0 && languageAtOpening < Languages) markLanguage(languageAtOpening);
  MusicPlayManager::instance().PlaySoundEffect("Music/BoardSlide.mp3");
  return true;
}

engine::MenuItemImage* SettingsLayer::getLanguageButton(int language) const {
  return buttonGroup ? buttonGroup->getChildByTag<engine::MenuItemImage>(language) : nullptr;
}

// The old marker is removed first, so at most one shows.
void SettingsLayer::markLanguage(int language) {
  if (marker) marker->removeFromParent();
  marker = addPopupSprite(board, kMarker, ButtonPosition(language), 0);
}

void SettingsLayer::ReturnToolCallBack(engine::Node* sender) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  const int language = sender ? sender->getTag() : 0;
  GlobalData::instance().setUserLanguage(language);
  markLanguage(language);
  leave(kChosenWait);
}

void SettingsLayer::CloseCallBack(engine::Node*) {
  MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3");
  // The cast turns -1 into a huge unsigned number, so one comparison rejects negatives and values
  // from 7 up. Stored 5 and 6 pass and are kept, although they have no button here.
  if (static_cast<unsigned>(languageAtOpening) < kChosenBelow) {
    leave(0);
    return;
  }
  GlobalData::instance().setUserLanguage(0);
  markLanguage(0);
  // The wait lets the player see the marker on the default before the popup rises.
  leave(kChosenWait);
}

void SettingsLayer::leave(float wait) {
  // The first choice decides: the buttons take nothing more while the popup goes.
  buttonGroup->setEnabled(false);
  engine::FiniteTimeAction* rise = engine::MoveBy::create(0.2f, {0, 600});
  engine::FiniteTimeAction* gone = engine::CallFuncN::create([this](engine::Node* node) { RemoveItself(node); });
  // The actions run on the layer itself, so the node that RemoveItself receives and removes is
  // this layer.
  runAction(wait > 0 ? engine::Sequence::create(engine::DelayTime::create(wait), rise, gone)
                     : engine::Sequence::create(rise, gone));
}

void SettingsLayer::RemoveItself(engine::Node* node) {
  // The opener's group is enabled before the removal, while the layer still has a parent to
  // search.
  if (engine::Node* parent = getParent())
    if (auto* group = parent->getChildByTag<engine::Menu>(OpenerGroupTag)) group->setEnabled(true);
  if (node) node->removeFromParent();
}
