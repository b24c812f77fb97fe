#pragma once

#include <climits>
#include <optional>

namespace engine {
struct HttpResponse;
}

// What an account popup reads from the account server's reply.
struct AccountReply {
  enum class Kind {
    None,      // no reply text: no reply, a failed exchange or an empty body
    Unusable,  // text that is not a JSON object
    Answer,    // an object: ec and playerId hold what it says
  };
  // An "ec" that is not an integer: it matches no code a popup names, so it
  // falls in every popup's row for the other codes.
  static constexpr int kUnreadableCode = INT_MIN;

  Kind kind = Kind::None;
  // The top-level "ec"; a missing "ec" reads as 0.
  int ec = 0;
  // The top-level "playerid" when it is an integer.
  std::optional<int> playerId;

  static AccountReply read(const engine::HttpResponse* response);
};
