#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/media/armature/ArmatureAnimation.h"
#include "meta/OpenerLinks.h"
#include "play/LevelSceneFields.h"
#include "play/board/BoardModel.h"
#include "play/bonus/BonusFields.h"
#include "play/boosters/BoosterFields.h"
#include "play/chain/ChainFields.h"
#include "play/cut/CutFields.h"
#include "play/end/EndFields.h"
#include "play/gravity/GravityFields.h"
#include "play/level/LevelHandOver.h"
#include "play/level/LevelRecord.h"
#include "play/scorebar/ScoreBarFields.h"
#include "play/specials/BearFields.h"
#include "play/specials/BeeFields.h"
#include "play/specials/BombFields.h"
#include "play/specials/ColourBallFields.h"
#include "play/specials/LineFields.h"
#include "play/specials/MachineFields.h"
#include "play/specials/PestFields.h"
#include "play/specials/RingFields.h"
#include "play/specials/RoadFields.h"
#include "play/targets/TargetFields.h"
#include "play/turn/TurnFields.h"

namespace engine {
class Touch;
}  // namespace engine

// The screen of one level. One object; its code lives in one file per concern
// under play/, and its fields are grouped by the concern that writes them.
class BlastPlayingScene : public engine::Layer, public LevelStoreOpener, public LevelPopupOpener {
 public:
  // A new scene holding a new level layer (tag 1) for the level stored in GlobalData.
  static engine::Scene* scene();
  static BlastPlayingScene* create() { return engine::create<BlastPlayingScene>(); }

  bool init() override;
  void onEnter() override;
  void onExit() override;

  // ---- level file and level record (play/level)
  // Empties pieces, then appends every piece of text ending at a separator
  // (empty ones too) and the last piece when it is not empty.
  static void SeperateStringArr(const std::string& text, std::vector<std::string>& pieces, char separator);
  // Appends the value of each comma-separated piece of text, read as atoi reads it.
  static void TransferStringToIntArr(const std::string& text, std::vector<int>& list);
  // Reads the level file and the record of level.levelIndex into record, with
  // board building and the target set-up inside; false when the file cannot
  // be read or holds no level.
  bool readLevelRecord(const LevelReadInputs& inputs, const LevelHandOver& handOver);

  // ---- board building (play/board)
  void InitBlankData();
  void InitFruitPostion();
  // Centre of a cell by the board's geometry and offsets.
  engine::Vec2 cellCentre(int cell) const;

