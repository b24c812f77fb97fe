/*
 * Builds the title screen and answers its buttons. init places the pictures and two menus, one
 * always visible and one for the drop-down, then onEnter runs the entrance moves and arms a
 * one-second timer that starts the endless idle animations. The music and sound switches keep
 * their state in GlobalData, and an off marker on each button mirrors it, so both are updated
 * together. Play swaps the scene for the level map; the other buttons call the platform, work the
 * drop-down or open an account popup above the title.
 */
#include "meta/EntryGameLayer.h"

#include "account/DeleteAccountLayer.h"
#include "account/SignInLayer.h"
#include "account/SignOutLayer.h"
#include "app/GlobalData.h"
#include "app/MusicPlayManager.h"
#include "app/PlatformBridge.h"
#include "engine/core/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Input.h"
#include "engine/media/Sprite.h"
#include "engine/media/widgets/Menu.h"
#include "engine/media/widgets/MenuItem.h"
#include "meta/LevelChooseLayer.h"
#include "meta/PopupParts.h"

namespace {

constexpr const char* kButtonSound = "Music/buttonSub.mp3";
constexpr const char* kTitleMusic = "Music/MainBGM.mp3";
constexpr const char* kMusicOffMarker = "QX_Main_MusicBtnClose_1.png";
constexpr const char* kSoundOffMarker = "QX_Main_SoundBtnClose_1.png";
// The drop-down's moves, in seconds.
constexpr float kDropMove = 0.15f;
// The lag between one button and the next. Opening starts the three at 0, 0.08 and 0.16 s, so the
// last arrives at 0.31 s; closing starts them at 0.08, 0.16 and 0.24 s and ends at 0.39 s.
constexpr float kDropStep = 0.08f;
// A button the platform sign-in status would switch off; the drop-down holds none.
constexpr int kSignInButtonTag = 22;

void playButtonSound() { MusicPlayManager::instance().PlaySoundEffect(kButtonSound); }

// An image button at a place and scale; null when a picture is missing.
engine::MenuItemImage* imageButton(const char* normal, const char* pressed, engine::Vec2 at, float scale,
                                   engine::MenuCallback callback) {
  engine::MenuItemImage* button = engine::MenuItemImage::create(normal, pressed, std::move(callback));
  // A button member can therefore stay null for the whole visit, which is why the handlers and
  // animations test it before use.
  if (!button) return nullptr;
  button->setPosition(at);
  button->setScale(scale);
  return button;
}

// A move to a point after a wait (none when 0), then an optional end step.
engine::Action* dropMove(float wait, engine::Vec2 to, engine::FiniteTimeAction* end = nullptr) {
  // The steps run one after another, so the end step fires only once the button has arrived. With
  // a wait of 0.24 s that is 0.39 s after the start.
  std::vector<engine::FiniteTimeAction*> steps;
  if (wait > 0) steps.push_back(engine::DelayTime::create(wait));
  steps.push_back(engine::MoveTo::create(kDropMove, to));
  if (end) steps.push_back(end);
  return engine::Sequence::createWithList(steps);
}

}  // namespace

engine::Scene* EntryGameLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (!scene) return nullptr;
  if (EntryGameLayer* layer = create()) scene->addChild(layer, -1, SceneTag);
  return scene;
}

bool EntryGameLayer::init() {
  if (!engine::Layer::init()) return false;
  engine::Director& director = engine::Director::instance();
  const engine::Size visible = director.getVisibleSize();
  const engine::Vec2 origin = director.getVisibleOrigin();

  if (engine::Sprite* background = engine::Sprite::create("QX_Main_Bg.png")) {
    background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(background, 0);
  }
  // Starts above the top edge and slides in when the title enters.
  logoSprite = engine::Sprite::create("QX_Logo.png");
  if (logoSprite) {
    logoSprite->setPosition(visible.width / 2, LogoStartY);
    addChild(logoSprite, 1);
  }
  // Later screens take their frames from the cache by name.
  popup_parts::loadMainSheet();
  // Has to run before the flags are read below: the off markers become children of the music and
  // sound buttons, and addOffMarker does nothing for a button that is still null.
  buildButtons();

  // Stays -1 until Play is tapped, then becomes 1 and is not set back here; scene() builds a new
  // layer, which starts at -1 again.
  playPressed = -1;
  setKeyboardEnabled(true);

  GlobalData& data = GlobalData::instance();
  MusicPlayManager& music = MusicPlayManager::instance();
  if (data.GetBacakMusicFlagOfGame()) {
    // Coming back from the map the title music still plays: it is not restarted.
    if (!music.IsPlayBackMusic()) music.PlayBackMusic(kTitleMusic, true);
  } else {
    addOffMarker(musicButton, kMusicOffMarker, MusicOffMarkerTag);
  }
  // The sound switch needs only its marker, as there is no running effect to start or stop here.
  if (!data.GetSoundFlagOfGame()) addOffMarker(soundButton, kSoundOffMarker, SoundOffMarkerTag);
  return true;
}

