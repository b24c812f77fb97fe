#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class SSLServer;
}

namespace sync_test {

// A port on 127.0.0.1 that takes connections and never says a word: a
// client's TLS handshake waits there for ever.
class SilentListener {
 public:
  SilentListener();
  ~SilentListener();
  SilentListener(const SilentListener&) = delete;
  SilentListener& operator=(const SilentListener&) = delete;
  int port() const { return port_; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

// An HTTPS server on 127.0.0.1 that reads each request whole and holds its
// answer back for 10 s (or until it goes), then answers `reply`.
class LateServer {
 public:
  LateServer(const std::filesystem::path& certificate, const std::filesystem::path& key, std::string reply);
  ~LateServer();
  LateServer(const LateServer&) = delete;
  LateServer& operator=(const LateServer&) = delete;
  int port() const { return port_; }
  int requestsRead();

 private:
  std::unique_ptr<httplib::SSLServer> server_;
  std::string reply_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool going_ = false;
  int requestsRead_ = 0;
};

// An HTTPS server on 127.0.0.1 whose every reply is hostile: one that never
// ends (sent as fast as it is read, or a byte every 100 ms), or a body of
// arrays nested without end.
class HostileServer {
 public:
  enum class Reply { Endless, Trickle, Nested };
  HostileServer(const std::filesystem::path& certificate, const std::filesystem::path& key, Reply reply);
  ~HostileServer();
  HostileServer(const HostileServer&) = delete;
  HostileServer& operator=(const HostileServer&) = delete;
  int port() const { return port_; }

 private:
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stopping_ = false;
};

}  // namespace sync_test
