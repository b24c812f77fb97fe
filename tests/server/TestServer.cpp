/*
 * Runs a real HTTPS account server inside the test process and talks to it over TLS. The
 * constructor writes certificates into the temporary folder, then builds database, service and
 * server, binds, and starts the serving loop on its own thread; the destructor stops the loop and
 * joins. Each post goes out through a newly made verifying client, and the helpers read "ec" and
 * "playerid" from the JSON that comes back. The log is shared between the server's callback and
 * the test, so both sides take logMutex_.
 */
#include "TestServer.h"

#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>

#include "RequestBody.h"
#include "server/ResultCodes.h"

namespace server_test {

using namespace account_server;

void makeDevCertificates(const std::filesystem::path& dir) {
  // The single quotes keep a path with spaces in one argument. Only standard output is dropped, so
  // the script's errors still show in the test log.
  std::string command = std::string("bash '") + LUDORA_MAKE_DEV_CERTS + "' '" + dir.string() +
                        "' >/dev/null";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("make-dev-certs failed");
}

std::unique_ptr<httplib::SSLClient> verifyingClient(const std::string& host, int port,
                                                    const std::filesystem::path& caFile) {
  auto client = std::make_unique<httplib::SSLClient>(host, port);
  client->set_ca_cert_path(caFile.c_str());
  client->enable_server_certificate_verification(true);
  client->set_connection_timeout(5);
  client->set_read_timeout(5);
  return client;
}

TestServer::TestServer(std::size_t maxBodyBytes)
    : TestServer([maxBodyBytes](ServerSettings& settings) { settings.maxBodyBytes = maxBodyBytes; }) {}

TestServer::TestServer(const std::function<void(ServerSettings&)>& adjust) {
  makeDevCertificates(dir_.path());
  ServerSettings settings;
  // The adjustment runs before port, certificate and key are assigned, so whatever it writes to
  // those three is overwritten.
  adjust(settings);
  settings.port = 0;
  settings.certificateFile = dir_ / "server.pem";
  settings.keyFile = dir_ / "server-key.pem";
  database_ = std::make_unique<AccountDatabase>(databaseFile());
  service_ = std::make_unique<AccountService>(*database_, PasswordHasher(HashLimits::minimal()));
  server_ = std::make_unique<AccountHttpsServer>(settings, *service_, [this](std::string_view line) {
    std::lock_guard lock(logMutex_);
    log_.emplace_back(line);
  });
  // Binding comes before the thread starts, so port_ is known when the constructor returns.
  port_ = server_->bind();
  thread_ = std::thread([this] { server_->run(); });
}

TestServer::~TestServer() {
  server_->stop();
  // A std::thread destroyed while still joinable ends the process, so run() has to return after
  // stop() and be joined here.
  thread_.join();
}

std::unique_ptr<httplib::SSLClient> TestServer::client(const std::string& host) const {
  return verifyingClient(host, port_, caFile());
}

rapidjson::Document TestServer::post(const std::string& body) const {
  rapidjson::Document reply;
  auto result = client()->Post(kApiPath, body, "application/json");
  if (!result) {
    ADD_FAILURE() << "no reply: " << httplib::to_string(result.error());
    reply.Parse("");
    return reply;
  }
  // The HTTP status plays no part: an error status with a JSON body is parsed like any other
  // reply.
  reply.Parse(result->body.c_str());
  EXPECT_FALSE(reply.HasParseError()) << result->body;
  return reply;
}

int code(const rapidjson::Document& reply) {
  // The object test comes first because RapidJSON allows HasMember on objects only. A failed parse
  // leaves a null document, which ends up as kNoCode.
  if (!reply.IsObject() || !reply.HasMember("ec") || !reply["ec"].IsInt()) return TestServer::kNoCode;
  return reply["ec"].GetInt();
}

int TestServer::code(const std::string& body) const { return server_test::code(post(body)); }

int TestServer::registerPlayer(const std::string& account, const std::string& password) const {
  auto reply = post(registerBody(account, password));
  if (server_test::code(reply) != ec::kOk || !reply.HasMember("playerid") || !reply["playerid"].IsInt()) {
    ADD_FAILURE() << "registration of " << account << " failed";
    return 0;
  }
  return reply["playerid"].GetInt();
}

std::vector<std::string> TestServer::logLines() const {
  // The copy is made under the lock, so the caller can walk it while the server goes on logging.
  std::lock_guard lock(logMutex_);
  return log_;
}

}  // namespace server_test