void EntryGameLayer::buildButtons() {
  const engine::Director& director = engine::Director::instance();
  const engine::Size visible = director.getVisibleSize();
  const engine::Vec2 origin = director.getVisibleOrigin();
  const engine::Vec2 settingsAt{SettingsX, SettingsY};
  // Turns a member method into a menu callback. The callback holds a bare pointer to this layer,
  // so the buttons must not outlive it; they hang in menus that are its own children.
  auto handler = [this](void (EntryGameLayer::*method)(engine::Node*)) {
    return [this, method](engine::Node* sender) { (this->*method)(sender); };
  };

  engine::MenuItemImage* share =
      imageButton("fx.png", "fx01.png", {450, 770}, 1, handler(&EntryGameLayer::FenXiangCallBack));
  engine::MenuItemImage* like =
      imageButton("Main_Like_1.png", "Main_Like_2.png", {400, 770}, 1, handler(&EntryGameLayer::PingjiaCallback));
  engine::MenuItemImage* settings = imageButton("QX_Main_SettingBtn_1.png", "QX_Main_SettingBtn_2.png", settingsAt,
                                                0.7f, handler(&EntryGameLayer::SettingMenuFor));
  // Scale 0 keeps Play unseen until onEnter grows it to full size.
  playButton = imageButton("QX_Main_PlayBtn_1.png", "QX_Main_PlayBtn_2.png", {origin.x + visible.width / 2, 120}, 0,
                           handler(&EntryGameLayer::MenuItemCallBack));
  if (playButton) playButton->setTag(PlayButtonTag);
  // Both states use the same picture, since the off marker on top tells whether music is on. Like
  // the sound and social buttons, it starts stacked on the Settings button.
  musicButton = imageButton("QX_Main_MusicBtn_1.png", "QX_Main_MusicBtn_1.png", settingsAt, 0.8f,
                            handler(&EntryGameLayer::MusicButtonCallFor));
  facebookButton =
      imageButton("Main_FbBtn_1.png", "Main_FbBtn_2.png", settingsAt, 0.8f, handler(&EntryGameLayer::FaceBookCallBack));
  engine::MenuItemImage* account = imageButton("SignLayer/QX_Main_Signin0.png", "SignLayer/QX_Main_Signin1.png",
                                               {visible.width - 50, 140}, 1, handler(&EntryGameLayer::ChenJiuCallFor));
  soundButton = imageButton("QX_Main_SoundBtn_1.png", "QX_Main_SoundBtn_1.png", settingsAt, 0.8f,
                            handler(&EntryGameLayer::SoundButtonCallFor));
  engine::MenuItemImage* deleteAccount =
      imageButton("DeleteAccount/DeleteAccount_1.png", "DeleteAccount/DeleteAccount_0.png", {40, 770}, 0.8f,
                  handler(&EntryGameLayer::DeleteAccountCallFor));

  // At z 2 this menu lies above the drop-down's z 1, so the Settings button covers the others as
  // they slide out from it and back.
  if (engine::Menu* buttons = engine::Menu::create({playButton, share, settings, account, like, deleteAccount})) {
    buttons->setPosition(0, 0);
    addChild(buttons, 2);
  }
  // A menu of its own lets the three buttons be shown and hidden together. Placed at (0, 0), it
  // leaves their positions in the layer's coordinates, which the drop-down's moves rely on.
  settingsGroup = engine::Menu::create({musicButton, soundButton, facebookButton});
  if (settingsGroup) {
    settingsGroup->setPosition(0, 0);
    settingsGroup->setVisible(false);
    addChild(settingsGroup, 1, SettingsGroupTag);
  }
}

