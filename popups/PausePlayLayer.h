#pragma once

#include "engine/core/Scene.h"

namespace engine {
class Menu;
class MenuItemImage;
}  // namespace engine

// The pause popup that drops over a level from its pause button: back to the
// level map (Home), replay the level, close and go on playing, and the music
// and sound switches. Half a second after it opens it may show an
// interstitial advertisement. It has no touch listener, so it swallows
// nothing and stops nothing in the level; the Back key stays with the level.
class PausePlayLayer : public engine::Layer {
 public:
  // The marks laid over a switch while it is off.
  static constexpr int MusicSilentTag = 6;
  static constexpr int SoundSilentTag = 8;

  static PausePlayLayer* create() { return engine::create<PausePlayLayer>(); }
  bool init() override;

  // ---- buttons
  // Home: through the loading screen to the level map.
  void ReturnToolCallBack(engine::Node* sender);
  // Replay: a new level scene for the same level.
  void ReplayToolCallBack(engine::Node* sender);
  // Close: slides back up, then gives play back.
  void NextSceneCallBack(engine::Node* sender);
  // The music button (background music) and the sound button (effects).
  void SoundCallback(engine::Node* sender);
  void MusicCallback(engine::Node* sender);
  // ---- timers and the ends of actions
  void ShowInterstitalAds(float dt);
  void RemoveItself(engine::Node* node);
  // ---- operations no button reaches
  void TansToNextScene(float) {}
  void showNativeAd();

  // ---- what the popup shows and keeps
  int getTopLevel() const { return topLevel; }
  int getIsLeaving() const { return isLeaving; }
  engine::Menu* getButtonMenu() const { return buttonMenu; }
  engine::MenuItemImage* getHomeButton() const { return homeButton; }
  engine::MenuItemImage* getReplayButton() const { return replayButton; }
  engine::MenuItemImage* getCloseButton() const { return closeButton; }
  engine::MenuItemImage* getMusicButton() const { return musicButton; }
  engine::MenuItemImage* getSoundButton() const { return soundButton; }

 private:
  void addSilentMark(const engine::MenuItemImage* button, const char* picture, int tag);

  int topLevel = 1;
  int isLeaving = 0;
  engine::Menu* buttonMenu = nullptr;
  engine::MenuItemImage* homeButton = nullptr;
  engine::MenuItemImage* replayButton = nullptr;
  engine::MenuItemImage* closeButton = nullptr;
  engine::MenuItemImage* musicButton = nullptr;
  engine::MenuItemImage* soundButton = nullptr;
  bool closing = false;
};
