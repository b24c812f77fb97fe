/*
 * Three loopback servers that leave a client waiting or give it an awkward answer: one is a bare
 * listening socket, the other two run an httplib HTTPS server on a thread of their own. Every
 * constructor binds before it returns, so the port can be read at once. The threaded ones shut
 * down in a fixed order: release the handlers, wait for the loop to run, stop it, join the thread.
 */
#include "StalledServers.h"

#include <chrono>
#include <csignal>
#include <stdexcept>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sync_test {

SilentListener::SilentListener() {
  socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 makes the kernel pick a free one; getsockname below reads back which.
  address.sin_port = 0;
  socklen_t length = sizeof(address);
  // Listening is enough: the kernel completes the connections, nobody accepts them.
  if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      ::listen(socket_, 16) != 0 || ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // A destructor does not run for an object whose constructor throws, so the socket is closed
    // here.
    if (socket_ >= 0) ::close(socket_);
    throw std::runtime_error("cannot listen on a loopback port");
  }
  port_ = ntohs(address.sin_port);
}

SilentListener::~SilentListener() { ::close(socket_); }

LateServer::LateServer(const std::filesystem::path& certificate, const std::filesystem::path& key, std::string reply)
    : server_(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())), reply_(std::move(reply)) {
  // Its client has hung up by the time the answer is written.
  std::signal(SIGPIPE, SIG_IGN);
  server_->Post("/api/v1", [this](const httplib::Request&, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    ++requestsRead_;
    // Waiting gives up the mutex, so requestsRead() and the destructor can still take it. The
    // predicate covers early wakeups and a going_ set before the wait began.
    released_.wait_for(lock, std::chrono::seconds(10), [this] { return going_; });
    response.set_content(reply_, "application/json");
  });
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot listen on a loopback port");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
}

LateServer::~LateServer() {
  {
    // Set under the mutex, so a handler cannot miss the notification between testing going_ and
    // falling asleep.
    std::lock_guard lock(mutex_);
    going_ = true;
  }
  released_.notify_all();
  // Only a running listening loop can be told to end.
  for (int wait = 0; wait < 2000 && !server_->is_running(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  server_->stop();
  thread_.join();
}

int LateServer::requestsRead() {
  std::lock_guard lock(mutex_);
  return requestsRead_;
}

HostileServer::HostileServer(const std::filesystem::path& certificate, const std::filesystem::path& key, Reply reply)
    : server_(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())) {
  if (!server_->is_valid()) throw std::runtime_error("cannot load the test certificate");
  server_->Post("/api/v1", [this, reply](const httplib::Request&, httplib::Response& response) {
    if (reply == Reply::Nested) {
      response.set_content(std::string(140000, '['), "application/json");
      return;
    }
    // Endless sends 64 KiB blocks without a pause, Trickle one byte per 100 ms. Both send only
    // spaces, which JSON allows before a value, so a parser meets neither a value nor an error.
    const std::size_t bytes = reply == Reply::Endless ? 64 * 1024 : 1;
    const auto pause = std::chrono::milliseconds(reply == Reply::Endless ? 0 : 100);
    response.set_chunked_content_provider("application/json", [this, bytes, pause](std::size_t, httplib::DataSink& sink) {
      std::this_thread::sleep_for(pause);
      // Returning false is the only way out of this body: either the destructor has set stopping_
      // or the client no longer takes data.
      return !stopping_ && sink.write(std::string(bytes, ' ').data(), bytes);
    });
  });
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot listen on a loopback port");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
}

HostileServer::~HostileServer() {
  // Comes before stop(), since a handler still producing its body would keep the loop's thread
  // from ending and join() would wait on it.
  stopping_ = true;
  for (int wait = 0; wait < 2000 && !server_->is_running(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  server_->stop();
  thread_.join();
}

}  // namespace sync_test
