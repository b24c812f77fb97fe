#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace account_server {

// The player's progress as the game exchanges it: the highest unlocked level,
// the coin balance and the counts of the three boosters, by name.
using ProgressValues = std::vector<std::pair<std::string, int>>;

// The names a progress value may carry, in the game's order.
const std::vector<std::string>& progressNames();
bool isProgressName(std::string_view name);

// The download asks for its names as the JSON text of an array of strings,
// carried inside a string member. Each name must be a progress name; a name
// asked twice counts once. Nothing when the text is not such an array.
std::optional<std::vector<std::string>> parseProgressTypes(std::string_view text);

// The upload carries its values as the JSON text of an object of 32-bit
// integers, inside a string member. Each member must be a progress name and
// appear once. Nothing when the text is not such an object.
std::optional<ProgressValues> parseProgressValues(std::string_view text);

}  // namespace account_server
