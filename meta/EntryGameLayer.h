#pragma once

#include "account/AccountButtonOwner.h"
#include "engine/core/Scene.h"

namespace engine {
class Menu;
class MenuItemImage;
class Sprite;
}  // namespace engine

// The title screen: the logo, the pulsing Play button, a drop-down with the
// music and sound switches and the social page, links to rating and sharing,
// the account popups, and the Back key that leaves the app. Alone in its
// scene; it keeps no state of its own beyond the visit.
class EntryGameLayer : public engine::Layer, public AccountButtonOwner {
 public:
  static constexpr int SceneTag = 22;
  static constexpr int PlayButtonTag = 1;
  static constexpr int SettingsGroupTag = 7;
  static constexpr int MusicOffMarkerTag = 8;
  static constexpr int SoundOffMarkerTag = 6;
  // The account popups open on the title under this tag.
  static constexpr int PopupTag = 800;
  // Where the drop-down's buttons rest while it is closed: on the Settings button.
  static constexpr float SettingsX = 50, SettingsY = 140;
  static constexpr float LogoStartY = 1000;
  static constexpr float MapFadeSeconds = 0.3f;

  // A new scene holding a new title layer at z-order -1 with tag 22; the
  // scene stays empty when the layer cannot be built.
  static engine::Scene* scene();
  static EntryGameLayer* create() { return engine::create<EntryGameLayer>(); }

  void onEnter() override;
  void onExit() override;
  bool init() override;
  void onKeyReleased(int keyCode) override;

  // The account button: the sign-in popup while no player id is stored, the
  // sign-out popup otherwise. The sign-in popup calls it with no sender after
  // a successful sign-in.
  void ChenJiuCallFor(engine::Node* sender) override;

  // ---- button handlers
  void MenuItemCallBack(engine::Node* sender);  // Play
  void FenXiangCallBack(engine::Node* sender);  // share
  void PingjiaCallback(engine::Node* sender);   // like
  void SettingMenuFor(engine::Node* sender);    // opens or closes the drop-down
  void MusicButtonCallFor(engine::Node* sender);
  void SoundButtonCallFor(engine::Node* sender);
  void FaceBookCallBack(engine::Node* sender);
  void DeleteAccountCallFor(engine::Node* sender);
  // Asks the platform to sign the player in.
  void CheckGoogleLoginFor(engine::Node* sender);
  // The end of the drop-down's closing move: flips the group's visibility.
  void MenuShowOFF(engine::Node* node);

  // ---- timers
  // Once, 1 s after the title entered: the idle animations and the sign-in prompt.
  void StartActionSchedule(float dt);
  // Kept for the platform sign-in status; nothing arms it.
  void CheckGoogleLogin(float dt);

  engine::Sprite* getLogoSprite() const { return logoSprite; }
  engine::MenuItemImage* getPlayButton() const { return playButton; }
  engine::Menu* getSettingsGroup() const { return settingsGroup; }
  engine::MenuItemImage* getMusicButton() const { return musicButton; }
  engine::MenuItemImage* getSoundButton() const { return soundButton; }
  engine::MenuItemImage* getFacebookButton() const { return facebookButton; }
  int getPlayPressed() const { return playPressed; }

 private:
  void buildButtons();
  void openDropDown();
  void closeDropDown();
  // Puts an off marker on a switch at its centre.
  static void addOffMarker(engine::Node* button, const char* picture, int tag);
  // Opens an account popup on the title; a popup that cannot be built is left out.
  void showPopup(engine::Layer* popup);

  engine::Sprite* logoSprite = nullptr;
  engine::MenuItemImage* playButton = nullptr;
  engine::Menu* settingsGroup = nullptr;
  int playPressed = -1;
  engine::MenuItemImage* musicButton = nullptr;
  engine::MenuItemImage* soundButton = nullptr;
  engine::MenuItemImage* facebookButton = nullptr;
};

// The library's one native method for the app's Java part. It ignores its
// arguments and does nothing: no Java call reaches the game through it.
extern "C" void Java_com_DaveVuridi_onGameCall(void* javaEnv, void* caller);
