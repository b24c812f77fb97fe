#pragma once

#include <optional>
#include <string>

#include "server/ProgressText.h"

namespace account_server {

// What one request answers: the result code and the members the game reads.
struct Reply {
  int ec = 0;
  std::optional<int> playerId;          // "playerid": login and register
  std::optional<ProgressValues> values;  // "values", as an object: the progress download
  // Extra words for the server's log line; never a name, a password or a body.
  std::string logNote;
};

// The reply's JSON text: {"ec":..} then "playerid" and "values" when present.
std::string replyText(const Reply& reply);

}  // namespace account_server