void EntryGameLayer::addOffMarker(engine::Node* button, const char* picture, int tag) {
  if (!button) return;
  engine::Sprite* marker = engine::Sprite::create(picture);
  if (!marker) return;
  // The marker's position is relative to the button, so half the button's size is its centre: (40,
  // 30) on a button of 80 by 60.
  const engine::Size size = button->getContentSize();
  marker->setPosition(size.width / 2, size.height / 2);
  button->addChild(marker, 2, tag);
}

void EntryGameLayer::onEnter() {
  engine::Layer::onEnter();
  // Relative to the starting height: from y 1000 the logo comes down to y 650.
  if (logoSprite) logoSprite->runAction(engine::MoveBy::create(0.6f, {0, -350}));
  if (playButton) playButton->runAction(engine::ScaleTo::create(0.6f, 1));
  // The entrance moves take 0.6 s, so at 1 s they are over and the idle loops do not compete with
  // them for the scale.
  scheduleOnce(
      "StartActionSchedule", [this](float dt) { StartActionSchedule(dt); }, 1);
}

void EntryGameLayer::onExit() { engine::Layer::onExit(); }

void EntryGameLayer::StartActionSchedule(float) {
  using engine::ScaleTo;
  if (logoSprite)
    logoSprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create(ScaleTo::create(1.2f, 1.03f, 0.98f), ScaleTo::create(1.2f, 1, 1),
                                 ScaleTo::create(1.2f, 0.98f, 1.03f), ScaleTo::create(1.2f, 1, 1))));
  // Squash, stretch and settle take 0.52 s, then Play rests for 3 s. The loop ends at scale 1,
  // where it also begins, so the repeat shows no jump.
  if (playButton)
    playButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        ScaleTo::create(0.18f, 1.16f, 0.84f), ScaleTo::create(0.1f, 1, 1), ScaleTo::create(0.1f, 0.9f, 1.1f),
        ScaleTo::create(0.14f, 1, 1), engine::DelayTime::create(3))));
  // Until the first star is won, every visit asks for the platform sign-in.
  const GlobalData& data = GlobalData::instance();
  // Both conditions must hold: a user language of 0 or more stops the prompt even without a star.
  // The button handler is called directly, so the prompt comes with the button sound though
  // nothing was tapped.
  if (data.GetCurrentGroupStars() == 0 && data.getUserLanguage() < 0) CheckGoogleLoginFor(nullptr);
}

void EntryGameLayer::CheckGoogleLoginFor(engine::Node*) {
  playButtonSound();
  PlatformBridge::GoogleLogin();
}

void EntryGameLayer::CheckGoogleLogin(float) {
  if (PlatformBridge::GoogleLoginStatus() != 1) return;
  GlobalData::instance().SetSiginFlag(0);
  engine::Node* group = getChildByTag(SettingsGroupTag);
  auto* signIn = group ? group->getChildByTag<engine::MenuItem>(kSignInButtonTag) : nullptr;
  if (!signIn) return;
  signIn->setEnabled(false);
  unschedule("CheckGoogleLogin");
}

void EntryGameLayer::MenuItemCallBack(engine::Node*) {
  // One transition only, however often Play is pressed during the fade.
  if (playPressed > 0) return;
  playPressed = 1;
  playButtonSound();
  if (engine::Scene* map = LevelChooseLayer::scene()) engine::Director::instance().replaceScene(map, MapFadeSeconds);
}

void EntryGameLayer::FenXiangCallBack(engine::Node*) {
  playButtonSound();
  PlatformBridge::GoogleShare();
}

void EntryGameLayer::PingjiaCallback(engine::Node*) {
  playButtonSound();
  PlatformBridge::GoogleLike();
}

void EntryGameLayer::FaceBookCallBack(engine::Node*) {
  playButtonSound();
  PlatformBridge::GoogleToFaceBook();
}

