#pragma once

#include <string>

#include "MetaFixture.h"
#include "meta/ShopLayerTable.h"

namespace engine {
class Button;
}

namespace meta_testing {

// The coin store opened by an opener probe, and where its buttons are.
class ShopFixture : public MetaFixture {
 protected:
  // Opens the store on a new opener with the window type and lets it slide in.
  ShopLayerTable* openStore(int windowType = WindowType::LevelMapHud, int coins = 0);
  // The first page's button with the action tag, or null.
  engine::Button* pageButton(int tag) const;
  // The table's button of row r, or null.
  engine::Button* tableButton(int row) const;
  // Opens the table and scrolls it so that row r shows.
  void openTable();
  void showRow(int row);
  void tapClose();
  // Runs frames until nothing of the store's grants is in the air (at most `seconds`).
  bool untilRewardsLanded(double seconds = 15);
  // The children of the store tagged `value` (flying coins of that value).
  int flyingCoins(int value) const;

  OpenerProbe* opener = nullptr;
  engine::RefPtr<ShopLayerTable> shop;
};

}  // namespace meta_testing
