#include <string>
#include <vector>

#include "GameDriverFixture.h"
#include "engine/media/Label.h"
#include "host/driver/Dumps.h"
#include "play/hud/ShowLevelTime.h"
#include "support/LevelFiles.h"

// The level's heads-up display on the generated pack, as a player sees it
// once play has started: no two of its numbers overlap, whatever targets the
// level sets and however large the numbers grow, and every one stays on the
// screen.
namespace {

class LevelHudLayoutTest : public GameDriverFixture {
 protected:
  std::filesystem::path prepareAssets() override {
    testing_support::linkGeneratedPackWithoutLevels(pack.path());
    return pack.path();
  }

  ShowLevelTime* playLevelWith(const std::string& targets) {
    testing_support::writeLevelFile(pack / "LevelOfGuanKaList.plist",
                                    {{{"Moves", "25"},
                                      {"LineData", "0,0,0,1,0,1,0,0,2,0,2,0,0,3,0"},
                                      {"Scores", "100,200,300"},
                                      {"NumOfTarget", targets}}});
    step("advance 2");
    step("open-level 0");
    driver->backend().advanceUntil(8, [] { return level() && level()->isScheduled("Check_Fruit_Cut"); });
    return level() ? level()->level.levelHud : nullptr;
  }

  // The labels the display shows now, with their boxes on the screen.
  static std::vector<std::pair<const engine::Label*, engine::Rect>> shownLabels(engine::Node* node) {
    std::vector<std::pair<const engine::Label*, engine::Rect>> found;
    for (engine::Node* child : node->getChildren()) {
      if (auto* label = dynamic_cast<const engine::Label*>(child); label && !label->getString().empty() &&
                                                                  host::isShown(label))
        found.emplace_back(label, host::screenBox(label));
      for (const auto& deeper : shownLabels(child)) found.push_back(deeper);
    }
    return found;
  }

  testing_support::TempDir pack;
};

TEST_F(LevelHudLayoutTest, NoTwoLabelsOverlapAndAllStayOnTheScreen) {
  const char* const cases[] = {"1,99,2,99,3,99", "1,99,2,99", "1,99", "99999"};
  for (const char* targets : cases) {
    SCOPED_TRACE(std::string("targets ") + targets);
    ShowLevelTime* hud = playLevelWith(targets);
    ASSERT_NE(hud, nullptr);
    // Numbers as large as a level reaches: a six-figure score, two-figure moves.
    hud->UpdateScoreLabel(999999 - hud->getScoreShown());
    hud->UpdateLimitMove(99 - hud->getMovesShown());
    step("advance 1");  // the pulses have settled

    const auto labels = shownLabels(hud);
    ASSERT_GE(labels.size(), 5u) << "the level, score, moves, energy and at least one target";
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const auto& [label, box] = labels[i];
      EXPECT_TRUE(box.minX() >= 0 && box.minY() >= 0 && box.maxX() <= 480 && box.maxY() <= 800)
          << "'" << label->getString() << "' leaves the screen";
      for (std::size_t j = i + 1; j < labels.size(); ++j) {
        const auto& [other, otherBox] = labels[j];
        const float across = std::min(box.maxX(), otherBox.maxX()) - std::max(box.minX(), otherBox.minX());
        const float up = std::min(box.maxY(), otherBox.maxY()) - std::max(box.minY(), otherBox.minY());
        EXPECT_FALSE(across > 0 && up > 0) << "'" << label->getString() << "' overlaps '" << other->getString()
                                           << "' by " << across << " x " << up;
      }
    }
    step("back");
    step("advance 1");
  }
}

}  // namespace
