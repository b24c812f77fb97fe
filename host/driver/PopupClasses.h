#pragma once

#include <string_view>

namespace host {

// Whether a node of this class is a popup the scene dump lists.
bool isPopupClass(std::string_view className);

}  // namespace host
