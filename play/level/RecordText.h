#pragma once

#include <string_view>

namespace record_text {

// A number as the C library's atoi reads it: leading white space, an optional
// sign, the digits up to the first other character; no digits give 0. Values
// beyond the int range stop at its limits.
int readInt(std::string_view text);

}  // namespace record_text
