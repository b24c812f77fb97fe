#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

// Opens a popup by its class name over the running scene the way the screen
// that opens it in the game does: the level map's heads-up display opens its
// popups, the running level its own, the running screen the rest. Popups that
// no screen of the game opens are built and added as such an opener would.
// False with a reason for a class the table does not hold, or when the
// screen that opens it is not running.
bool openPopup(std::string_view className, std::string& error);

// The classes the table can open, in its order: every popup of the game.
std::vector<std::string_view> openablePopups();
// Whether a node of this class is a popup (the scene dump lists them).
bool isPopupClass(std::string_view className);

}  // namespace host
