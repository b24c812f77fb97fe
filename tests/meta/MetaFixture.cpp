/*
 * Gives the meta tests a loaded device, quick ways to put a title, map or popup on screen, and a
 * probe opener that writes down what popups ask of it. SetUp loads the player's data and registers
 * the animations before a test builds its first scene. The helpers share the one GlobalData
 * instance, the store and the director's running scene, so a test sets up the device first and
 * shows a scene after it.
 */
#include "MetaFixture.h"

#include <algorithm>
#include <ctime>

#include "app/GlobalData.h"
#include "engine/core/Director.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "engine/media/widgets/Button.h"
#include "meta/ChooseLevelUpShow.h"
#include "meta/EntryGameLayer.h"
#include "meta/LevelChooseLayer.h"

namespace meta_testing {

// Noting the balance at this moment lets a test prove that the coins were booked before the
// refresh was asked for.
void OpenerProbe::SetCoinNewNum() {
  calls.push_back("SetCoinNewNum");
  refreshedBalances.push_back(GlobalData::instance().getTotalCoin());
}

void OpenerProbe::RewardCoinContinueGame(int times) {
  calls.push_back("RewardCoinContinueGame(" + std::to_string(times) + ")");
}

void OpenerProbe::DoubleTheLuckyGift(int rewardType, int amount) {
  calls.push_back("DoubleTheLuckyGift(" + std::to_string(rewardType) + "," + std::to_string(amount) + ")");
}

void OpenerProbe::ToolFreshNumCall() {
  calls.push_back("ToolFreshNumCall");
  const GlobalData& data = GlobalData::instance();
  refreshedBoosters.push_back({data.getToolNum(1), data.getToolNum(2), data.getToolNum(3)});
}

void OpenerProbe::ContinueGameStart(int moves) { calls.push_back("ContinueGameStart(" + std::to_string(moves) + ")"); }

void OpenerProbe::RebackWindowCoin(int amount) {
  calls.push_back("RebackWindowCoin(" + std::to_string(amount) + ")");
  refreshedBalances.push_back(GlobalData::instance().getTotalCoin());
}

// Compares the whole text, arguments included: "ContinueGameStart(5)" is found,
// "ContinueGameStart" alone is not.
int OpenerProbe::count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void MetaFixture::SetUp() {
  AppFixture::SetUp();
  // Skipping leaves just this function; a derived SetUp has to test IsSkipped() before it goes on.
  if (!useGeneratedAssets()) GTEST_SKIP() << "this build has no generated asset pack yet";
  GlobalData::instance().LoadPlayerData();
  engine::ArmatureDataManager& animations = engine::ArmatureDataManager::instance();
  for (const char* name : {"Export/CoinGetAni", "Export/SuperDealAni", "Export/Level_Remind",
                           "Cinema/SweetCinemaAnimation"}) {
    const std::string base = name;
    ASSERT_TRUE(animations.registerAnimation(base + "0.png", base + "0.plist", base + ".ExportJson")) << name;
  }
}

void MetaFixture::setBalance(int coins) {
  GlobalData& data = GlobalData::instance();
  // setTotalCoin adds, so the difference is passed: going from 250 to 100 adds -150.
  data.setTotalCoin(coins - data.getTotalCoin());
}

OpenerProbe* MetaFixture::addOpener() {
  OpenerProbe* opener = OpenerProbe::create();
  scene()->addChild(opener);
  return opener;
}

engine::Vec2 MetaFixture::worldOf(const engine::Node* node, engine::Vec2 local) {
  return node->convertToWorldSpace(local);
}

void MetaFixture::tapNode(const engine::Node* node) {
  const engine::Size size = node->getContentSize();
  tapAt(worldOf(node, {size.width / 2, size.height / 2}));
}

int MetaFixture::effectCount(const std::string& file) {
  auto effects = audio().playedEffects();
  return static_cast<int>(std::count(effects.begin(), effects.end(), file));
}

bool MetaFixture::onScreen(const engine::Node* node) {
  // A popup taken off its opener has no way up to the scene, so the climb ends in false; the
  // caller must still hold the node.
  for (const engine::Node* n = node; n; n = n->getParent())
    if (n == engine::Director::instance().getRunningScene()) return node->isRunning();
  return false;
}

void MetaFixture::startDevice(int highestLevel, int coins) { loadDevice({highestLevel, coins, 0, 0, 0}, 0); }

void MetaFixture::reloadDevice() {
  // Flushed before the instance is dropped, because the new one reads its data back from the
  // store.
  store().flush();
  GlobalData::resetInstance();
  GlobalData::instance().LoadPlayerData();
}

EntryGameLayer* MetaFixture::showTitle() {
  director().runWithScene(EntryGameLayer::scene());
  return running<EntryGameLayer>();
}

LevelChooseLayer* MetaFixture::showMap() {
  director().runWithScene(LevelChooseLayer::scene());
  return running<LevelChooseLayer>();
}

ChooseLevelUpShow* MetaFixture::display() { return running<ChooseLevelUpShow>(); }

engine::Button* MetaFixture::levelButton(const LevelChooseLayer* map, int levelIndex) {
  for (engine::Node* child : map->getButtonLayer()->getChildren())
    if (auto* button = dynamic_cast<engine::Button*>(child); button && button->getActionTag() == levelIndex)
      return button;
  return nullptr;
}

void MetaFixture::setLocalDate(int year, int month, int day) {
  std::tm date{};
  // std::tm counts years from 1900 and months from 0, and -1 lets mktime work out summer time for
  // that day.
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  date.tm_hour = 12;
  date.tm_isdst = -1;
  clock().set(static_cast<std::int64_t>(std::mktime(&date)));
}

}  // namespace meta_testing