  // ---- filled by later concerns; board building and the record reader call them
  void Init_LevelTarget_Positon();     // targets
  void CheckIceOnRoad(int cell);       // roads: a road value of 101 and more into its direction and overlay
  void drawRoadTile(int cell);         // roads: the tile picture of a road cell
  void SearchRiverRoadNum(int cell);   // roads: tracing
  // End of a honey monster's movement: after "hit" it returns to its idle movement.
  void HoneyMonsterCallback(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

  // ---- the scene as a screen: build, play start, pause, Back (play/scene)
  // Opens the target introduction; the time is not read.
  void ShowTargetLayer(float dt) override;
  // Play starts: the five play timers, the tutorials and the opening gift.
  void StartPlayGame();
  // The pause button, and Back while the running scene holds a popup.
  void PlayPause(engine::Node* sender);
  // Back (key code 6): the pause popup over a result popup, else the level map.
  void onKeyReleased(int keyCode) override;
  bool onTouchBegan(engine::Touch& touch) override;
  void onTouchMoved(engine::Touch& touch) override;
  void onTouchEnded(engine::Touch& touch) override;
  // End-of-movement call-backs of skeletal animations; only a completed movement acts.
  void HelloOverCallback(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);
  void SnailOverCallback(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);
  void ArmatureRemoveItself(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);
  // End-of-action call-back: the node leaves its parent, its actions and timers with it.
  void RemoveItself(engine::Node* node);
  void StartMonsterStartSound(float dt);

  // ---- score bar (play/scorebar)
  void ProgressLongWay();
  // The bar's 0.2 s step; it cancels itself at three stars.
  void Check_Update_Progress(float dt);
  void StarShinSetLevel(int star);
  // A star's score from "Scores" (0 when the record gives none), the third never below 1.
  int starScore(int star) const;
  int thirdStarScore() const;
  // Where a star's mark sits on the bar, in whole percents.
  int starMarkPercent(int star) const;

  // ---- targets (play/targets)
  // The icons have reached the target bar: they pulse and the counts appear.
  void TargetShowOut() override;
  // A node flies from the centre of a cell to the icon of a target slot along a curve.
  void TheCutFlyToTarget(engine::Node* node, int cell, int slot);
  // A cleared piece flies to the icon of a target slot; null does nothing.
  void FruitFlyToTarget(engine::Node* node, int slot);
  // The end of both flights: the node has arrived at an icon.
  void TargetUpdate(engine::Node* node);
  // Target slots in use (pairs of "NumOfTarget", at most four).
  int targetSlotCount() const;
  int targetCodeOf(int slot) const;
  // The first slot whose target code is code; -1 when none.
  int targetSlotOf(int code) const;

  // ---- chain input (play/chain)
  bool touchBegan(engine::Touch* touch);
  void touchMoved(engine::Touch* touch);
  // The release of a chain, then a fresh chain colour; others call it with no
  // touch to finish one that has lifted.
  void touchEnded(engine::Touch* touch);
  // The finger tick: grows or cuts back the chain, spends a selected booster,
  // or lets a knife blast what it reaches.
  void Check_Fruit_Cut(float dt);
  // Offers the piece of cell with its chain colour to the chain; 1 when appended.
  int AddCutedTag(int cell, int colour);
  // The link segment between two chained pieces, tagged with the later one's slot.
  void PutLineOnFruit(int fromCell, int toCell, int slot);

  // ---- cutting a chain (play/cut)
  // The chain is let go: three or more pieces are cut, a shorter chain is released.
  void FruitStartBow();
  // The blast of one piece: every blast of the game reaches a piece here.
  void FruitCutedBow(engine::Node* piece);

  // ---- turn end (play/turn)
  void SetStartDrop(float dt);
  void SpecialFreezeEnd(float dt);
  void CheckTheCubeChange(float dt);
  // The bear monster beside the chain; -1 when none.
  int CheckMonsterTarget();

  // ---- reorder (play/reorder)
  void Switch_Check_Blank(float dt);
  void Switch_The_Blank();

  // ---- falling and refill (play/gravity)
  // The refill tick: at most one piece per column falls or enters per run;
  // a run that moves nothing marks the board settled.
  void Check_Blank_Data(float dt);
  // (Re)arms the refill tick: every 0.07 s, every 0.04 s once a continue was taken.
  void armBlankCheck(bool afterContinue);
  // Ends a blast phase: the cut is over unless roads, creatures, colour balls or the level's end hold it.
  void Set_Drop_Flag(float dt);
  // A new piece for the empty cell destination, appearing at source: a drop-point
  // cell, or a position above the board (negative, its column being source + 8).
  void CreateNewFruit(int destination, int source);
  // The fall of piece into destination from source, straight or through a portal.
  void DropFruitDown(engine::Sprite* piece, int destination, int source);
  // Inside a portal fall: the piece reappears just above the portal's exit.
  void DropSetBlank(engine::Node* piece);
  // The landing: a squash, and a key that reached its exit is collected.
  void MoveOverSetBlank(engine::Node* piece);
  // A colour the dynamic difficulty proposes for a new fruit.
  int DynamicDropDown();
  // Collects the key on cell when the cell is a key exit.
  void TheKeyIsDown(int cell);
  // The column through which the next key enters, -1 none.
  int ChooseTheKeyTag();
  // The steps of a settled board; their bodies come with the roads and the creatures.
  void RoadStartRollingSch(float dt);
  void ButterFlyColorSchedule(float dt);

  // ---- special pieces, obstacles and monsters (play/specials)
  // Line clearers.
  void SetBlankCube(int cell);
  void CrossFruitBow(engine::Vec2 position, int cell, int direction);
  void RemoveCrossBar(engine::Node* crossbar);
  void SetPositionToZero(engine::Node* node);
  // Colour balls.
  void ColorToSameType(engine::Node* ball);
  void ShootLightType(engine::Node* ball);
  // A hit on an obstacle or honey beside a blast, or on the obstacle itself.
  void setObscaleBow(int cell, int code);
  void createBeeFly(engine::Vec2 position, int code);
  // Bear monsters.
  void MonsterSpecialHit(int cell);
  void FruitFlyToMonsterHit(engine::Node* piece);
  // An energy spark has reached the energy meter.
  void LightRemoveItself(engine::Node* spark);
  void FruitFlyToMachine(engine::Node* piece, int machineCell, int colour);
  void EggGenerateSpecial(int cell);
  // Rings and sparks.
  void UpdateTotalScore(float dt);
  // A random idle plain fruit's cell for a spark; 72 when there is none.
  int GetFlyDotNum();
  void HightLightFlyDot(engine::Node* spark);

  // ---- boosters, continues and tutorials (play/boosters)
  void ToolSpecialCall(engine::Node* button);
  void TeachTipShow(int type);
  void ToolTipShow(int booster);
  // A "+n" moves bonus flies from position to the moves counter after delay.
  void RelifeMoveUpdate(int moves, engine::Vec2 position, float delay);
  void ContinuePlayGame() override;
  void BuyOverContinuePlayGame(int boosters) override;
  void NoCoinContinuePlayGame() override;
  // The coin store opened for lack of coins closes: play resumes.
  void GetCoinContinuePlayGame() override;
  // Boosters were credited: the booster buttons show the new counts.
  void ToolFreshNumCall() override;
  void ContinueGameStart(int moves);

  // ---- win, loss and level end (play/end)
  void CheckTargetOver(float dt);
  void MovesZeroToOver(float dt);
  void LevelFailShow(float dt);

  // ---- one-shot timers of the scene, named after the operation they run
  void armOnce(std::string_view name, void (BlastPlayingScene::*operation)(float), float delay) {
    scheduleOnce(name, [this, operation](float dt) { (this->*operation)(dt); }, delay);
  }

  // ---- fields, by the concern that owns them
  LevelSceneFields level;
  LevelRecordFields record;
  BoardFields board;
  TargetFields targets;
  ChainFields chain;
  CutFields cut;
  GravityFields gravity;
  TurnFields turn;
  EndFields end;
  BonusFields bonus;
  BoosterFields boosters;
  ScoreBarFields scoreBar;
  LineFields lines;
  RingFields rings;
  ColourBallFields colourBall;
  BombFields bombs;
  BeeFields bees;
  BearFields bears;
  MachineFields machines;
  PestFields pests;
  RoadFields roads;

 protected:
  ~BlastPlayingScene() override;
};
