#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "server/ServerLog.h"

namespace account_server {

class AccountService;
class ListeningServer;

// The one address the game posts every account request to.
inline constexpr const char* kApiPath = "/api/v1";
inline constexpr int kDefaultPort = 10571;

struct ServerSettings {
  std::string bindAddress = "127.0.0.1";
  int port = kDefaultPort;  // 0: any free port
  std::filesystem::path certificateFile;  // PEM, the server's certificate (and its chain)
  std::filesystem::path keyFile;          // PEM, the server's private key
  std::size_t maxBodyBytes = 64 * 1024;   // larger bodies are refused, never parsed
};

// Serves the account protocol over HTTPS: POST on kApiPath, one JSON object per
// request, requests handled concurrently by a pool of worker threads. Logs one
// line per request (the action and the result code); never a body.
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
  void logRequest(std::string_view action, int code, std::string_view note);

  ServerSettings settings_;
  AccountService& service_;
  LogSink log_;
  std::unique_ptr<ListeningServer> server_;
  std::atomic<bool> running_ = false;
  std::atomic<bool> stopRequested_ = false;
};

}  // namespace account_server
