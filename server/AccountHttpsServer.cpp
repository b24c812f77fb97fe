#include "server/AccountHttpsServer.h"

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

#include <httplib.h>
#include <sys/socket.h>

#include "server/AccountService.h"
#include "server/ResultCodes.h"

namespace account_server {

// The packaged library listens with a backlog of 5: a burst of clients that
// connect at once overflows it, and the connections it drops are retried by
// their clients only a second later. Listening again on the bound socket
// raises the backlog.
class ListeningServer : public httplib::SSLServer {
 public:
  using httplib::SSLServer::SSLServer;
  bool widenBacklog() { return ::listen(svr_sock_, SOMAXCONN) == 0; }
};

namespace {

constexpr const char* kJson = "application/json";

std::string codeOnly(int code) { return "{\"ec\":" + std::to_string(code) + "}"; }

}  // namespace

AccountHttpsServer::AccountHttpsServer(const ServerSettings& settings, AccountService& service,
                                       LogSink log)
    : settings_(settings),
      service_(service),
      log_(std::move(log)),
      server_(std::make_unique<ListeningServer>(settings.certificateFile.c_str(),
                                                settings.keyFile.c_str())) {
  // A client that hangs up while its reply is being written must cost that
  // reply only, not end the whole process.
  std::signal(SIGPIPE, SIG_IGN);
  if (!server_->is_valid()) {
    throw std::runtime_error("cannot load the certificate " + settings.certificateFile.string() +
                             " or the key " + settings.keyFile.string());
  }
  server_->set_payload_max_length(settings_.maxBodyBytes);

  server_->Post(kApiPath, [this](const httplib::Request& request, httplib::Response& response) {
    Outcome outcome = service_.handle(request.body);
    logRequest(outcome.action, outcome.ec, outcome.logNote);
    // The game reads the result from the body; the status stays 200 for every
    // request the protocol answers.
    response.status = 200;
    response.set_content(outcome.replyText, kJson);
  });

  // Everything the protocol handler never saw: an oversized body, another
  // path or method, a request that cannot be read. The body is still a reply
  // object, so a client that reads only bodies sees a failure.
  server_->set_error_handler(
      httplib::Server::Handler([this](const httplib::Request&, httplib::Response& response) {
        int code = response.status == 413 ? ec::kBodyTooLarge : ec::kMalformedRequest;
        logRequest(kNoAction, code, "HTTP " + std::to_string(response.status));
        response.set_content(codeOnly(code), kJson);
      }));
  server_->set_exception_handler(
      [this](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        logRequest(kNoAction, ec::kServerFault, "unexpected failure");
        response.status = 500;
        response.set_content(codeOnly(ec::kServerFault), kJson);
      });
}

AccountHttpsServer::~AccountHttpsServer() = default;

int AccountHttpsServer::bind() {
  int port = settings_.port;
  if (port == 0) {
    port = server_->bind_to_any_port(settings_.bindAddress);
  } else if (!server_->bind_to_port(settings_.bindAddress, port)) {
    port = -1;
  }
  if (port <= 0 || !server_->widenBacklog()) {
    throw std::runtime_error("cannot listen on " + settings_.bindAddress + " port " +
                             std::to_string(settings_.port));
  }
  return port;
}

bool AccountHttpsServer::run() {
  running_ = true;
  bool served = !stopRequested_ && server_->listen_after_bind();
  running_ = false;
  return served || stopRequested_;
}

void AccountHttpsServer::stop() {
  stopRequested_ = true;
  // A stop that arrives while run() is still starting up waits for the
  // listening loop, which alone can be told to end.
  while (running_ && !server_->is_running()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  server_->stop();
}

void AccountHttpsServer::logRequest(std::string_view action, int code, std::string_view note) {
  std::string line = "action=" + std::string(action) + " ec=" + std::to_string(code);
  if (!note.empty()) line += " (" + std::string(note) + ")";
  log_(line);
}

}  // namespace account_server
