#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <rapidjson/document.h>

#include "server/AccountDatabase.h"
#include "server/AccountHttpsServer.h"
#include "server/AccountService.h"
#include "support/Paths.h"

namespace server_test {

// Runs the certificate script into dir: ca.pem, server.pem, server-key.pem.
void makeDevCertificates(const std::filesystem::path& dir);

// A client that trusts only the given authority and checks the server's
// certificate and host name, with the game's 5 s time-outs.
std::unique_ptr<httplib::SSLClient> verifyingClient(const std::string& host, int port,
                                                    const std::filesystem::path& caFile);

class TestServer;

// A reply's "ec", or TestServer::kNoCode when it has none.
int code(const rapidjson::Document& reply);

// The account server running in this process on a free loopback port, with
// fresh certificates, a fresh database and the cheapest password hashing.
class TestServer {
 public:
  explicit TestServer(std::size_t maxBodyBytes = account_server::ServerSettings{}.maxBodyBytes);
  // With settings of its own (port, certificates and the rest of the fixture stay).
  explicit TestServer(const std::function<void(account_server::ServerSettings&)>& adjust);
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  int port() const { return port_; }
  std::filesystem::path caFile() const { return dir_ / "ca.pem"; }
  std::filesystem::path databaseFile() const { return dir_ / "accounts.sqlite"; }
  std::unique_ptr<httplib::SSLClient> client(const std::string& host = "127.0.0.1") const;

  // Posts one body to the account address and parses the reply. A request
  // that gets no reply fails the test and yields a document with a parse error.
  rapidjson::Document post(const std::string& body) const;
  // The reply's "ec", or a value no reply carries when there is none.
  int code(const std::string& body) const;
  // The "playerid" of a registration that must succeed.
  int registerPlayer(const std::string& account, const std::string& password) const;

  std::vector<std::string> logLines() const;

  static constexpr int kNoCode = 12345;

 private:
  testing_support::TempDir dir_;
  std::unique_ptr<account_server::AccountDatabase> database_;
  std::unique_ptr<account_server::AccountService> service_;
  std::unique_ptr<account_server::AccountHttpsServer> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex logMutex_;
  std::vector<std::string> log_;
};

}  // namespace server_test
