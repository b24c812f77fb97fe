/*
 * Builds the pause board with its five buttons and carries out what each one does. Home and Replay
 * replace the running scene, while Close slides the board away and hands play back to the level
 * through its opener link. The two switches change a flag in GlobalData and lay a mark over their
 * button while that flag is off. The marks are found again by tag, so the flag and the mark have
 * to change together.
 */
#include "popups/PausePlayLayer.h"

#include <functional>

#include "app/AdProtocol.h"
#include "app/GlobalData.h"
#include "app/LoadingTransformLayer.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/OpenerLinks.h"
#include "meta/PopupParts.h"
#include "play/BlastPlayingScene.h"
#include "popups/PopupParts.h"

namespace {

constexpr float kReplaceFade = 0.3f;
constexpr float kInterstitialDelay = 0.5f;
constexpr int kInterstitialFromTopLevel = 5;
constexpr const char* kGameMusic = "Music/GameBGM.mp3";

// Goes through the same player as the other effects; the handlers call it first, before they
// change scenes or settings.
void playButtonSound() { MusicPlayManager::instance().PlaySoundEffect("Music/buttonSub.mp3"); }

engine::MenuItemImage* addButton(const char* normal, const char* pressed, engine::Vec2 at,
                                 std::function<void(engine::Node*)> handler) {
  engine::MenuItemImage* button = engine::MenuItemImage::create(normal, pressed, std::move(handler));
  if (button) button->setPosition(at);
  return button;
}

}  // namespace

bool PausePlayLayer::init() {
  if (!engine::Layer::init()) return false;
  popup_parts::loadMainSheet();
  const engine::Size visible = engine::Director::instance().getVisibleSize();
  addPopupSprite(this, "QX_Stop_Board.png", {visible.width / 2, visible.height / 2}, 0);
  // Read once here and kept, so the delayed advertisement check uses the level count from when the
  // popup opened.
  topLevel = GlobalData::instance().GetLevelOfCurrent();
  isLeaving = 0;

  homeButton = addButton("PauseMenu1.png", "PauseMenu2.png", {300, 390},
                         [this](engine::Node* sender) { ReturnToolCallBack(sender); });
  replayButton = addButton("PauseReplay1.png", "PauseReplay2.png", {410, 390},
                           [this](engine::Node* sender) { ReplayToolCallBack(sender); });
  closeButton = addButton("QX_CloseBtn_1.png", "QX_CloseBtn_2.png", {450, 460},
                          [this](engine::Node* sender) { NextSceneCallBack(sender); });
  // The handler names are crossed: the music button calls SoundCallback, which switches the
  // background music, and the sound button calls MusicCallback, which switches the effects. Both
  // use one picture for normal and pressed, so only the mark tells on from off.
  musicButton =
      addButton("PauseMusic.png", "PauseMusic.png", {80, 390}, [this](engine::Node* sender) { SoundCallback(sender); });
  soundButton =
      addButton("PauseSound.png", "PauseSound.png", {190, 390}, [this](engine::Node* sender) { MusicCallback(sender); });
  buttonMenu = engine::Menu::create({homeButton, replayButton, closeButton, musicButton, soundButton});
  if (buttonMenu) {
    buttonMenu->setPosition(0, 0);
    addChild(buttonMenu, 1);
  }

  const GlobalData& data = GlobalData::instance();
  // Restores the marks from the saved flags, so a switch turned off in an earlier pause opens
  // showing off.
  if (!data.GetBacakMusicFlagOfGame()) addSilentMark(musicButton, "PauseMusicSilent.png", MusicSilentTag);
  if (!data.GetSoundFlagOfGame()) addSilentMark(soundButton, "PauseSilent.png", SoundSilentTag);
  scheduleOnce("ShowInterstitalAds", [this](float dt) { ShowInterstitalAds(dt); }, kInterstitialDelay);
  return true;
}

// The mark is a child of the layer, not of the button. It can take over the button's position
// because the menu sits at (0, 0), and its z-order 2 puts it above the menu at 1.
void PausePlayLayer::addSilentMark(const engine::MenuItemImage* button, const char* picture, int tag) {
  if (!button) return;
  if (engine::Sprite* mark = addPopupSprite(this, picture, button->getPosition(), 2)) mark->setTag(tag);
}

