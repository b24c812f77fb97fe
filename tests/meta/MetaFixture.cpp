#include "MetaFixture.h"

#include <algorithm>
#include <ctime>

#include "app/GlobalData.h"
#include "engine/media/armature/ArmatureDataManager.h"
#include "engine/media/widgets/Button.h"
#include "meta/ChooseLevelUpShow.h"
#include "meta/EntryGameLayer.h"
#include "meta/LevelChooseLayer.h"

namespace meta_testing {

void MetaFixture::SetUp() {
  AppFixture::SetUp();
  if (!useGeneratedAssets()) GTEST_SKIP() << "this build has no generated asset pack yet";
  for (const char* name : {"CoinGetAni", "Level_Remind"}) {
    const std::string base = std::string("Export/") + name;
    ASSERT_TRUE(engine::ArmatureDataManager::instance().registerAnimation(base + "0.png", base + "0.plist",
                                                                          base + ".ExportJson"));
  }
  startDevice(1);
}

void MetaFixture::startDevice(int highestLevel, int coins) { loadDevice({highestLevel, coins, 0, 0, 0}, 0); }

void MetaFixture::reloadDevice() {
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

ChooseLevelUpShow* MetaFixture::display() const { return running<ChooseLevelUpShow>(); }

engine::Button* MetaFixture::levelButton(const LevelChooseLayer* map, int levelIndex) {
  for (engine::Node* child : map->getButtonLayer()->getChildren())
    if (auto* button = dynamic_cast<engine::Button*>(child); button && button->getActionTag() == levelIndex)
      return button;
  return nullptr;
}

int MetaFixture::played(const std::string& effect) {
  std::vector<std::string> effects = audio().playedEffects();
  return static_cast<int>(std::count(effects.begin(), effects.end(), effect));
}

engine::Vec2 MetaFixture::onScreen(const engine::Node* node) {
  return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void MetaFixture::setLocalDate(int year, int month, int day) {
  std::tm date{};
  date.tm_year = year - 1900;
  date.tm_mon = month - 1;
  date.tm_mday = day;
  date.tm_hour = 12;
  date.tm_isdst = -1;
  clock().set(static_cast<std::int64_t>(std::mktime(&date)));
}

}  // namespace meta_testing
