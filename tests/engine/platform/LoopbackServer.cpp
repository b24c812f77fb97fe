/*
 * Runs a small HTTP or HTTPS server on a background thread and makes certificates for it. Both
 * constructors choose the server type and share start(), which registers the routes, binds a port
 * and waits until the server is running, so url() works once construction ends. Handlers run on
 * the server's threads and share the release flag and the last content type with the test under
 * one mutex, while an atomic flag ends the endless replies.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace platform_tests {

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) { start(); }

LoopbackServer::LoopbackServer(const std::filesystem::path& certificate, const std::filesystem::path& key)
    : server_(std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str())), tls_(true) {
  // Thrown before start(), while there is no running thread that would need joining.
  if (!server_->is_valid()) throw std::runtime_error("cannot load the test certificate");
  start();
}

void LoopbackServer::start() {
  server_->Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
    std::string type = request.get_header_value("Content-Type");
    {
      std::lock_guard lock(mutex_);
      lastContentType_ = type;
    }
    // A request without a Content-Type gives an empty string, which is recorded as it is, while
    // the reply falls back to text/plain.
    response.set_content(request.body, type.empty() ? "text/plain" : type.c_str());
  });
  server_->Get("/hello", [](const httplib::Request&, httplib::Response& response) {
    response.set_content("hello", "text/plain");
  });
  server_->Get("/missing", [](const httplib::Request&, httplib::Response& response) {
    response.status = 404;
    response.set_content("missing", "text/plain");
  });
  auto slow = [this](const httplib::Request&, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    // The wait gives up the mutex, so other handlers and releaseSlow() can take it. The flag is
    // tested before sleeping and is never reset, so requests that arrive after a release answer at
    // once.
    released_.wait_for(lock, std::chrono::seconds(30), [this] { return slowReleased_; });
    response.set_content("late", "text/plain");
  };
  server_->Get("/sized", [](const httplib::Request& request, httplib::Response& response) {
    response.set_content(std::string(std::stoul(request.get_param_value("bytes")), 'x'), "text/plain");
  });
  // Chunked replies that never end: as fast as the client takes them, or a
  // byte every 100 ms.
  auto endless = [this](std::size_t bytes, std::chrono::milliseconds pause) {
    // Returning false ends the reply, either because the server is stopping or because the sink no
    // longer takes data. The outer lambda's values are copied in, since this provider runs after
    // start() has returned.
    return [this, bytes, pause](std::size_t, httplib::DataSink& sink) {
      std::this_thread::sleep_for(pause);
      return !stopping_ && sink.write(std::string(bytes, ' ').data(), bytes);
    };
  };
  server_->Get("/endless", [endless](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("text/plain", endless(64 * 1024, std::chrono::milliseconds(0)));
  });
  server_->Get("/trickle", [endless](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("text/plain", endless(1, std::chrono::milliseconds(100)));
  });
  server_->Get("/slow", slow);
  server_->Post("/slow", slow);
  // Binding comes before the thread starts, so the system's choice of port is known and a failure
  // can still throw from here.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("cannot bind a loopback port");
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  // The order matters: endless replies must see the flag and waiting /slow handlers must be woken,
  // or stopping and joining would have to wait for them.
  stopping_ = true;
  releaseSlow();
  server_->stop();
  thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::releaseSlow() {
  {
    // Setting the flag under the mutex keeps a handler from missing the wake-up between testing
    // the flag and going to sleep.
    std::lock_guard lock(mutex_);
    slowReleased_ = true;
  }
  released_.notify_all();
}

std::string LoopbackServer::lastContentType() {
  std::lock_guard lock(mutex_);
  return lastContentType_;
}

namespace {

void run(const std::string& command) {
  if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) throw std::runtime_error("failed: " + command);
}

// A P-256 key and a certificate for `names`, signed by the authority in `folder`.
void issue(const std::filesystem::path& folder, const std::string& base, const std::string& names) {
  std::string dir = folder.string() + "/";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // openssl reads it.
  std::ofstream(dir + base + ".ext") << "subjectAltName=" << names
                                     << "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
  run("openssl req -new -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=" + base + " -keyout " +
      dir + base + ".key -out " + dir + base + ".csr");
  run("openssl x509 -req -days 2 -in " + dir + base + ".csr -CA " + dir + "ca.pem -CAkey " + dir +
      "ca.key -CAcreateserial -extfile " + dir + base + ".ext -out " + dir + base + ".pem");
}

}  // namespace

TestCertificates::TestCertificates(const std::filesystem::path& folder) {
  std::string dir = folder.string() + "/";
  // The authority comes first because issue() signs with ca.pem and ca.key from the same folder.
  run("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=LudoraTestCA"
      " -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign,cRLSign -keyout " +
      dir + "ca.key -out " + dir + "ca.pem");
  issue(folder, "loopback", "IP:127.0.0.1,DNS:localhost");
  issue(folder, "other", "DNS:other.example");
  authority = folder / "ca.pem";
  loopback = folder / "loopback.pem";
  loopbackKey = folder / "loopback.key";
  otherHost = folder / "other.pem";
  otherHostKey = folder / "other.key";
}

int closedPort() {
  int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port is still zero here, which lets the system pick a free one; getsockname() then reports
  // which.
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);  // bound, never listened: connecting is refused
  return ntohs(address.sin_port);
}

}  // namespace platform_tests