void EntryGameLayer::SettingMenuFor(engine::Node*) {
  playButtonSound();
  if (!settingsGroup) return;
  // The group's visibility is the drop-down's only state. It stays true during the closing move
  // and changes when the music button arrives.
  if (settingsGroup->isVisible())
    closeDropDown();
  else
    openDropDown();
}

// Expects settingsGroup to exist, which SettingMenuFor has checked. The group is shown before the
// moves start, otherwise the buttons would travel unseen.
void EntryGameLayer::openDropDown() {
  settingsGroup->setVisible(true);
  if (musicButton) musicButton->runAction(dropMove(0, {30, 200}));
  if (soundButton) soundButton->runAction(dropMove(kDropStep, {80, 200}));
  if (facebookButton) facebookButton->runAction(dropMove(2 * kDropStep, {110, 160}));
}

void EntryGameLayer::closeDropDown() {
  const engine::Vec2 home{SettingsX, SettingsY};
  // Closing reverses the opening order. The waits give the music button the latest arrival,
  // because its end step hides the whole group and would cut off a button still on its way.
  if (facebookButton) facebookButton->runAction(dropMove(kDropStep, home));
  if (soundButton) soundButton->runAction(dropMove(2 * kDropStep, home));
  // Music comes home last; its arrival hides the group. Closing again while it
  // closes queues a second arrival, which shows the group again.
  if (musicButton)
    musicButton->runAction(
        dropMove(3 * kDropStep, home, engine::CallFuncN::create([this](engine::Node* node) { MenuShowOFF(node); })));
}

void EntryGameLayer::MenuShowOFF(engine::Node*) {
  if (settingsGroup) settingsGroup->setVisible(!settingsGroup->isVisible());
}

void EntryGameLayer::MusicButtonCallFor(engine::Node*) {
  playButtonSound();
  GlobalData& data = GlobalData::instance();
  MusicPlayManager& music = MusicPlayManager::instance();
  // The flag still holds the state before the tap, so true means the player is switching music
  // off. Each branch changes marker, flag and playback together; the next title reads the flag in
  // init.
  if (data.GetBacakMusicFlagOfGame()) {
    addOffMarker(musicButton, kMusicOffMarker, MusicOffMarkerTag);
    data.SetBackMusicFlag(false);
    music.StopCurrentBgMusic(true);
  } else {
    if (musicButton) musicButton->removeChildByTag(MusicOffMarkerTag);
    data.SetBackMusicFlag(true);
    music.PlayBackMusic(kTitleMusic, true);
  }
}

void EntryGameLayer::SoundButtonCallFor(engine::Node*) {
  // Played before the switch changes: turning sound off is heard, turning it on is not.
  playButtonSound();
  GlobalData& data = GlobalData::instance();
  if (data.GetSoundFlagOfGame()) {
    addOffMarker(soundButton, kSoundOffMarker, SoundOffMarkerTag);
    data.SetSoundFlagOfGame(false);
  } else {
    // The tag finds the marker whether init or an earlier tap put it there.
    if (soundButton) soundButton->removeChildByTag(SoundOffMarkerTag);
    data.SetSoundFlagOfGame(true);
  }
}

void EntryGameLayer::ChenJiuCallFor(engine::Node*) {
  playButtonSound();
  // An id of 0 or below counts as signed out; 1 is the lowest that opens the sign-out popup.
  if (GlobalData::instance().GetPlayerID() < 1)
    showPopup(SignInLayer::create());
  else
    showPopup(SignOutLayer::create());
}

void EntryGameLayer::DeleteAccountCallFor(engine::Node*) {
  playButtonSound();
  showPopup(DeleteAccountLayer::create());
}

void EntryGameLayer::showPopup(engine::Layer* popup) {
  if (!popup) return;
  popup->setPosition(0, 0);
  // z 3 puts the popup above both menus, which lie at 1 and 2.
  addChild(popup, 3, PopupTag);
}

void EntryGameLayer::onKeyReleased(int keyCode) {
  // Leaves the app even while an account popup is open; no sound.
  if (keyCode == engine::KeyCode::Back) PlatformBridge::GoogleExitGame();
}

// Java by default finds a native method by its exported name, so the C linkage and the exact
// spelling must both stay.
extern "C" void Java_com_DaveVuridi_onGameCall(void*, void*) {}