void PausePlayLayer::ShowInterstitalAds(float) {
  // About every second pause, from five levels unlocked on, while advertisements are on.
  if (topLevel >= kInterstitialFromTopLevel && engine::rand() % 2 == 0) AdProtocol::ShowInterstitial(1, 2, 1);
}

void PausePlayLayer::ReturnToolCallBack(engine::Node*) {
  playButtonSound();
  // A second tap during the 0.3 s fade still clicks but must not start another scene change.
  if (isLeaving == 1) return;
  isLeaving = 1;
  MusicPlayManager::instance().StopCurrentBgMusic(true);
  // The destination is stored before the loading scene is created, so it is already in place when
  // that scene is built.
  GlobalData::instance().setWindowType(WindowType::ToLevelMap);
  if (engine::Scene* loading = LoadingTransformLayer::scene())
    engine::Director::instance().replaceScene(loading, kReplaceFade);
}

void PausePlayLayer::ReplayToolCallBack(engine::Node*) {
  playButtonSound();
  if (engine::Scene* level = BlastPlayingScene::scene()) engine::Director::instance().replaceScene(level, kReplaceFade);
}

// Starts the closing slide. The buttons go off at once, so Home or Replay cannot be tapped while
// the board moves, and play resumes only in RemoveItself at the end.
void PausePlayLayer::NextSceneCallBack(engine::Node*) {
  if (closing) return;
  // Play comes back once, when the popup has gone.
  closing = true;
  if (buttonMenu) buttonMenu->setEnabled(false);
  playButtonSound();
  popup_parts::moveThrough(this, {{{0, 700}, 0.3f}}, [this](engine::Node* node) { RemoveItself(node); });
}

// The level is told first, while the popup is still in the scene: the opener link is looked up
// from this layer, and removing the node may destroy the layer.
void PausePlayLayer::RemoveItself(engine::Node* node) {
  if (LevelPopupOpener* level = openerLink<LevelPopupOpener>(this)) level->ContinuePlayGame();
  if (node) node->removeFromParent();
}

// Switches the background music. Turning it off stops the track; turning it on starts the game
// music looping, since the stopped track has to be played again.
void PausePlayLayer::SoundCallback(engine::Node*) {
  GlobalData& data = GlobalData::instance();
  if (data.GetBacakMusicFlagOfGame()) {
    addSilentMark(musicButton, "PauseMusicSilent.png", MusicSilentTag);
    data.SetBackMusicFlag(false);
    MusicPlayManager::instance().StopCurrentBgMusic(true);
    return;
  }
  removeChildByTag(MusicSilentTag);
  data.SetBackMusicFlag(true);
  MusicPlayManager::instance().PlayBackMusic(kGameMusic, true);
}

// Switches the sound effects; the background music is left as it is.
void PausePlayLayer::MusicCallback(engine::Node*) {
  // Heard when the sound goes off, not when it comes back.
  playButtonSound();
  GlobalData& data = GlobalData::instance();
  if (data.GetSoundFlagOfGame()) {
    addSilentMark(soundButton, "PauseSilent.png", SoundSilentTag);
    data.SetSoundFlagOfGame(false);
    return;
  }
  removeChildByTag(SoundSilentTag);
  data.SetSoundFlagOfGame(true);
}

// Converts design units to screen pixels for the platform call. With a design of 480 by 800 on a
// frame of 720 by 1280, the side margin of 20 becomes about 30 pixels, the width about 660 and the
// height 736 - 149 = 587.
void PausePlayLayer::showNativeAd() {
  if (GlobalData::instance().getAdShow() < AdShow::On) return;
  const engine::Director& director = engine::Director::instance();
  const engine::Size frame = director.getFrameSize();
  const engine::Size design = director.getVisibleSize();
  // Divides before multiplying in floating point; the values are cut to whole pixels only when
  // they are passed on.
  const float margin = 20 / design.width * frame.width;
  PlatformBridge::GoogleShowNative(static_cast<int>(frame.width - 2 * margin),
                                   static_cast<int>(460 / design.height * frame.height - 149),
                                   static_cast<int>(margin), 150);
}
