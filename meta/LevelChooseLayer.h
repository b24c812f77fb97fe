#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"

namespace engine {
class Sprite;
}  // namespace engine

class ChooseLevelUpShow;

// The level map: a tall stack of background tiles that scrolls under the
// finger, one button per level along a winding path (unlocked levels with
// their number and best stars, the levels above as locks), a glow and a
// bobbing guide on the highest unlocked level, and two layers of clouds that
// scroll at two thirds of the map's speed. A tapped level goes through the
// loading screen into that level; Back goes to the title. Built anew on every
// visit from GlobalData and the stored stars.
class LevelChooseLayer : public engine::Layer {
 public:
  static constexpr const char* LayoutFile = "Mode1_Level.plist";
  // The layout's pairs describe one block of the path this high (six tiles).
  static constexpr int LayoutBlockHeight = 4800;
  static constexpr int TileHeight = 800;
  static constexpr int LevelsPerTile = 12;
  // The map shows this many levels while the highest unlocked one is at most
  // MinimumLevelsHighest, and 100 above the highest unlocked (at most 9999) beyond.
  static constexpr int MinimumLevelsShown = 2145;
  static constexpr int MinimumLevelsHighest = 2045;
  static constexpr int MostLevelsShown = 9999;
  static constexpr int GuideRise = 50;
  static constexpr int ViewStartRise = 40;
  // Clouds more than this far above the guide stand still.
  static constexpr int DriftingCloudReach = 1200;
  static constexpr float TitleFadeSeconds = 0.5f;
  static constexpr float LevelFadeSeconds = 0.3f;
  // A move step of at least this many points makes the touch a drag.
  static constexpr float DragStep = 7;

  // A new scene with a new map at z 0 and its heads-up display at (0, 0), z 1;
  // a layer that cannot be built is left out.
  static engine::Scene* scene();
  static LevelChooseLayer* create() { return engine::create<LevelChooseLayer>(); }

  bool init() override;
  void onKeyReleased(int keyCode) override;
  bool onTouchBegan(engine::Touch& touch) override;
  void onTouchMoved(engine::Touch& touch) override;
  void onTouchEnded(engine::Touch& touch) override;

  // The touch handler of every level button; acts when the touch ends on it.
  virtual void chooseCallback(engine::Node* sender, engine::TouchPhase type);
  // What a level button does: stops the map's music, stores the level index
  // and window type 3 and goes to the loading screen, which opens the level.
  static void GoToLevel(int levelIndex);
  // The end of a drifting cloud's flight: a new one takes its row.
  void YunRemoveItself(engine::Node* cloud);

  // ---- the layout file's list of integers
  // Appends each comma-separated piece of the text, read as atoi reads it.
  static void TransferStringToIntArr(const std::string& text, std::vector<int>& numbers);
  // Clears pieces, then appends the text between separators (empty where two
  // touch) and the text after the last one when it is not empty.
  static void SeperateStringArr(const std::string& text, std::vector<std::string>& pieces, char separator);
  // The button centres of one block of the path, from consecutive values (an odd last one is dropped).
  static std::vector<engine::Vec2> PairsOf(const std::vector<int>& numbers);
  // The centre of a level's button: its pair of the block, raised a block per
  // round through the pairs. The origin when there are no pairs.
  static engine::Vec2 LevelPosition(const std::vector<engine::Vec2>& pairs, int levelIndex);
  // The pairs of the game's layout file; none when it, its "PositionList" or
  // the string is missing.
  static std::vector<engine::Vec2> ReadLayout();

  // ---- counts and tiles
  static int LevelsShownFor(int highestUnlocked);
  // The tile that block k (1-based) shows when tiles 1..tileCount exist; 1
  // when there are none.
  static int TileNumberFor(int block, int tileCount);

  // ---- flinging
  struct Fling {
    float distance;  // how far the camera marker goes down (negative: up)
    float seconds;
  };
  // The fling of a lift whose speed measure is v: (lift y - start y) x 1.8.
  static Fling FlingFor(float v, int halfViewHeight);

  // ---- what was built (for the heads-up display and tests)
  int getLevelsShown() const { return levelsShown; }
  int getBackgroundCount() const { return backgroundCount; }
  int getMapHeight() const { return mapHeight; }
  int getHighestUnlocked() const { return highestUnlocked; }
  int getViewStartLevel() const { return viewStartLevel; }
  float getViewStartHeight() const { return viewStartHeight; }
  engine::Vec2 getGuidePoint() const { return guidePoint; }
  float getPathTop() const { return pathTop; }
  engine::Layer* getMapLayer() const { return mapLayer; }
  engine::Layer* getCloudLayer() const { return cloudLayer; }
  engine::Layer* getButtonLayer() const { return buttonLayer; }
  engine::Sprite* getCameraMarker() const { return cameraMarker; }
  engine::Sprite* getCloudCameraMarker() const { return cloudCameraMarker; }
  bool isDragging() const { return dragging; }
  // The lowest and highest height of the camera marker that a touch keeps.
  float lowerBound() const { return static_cast<float>(halfViewHeight); }
  float upperBound() const { return static_cast<float>(mapHeight - halfViewHeight); }

 private:
  void buildBackgrounds();
  void buildButtons(const std::vector<engine::Vec2>& pairs);
  void addUnlockedButton(int levelIndex, engine::Vec2 at);
  void addLock(int levelIndex, engine::Vec2 at);
  void addGuide();
  void buildClouds();
  // A drifting cloud that flies across its row and then calls YunRemoveItself.
  void addDriftingCloud(int row, int picture, engine::Vec2 from, float toX, float pause, float seconds, int z);
  void buildCamera();

  // Whether the camera marker may move by -step (strictly inside the bounds,
  // or coming back in from beyond one).
  bool mayMove(float step) const;
  // Puts the camera marker on the bound it passed and stops both markers.
  void backOnBound();
  // The heads-up display beside the map in its scene, or null.
  ChooseLevelUpShow* headsUpDisplay() const;
  // Rewards still flying or a popup open on the display: leaving now would lose them.
  bool rewardsPending() const;

  int levelsShown = 0;
  engine::Layer* mapLayer = nullptr;
  engine::Layer* cloudLayer = nullptr;
  engine::Layer* buttonLayer = nullptr;
  engine::Vec2 touchStart;
  engine::Vec2 lastTouch;
  engine::Sprite* cameraMarker = nullptr;
  engine::Sprite* cloudCameraMarker = nullptr;
  int mapHeight = 0;
  int highestUnlocked = 1;
  int viewStartLevel = 1;
  int backgroundCount = 0;
  int halfViewHeight = 400;
  bool dragging = false;
  float viewStartHeight = 0;
  engine::Vec2 guidePoint;  // x 0: no guide
  float pathTop = 0;
};
