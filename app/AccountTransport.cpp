/*
 * Keeps the one installed transport in a static slot that account requests reach through
 * accountTransport(). An empty slot is filled with the HTTP transport on first use, so installing
 * null makes the next call build a new default.
 */
#include "app/AccountTransport.h"

#include "app/AccountServer.h"

namespace {

// The engine's shared client, trusting the account server's certificate authority.
class EngineHttpTransport : public AccountTransport {
 public:
  void send(engine::HttpRequest request, int connectTimeoutSeconds, int readTimeoutSeconds, Reply reply) override {
    engine::HttpClient& client = engine::httpClient();
    // The client is shared, so its settings are applied again before this request. The certificate
    // file is read here too, which lets a changed server take effect.
    client.setCertificateAuthority(AccountServerCertificateAuthority);
    client.setConnectTimeout(connectTimeoutSeconds);
    client.setReadTimeout(readTimeoutSeconds);
    client.setDeadline(AccountDeadlineSeconds);
    client.setMaxReplyBytes(AccountReplyLimitBytes);
    // Calling an empty std::function throws, so onReply is set just when the caller gave a reply.
    if (reply) {
      request.onReply = [reply = std::move(reply)](engine::HttpClient& carrier, const engine::HttpResponse& response) {
        reply(&carrier, response);
      };
    }
    client.send(std::move(request));
  }
};

std::unique_ptr<AccountTransport>& installed() {
  static std::unique_ptr<AccountTransport> transport;
  return transport;
}

}  // namespace

void setAccountTransport(std::unique_ptr<AccountTransport> transport) { installed() = std::move(transport); }

AccountTransport& accountTransport() {
  auto& transport = installed();
  if (!transport) transport = std::make_unique<EngineHttpTransport>();
  return *transport;
}
