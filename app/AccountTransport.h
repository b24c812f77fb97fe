#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/platform/HttpClient.h"

// Every account exchange ends within this time, however the server paces its
// reply, and a reply longer than this fails unread: the protocol's replies are
// a few hundred bytes.
inline constexpr int AccountDeadlineSeconds = 15;
inline constexpr std::size_t AccountReplyLimitBytes = 1 << 20;

// Carries the account server's requests. The game sends through the engine's
// shared HTTP client; tests install a transport that answers from a script.
class AccountTransport {
 public:
  // Receives the client that carried the request (null when none did) and
  // the response, success or failure.
  using Reply = std::function<void(engine::HttpClient* client, const engine::HttpResponse& response)>;

  virtual ~AccountTransport() = default;
  // Sends one request; a given reply runs exactly once on the game thread,
  // also when the exchange fails or times out. The request's target is held
  // until then.
  virtual void send(engine::HttpRequest request, int connectTimeoutSeconds, int readTimeoutSeconds,
                    Reply reply) = 0;
};

// Installs the transport; null goes back to the engine's HTTP client.
void setAccountTransport(std::unique_ptr<AccountTransport> transport);
AccountTransport& accountTransport();
