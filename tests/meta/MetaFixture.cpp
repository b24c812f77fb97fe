#include "MetaFixture.h"

#include <algorithm>

#include "app/GlobalData.h"
#include "engine/core/Director.h"
#include "engine/media/armature/ArmatureDataManager.h"

namespace meta_testing {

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

int OpenerProbe::count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void MetaFixture::SetUp() {
  AppFixture::SetUp();
  if (!useGeneratedAssets()) GTEST_SKIP() << "this build has no generated asset pack yet";
  GlobalData::instance().LoadPlayerData();
  engine::ArmatureDataManager& animations = engine::ArmatureDataManager::instance();
  for (const char* name : {"CoinGetAni", "SuperDealAni"}) {
    const std::string base = std::string("Export/") + name;
    ASSERT_TRUE(animations.registerAnimation(base + "0.png", base + "0.plist", base + ".ExportJson")) << name;
  }
}

void MetaFixture::setBalance(int coins) {
  GlobalData& data = GlobalData::instance();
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
  for (const engine::Node* n = node; n; n = n->getParent())
    if (n == engine::Director::instance().getRunningScene()) return node->isRunning();
  return false;
}

}  // namespace meta_testing
