#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "server/ServerLog.h"

namespace account_server {

class AccountService;
class TlsContext;

// The one address the game posts every account request to.
inline constexpr const char* kApiPath = "/api/v1";
inline constexpr int kDefaultPort = 10571;

struct ServerSettings {
  std::string bindAddress = "127.0.0.1";
  int port = kDefaultPort;  // 0: any free port
  std::filesystem::path certificateFile;  // PEM, the server's certificate (and its chain)
  std::filesystem::path keyFile;          // PEM, the server's private key
  // Larger bodies are cut off where they pass the limit, whatever their
  // transfer encoding, and refused (ec -5) without being parsed.
  std::size_t maxBodyBytes = 64 * 1024;
  std::size_t maxHeadBytes = 8 * 1024;  // the request line and headers together

  // A connection goes when it stalls this long while a request (or the TLS
  // handshake) is on its way in...
  std::chrono::milliseconds readTimeout{5000};
  // ...when a whole request, handshake included for the first one, takes
  // longer than this, however steadily its bytes come...
  std::chrono::milliseconds requestTimeout{10000};
  // ...when it waits this long for its next request...
  std::chrono::milliseconds idleTimeout{5000};
  // ...or when its client takes no byte of the reply for this long.
  std::chrono::milliseconds writeTimeout{5000};
  // Connections held at once; a new one past the cap lets go of the one that
  // has waited longest without a request being carried out.
  std::size_t maxConnections = 512;
  std::size_t requestsPerConnection = 100;

  // Threads for the quick actions, and for the ones that hash a password
  // (memory-hard: a few at once already fill the memory bus).
  std::size_t requestThreads = 4;
  std::size_t passwordThreads = 0;  // 0: half the processors, 1 to 4
  // A request still waiting for a password thread after this long gets a
  // "busy" answer (ec -7) at once, so that every client has its answer in time.
  std::chrono::milliseconds passwordWaitLimit{3000};
};

// Serves the account protocol over HTTPS: POST on kApiPath, one JSON object per
// request. One thread reads and writes every connection, so that a slow or
// idle client costs a socket and nothing more; whole requests go to worker
// threads, the quick actions on one pool and the password-hashing ones on
// another, so that hashing never holds up a download. Logs one line per
// request (the action and the result code); never a body.
class AccountHttpsServer {
 public:
  // Throws std::runtime_error when the certificate or key cannot be loaded.
  AccountHttpsServer(const ServerSettings& settings, AccountService& service, LogSink log);
  ~AccountHttpsServer();
  AccountHttpsServer(const AccountHttpsServer&) = delete;
  AccountHttpsServer& operator=(const AccountHttpsServer&) = delete;

  // Opens the listening socket and returns its port. Throws when it cannot.
  int bind();
  // Serves until stop(); call after bind(). False when serving failed.
  bool run();
  // Safe from any thread, also before run() has started.
  void stop();

 private:
  struct Loop;

  void logRequest(std::string_view action, int code, std::string_view note);

  ServerSettings settings_;
  AccountService& service_;
  LogSink log_;
  std::unique_ptr<TlsContext> tls_;
  int listener_ = -1;
  int wake_ = -1;  // an eventfd: a finished request, or stop()
  std::atomic<bool> stopRequested_ = false;
};

}  // namespace account_server
