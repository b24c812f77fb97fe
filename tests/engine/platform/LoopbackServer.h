#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace platform_tests {

// An HTTP (or, given a certificate and key, HTTPS) server on 127.0.0.1 for the
// client tests. Routes:
//   POST /echo        answers the request's body with the request's Content-Type
//   GET  /hello       answers "hello"
//   GET  /missing     answers 404 "missing"
//   GET  /slow        answers only once releaseSlow() is called (or after 30 s)
//   POST /slow        the same, after reading the request's body
//   GET  /sized?bytes=N  answers N bytes
//   GET  /endless     a chunked reply that never ends, sent as fast as it is read
//   GET  /trickle     a chunked reply that never ends, a byte every 100 ms
class LoopbackServer {
 public:
  LoopbackServer();
  LoopbackServer(const std::filesystem::path& certificate, const std::filesystem::path& key);
  ~LoopbackServer();

  int port() const { return port_; }
  // "http://127.0.0.1:PORT/path", or https when serving TLS.
  std::string url(const std::string& path) const;
  void releaseSlow();
  // The Content-Type of the last request /echo saw.
  std::string lastContentType();

 private:
  void start();

  std::unique_ptr<httplib::Server> server_;
  bool tls_ = false;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool slowReleased_ = false;
  std::atomic<bool> stopping_ = false;
  std::string lastContentType_;
};

// A certificate authority and server certificates signed by it, made with the
// openssl command line in a folder of their own.
struct TestCertificates {
  explicit TestCertificates(const std::filesystem::path& folder);
  std::filesystem::path authority;       // the CA certificate (PEM)
  std::filesystem::path loopback;        // for 127.0.0.1 and localhost
  std::filesystem::path loopbackKey;
  std::filesystem::path otherHost;       // for another host name only
  std::filesystem::path otherHostKey;
};

// A port on 127.0.0.1 where nothing listens.
int closedPort();

}  // namespace platform_tests
