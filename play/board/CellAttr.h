#pragma once

// CellAttr: what lies under or on a cell, drawn after all pieces.
namespace CellAttr {

constexpr int None = 0;  // 4, 7, 8 and 9 draw nothing either
constexpr int Ice = 1;
constexpr int KeyExit = 2;  // keys leave the board here; new pests appear here
constexpr int DoubleIce = 3;
constexpr int BlueMonsterUnderIce = 5;
constexpr int BlueMonsterUnderDoubleIce = 6;
constexpr int Brambles = 10;
constexpr int RoadLeft = 11;
constexpr int RoadRight = 12;
constexpr int RoadUp = 13;
constexpr int RoadDown = 14;
constexpr int FixedRoadFirst = 15;  // 15..20 and 100: road tiles of a fixed picture
constexpr int FixedRoadLast = 20;
constexpr int FixedRoadLoose = 100;
constexpr int PortalEntranceFirst = 21;  // entrance of pair attr - 20
constexpr int PortalEntranceLast = 39;
constexpr int PortalExitFirst = 41;  // exit of pair attr - 40
constexpr int PortalExitLast = 59;
constexpr int PortalUnpairedFirst = 40;  // 40 and 60..99 show a portal that pairs with nothing
constexpr int PortalUnpairedLast = 99;
constexpr int RoadOverlayFirst = 101;  // road with an overlay, decoded when drawn
constexpr int RoadOverlayLast = 149;

constexpr int PortalPairs = 19;  // pairs 1..19

constexpr bool isRoadTile(int attr) {
  return (attr >= RoadLeft && attr <= FixedRoadLast) || attr == FixedRoadLoose;
}
constexpr bool isPortal(int attr) { return attr >= PortalEntranceFirst && attr <= PortalUnpairedLast; }

}  // namespace CellAttr
