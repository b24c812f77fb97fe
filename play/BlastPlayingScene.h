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
#include "play/reorder/ReorderFields.h"
#include "play/scorebar/ScoreBarFields.h"
#include "play/specials/BearFields.h"
#include "play/specials/BeeFields.h"
#include "play/specials/BombFields.h"
#include "play/specials/ColourBallFields.h"
#include "play/specials/EnergyFields.h"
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
class BlastPlayingScene : public engine::Layer,
                          public LevelStoreOpener,
                          public LevelPopupOpener,
                          public LevelContinueOpener {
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

  // ---- filled by later concerns; the record reader calls it
  void Init_LevelTarget_Positon();     // targets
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
  // The bar creeps towards the score as it stands now.
  void aimStarBarAtScore();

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
  // The end of every move, run as a one-shot timer once the move's blasts have started.
  void SetStartDrop(float dt);
  // The red circle detonates as a knife at position (layer coordinates).
  void SpecialFreezeCallBack(engine::Vec2 position);
  void SpecialFreezeEnd(float dt);
  // Praise and the bombs' countdown, 0.35 s after the turn end.
  void ShowGoodTip(float dt);
  void DiffussionTheCube();       // honey spreads (play/turn/Honey.cpp)
  void BarmbleTheCube(int mode);  // brambles: 0 warns, 1 grows (play/turn/Brambles.cpp)
  void JudgeBigFlyBow();          // blue monsters whose ice is gone go free (play/turn/BlueMonsters.cpp)
  void CheckTheCubeChange(float dt);  // snails not hit this move go back a stage (play/turn/Snails.cpp)

  // ---- reorder (play/reorder)
  void Switch_Check_Blank(float dt);
  void Switch_The_Blank();
  void SwitchRemoveItself(engine::Node* piece);
  void Switch_Over_Fly(float dt);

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

  // ---- line clearers (play/specials/LineClear.cpp, LinePreview.cpp)
  // Fires one line through cell (direction 0 horizontal, 1 vertical); the waves start at position.
  void CrossFruitBow(engine::Vec2 position, int cell, int direction);
  // Blasts the cells of a line one after another, between its blockers (-1 none).
  void CrossLineBow(int direction, int lowBlocker, int highBlocker, int cell);
  // With n below 0 fires both queues and removes every preview square; m is not used.
  void SetBlankCube(int n, int m = 0);
  // Refreshes the preview squares from the queues; nothing when n is below 0.
  void CheckBlankCubeNum(int n);
  void DrawBlankCubeNum(int cell, int direction);
  void RemoveCrossBar(engine::Node* crossbar);
  // The end of a shake: the node is back at (0, 0).
  void SetPositionToZero(engine::Node* node);

  // ---- rings and sparks (play/specials/Rings.cpp, SparkPickers.cpp, SparkLanding.cpp)
  // The 0.08 s tick: line previews, rings on long chains, sparks launched once the board has settled.
  void UpdateTotalScore(float dt);
  void AddLightOnFruit(int cell, int tag);
  // A random idle plain fruit's cell for a spark; 72 when there is none.
  int GetFlyDotNum();
  // The cell a bee or a rocket goes for; 72 when there is none.
  int MagicGetFlyDotNum();
  // A spark has arrived: the fruit it names by its tag becomes a line clearer or a colour ball.
  void HightLightFlyDot(engine::Node* spark);

  // ---- colour balls (play/specials/ColourBall*.cpp)
  void ColorToSameType(engine::Node* ball);
  void ShootLightType(engine::Node* ball);
  void ColorChangeSameType(engine::Node* piece);
  void ColorBallShootLine(engine::Node* ray);
  void FlyToSameType(engine::Node* ray);
  void LightBowType(float dt);
  void ColorBallBowAllScreen(engine::Sprite* ball, int partnerCell);
  void ColorBallDoubleEffect(engine::Node* ball);
  void SetColorballOver(float dt);

  // ---- bombs (play/specials/Bombs.cpp)
  void SetBombFruit(int cell, int count);
  // The bomb in cell explodes; count is not used.
  void BombFruitBow(int cell, int count = 0);

  // ---- obstacle hits (play/specials/ObstacleHits*.cpp, StreetLights.cpp, FruitTree.cpp)
  // A hit on an obstacle or honey: colour 1..6 beside a blast, the obstacle's own code for a direct hit.
  void setObscaleBow(int cell, int code);
  void GetRoadLightTag();
  void RoadLightOver(engine::Node* light);
  void GenerateFruitMove(int cell);
  void GenerateFruitMoveOver(engine::Node* thrown);
  // ---- moves flyers (play/specials/MovesFlyer.cpp)
  // Flies a moves flyer (tagged MovesFlyer + moves) to target, then MoveUpdate.
  void CanFlyToMove(engine::Node* flyer, int unused, engine::Vec2 target);
  // A moves flyer has arrived: its moves are added and, with none worth 1 or 3 still on its way, play goes on.
  void MoveUpdate(engine::Node* flyer);

  // ---- bees (play/specials/Bees.cpp)
  void createBeeFly(engine::Vec2 position, int code);
  void BeeFlyingBodyRotate(engine::Node* bee);
  void BeeFlyingBodyRotateReverse(engine::Node* bee);
  void BeeFlyingOverUpdate(engine::Node* bee);
  void RetryBeeFlight(engine::Node* bee, int retries, engine::Vec2 position, int facing);

  // ---- boom boxes and rockets (play/specials/BoomBoxes.cpp)
  void ColorCreateRocket(engine::Node* anchor);
  void CreateRocket(engine::Vec2 start, int index);
  void RocketFlyOver(engine::Node* rocket);
  void CreateRocketSoundCall(float dt);
  // Removes a boom box or a dead bear and frees its cells.
  void ColorObstaleRemoveItself(engine::Node* anchor);

  // ---- bear monsters (play/specials/Bear*.cpp)
  // The bear beside the chain; -1 when none.
  int CheckMonsterTarget();
  void MonsterSpecialHit(int cell);
  void FruitFlyToMonsterHit(engine::Node* piece);
  void MonsterNumUpdate(engine::Node* piece);
  void MonsterHurtUpdate(engine::Node* anchor);
  void MonsterShowPower(float dt);
  void StartMonsterShow(float dt);
  void MonsterBearAmaShow(engine::Node* anchor);
  void MonsterBearCallback(engine::Armature* body, engine::MovementEventType type, const std::string& movement);
  void StartMonsterShowSound(float dt);

  // ---- energy meter and fire-flies (play/specials/EnergyMeter.cpp)
  // An energy spark has reached the energy meter.
  void LightRemoveItself(engine::Node* spark);
  void ActionZhuFireFly(float dt);
  void RocketFireFly(float dt);
  void RocketFireFlyDot(engine::Node* fireFly);
  void RocketFireFlyDotAgain(engine::Node* fireFly);

  // ---- colour machines (play/specials/ColourMachines.cpp)
  void FruitFlyToMachine(engine::Node* piece, int machineCell, int colour);
  void ColorMachineUpdate(engine::Node* piece);
  void ColorMachineMoveOver(engine::Node* machine);

  // ---- egg generator (play/specials/EggGenerator.cpp)
  void EggGenerateSpecial(int cell);

  // ---- chameleons and pests (play/specials/Butterflies.cpp)
  void ButterFlyColorSchedule(float dt);
  void ColorChangeTheCube();
  void ButterFlyCreateSchedule(float dt);
  // Spawns one pest; its cell, or 0 when none spawned.
  int ChooseTheButterFlyTag();
  void ButterFlyItself(engine::Node* pest);
  void ButterFlyOverItself(engine::Node* pest);

  // ---- rolling roads (play/specials/RoadBuild.cpp, RoadRolling.cpp)
  void CheckIceOnRoad(int cell);       // a road value of 101 and more into its direction and overlay
  void drawRoadTile(int cell);         // the tile picture of a road cell
  void SearchRiverRoadNum(int cell);   // tracing, from board building
  bool AddRiverRoadNum(int cell);      // traces one road from cell; true for a closed loop
  void RoadStartRollingSch(float dt);
  void RoadRotateToRolling();
  void RoadRollingOverSch(float dt);
  void RoadStartOverPosition(engine::Node* piece);
  void RoadWalkOver(engine::Node* piece);

  // ---- boosters, continues and tutorials (play/boosters)
  void ToolSpecialCall(engine::Node* button);
  // n boosters of kind k fly from the screen centre to their button.
  void SetToolNewNum(int k, int n);
  void ToolFlyOverCall(engine::Node* flyIn);
  // The booster hint the level calls for: 0 none, 1..5.
  int CheckTargetTool();
  void ToolFigerShow(int mode, int kind);
  void ToolShinItself(engine::Node* button);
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
  void ContinueGameStart(int moves) override;

  // ---- win, loss and level end (play/end)
  void CheckTargetOver(float dt);
  void CheckTargetOverModified(float dt);
  void ShowWarningToOver(float dt);
  // The level is lost by moves, brambles or an escaping pest: the mascot reacts, the offer follows.
  void LevelFaileShow(float dt);
  void MovesZeroToOver(float dt) override;
  void LevelFailShow(float dt);
  void LevelCompleteShow(float dt);
  void LevelShowOver(float dt);
  void TransToGameOver(float dt);
  // Stores the stars lit and shows the result.
  void LevelCrossShow();
  // A pending loss may no longer hold: moves for a loss by moves take it back
  // at once; pieces still arriving hold it until the end check, no sooner than
  // delay from now, finds the targets met (a win) or not (the loss stands).
  // Nothing when no loss is pending.
  void reconsiderPendingLoss(float delay);

  // ---- bonus time (play/bonus)
  void BlastTimeStart(float dt);
  void BlastTimeBow(float dt);
  void BlastTimeCheck(float dt);
  void BlastTimeEachCheck1(float dt);
  void BlastTimeArr1(float dt);
  void BlastTimeEachBow1(float dt);
  void BlastTimeJump(engine::Node* button);
  void BlastTimeJumpWord(engine::Armature* armature, engine::MovementEventType type, const std::string& movement);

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
  ReorderFields reorder;
  ScoreBarFields scoreBar;
  LineFields lines;
  RingFields rings;
  ColourBallFields colourBall;
  BombFields bombs;
  BeeFields bees;
  BearFields bears;
  EnergyFields energy;
  MachineFields machines;
  PestFields pests;
  RoadFields roads;

 protected:
  ~BlastPlayingScene() override;
};
