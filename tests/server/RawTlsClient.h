#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include <openssl/ssl.h>

namespace server_test {

// One connection to a loopback port as a hostile client makes it: bytes sent
// exactly as given, as slowly as the test likes, and whatever comes back read
// raw. Trusts only the given authority, like the game.
class RawTlsClient {
 public:
  RawTlsClient(int port, const std::filesystem::path& caFile);
  ~RawTlsClient();
  RawTlsClient(const RawTlsClient&) = delete;
  RawTlsClient& operator=(const RawTlsClient&) = delete;

  // Opens the TCP connection only; false when it is refused.
  bool connectTcp();
  // The TLS handshake on the open connection; false when it fails.
  bool handshake();
  // Sends all of it; false once the server has closed the connection.
  bool send(std::string_view bytes);
  // Everything the server sends until it closes the connection or the time is up.
  std::string readUntilClosed(std::chrono::milliseconds patience = std::chrono::seconds(5));
  // True once the server has closed the connection (checked without waiting long).
  bool closedByServer(std::chrono::milliseconds patience = std::chrono::milliseconds(200));

 private:
  // Reads what comes within `wait`; false when nothing came or the server closed.
  bool readSome(std::chrono::milliseconds wait);

  int port_;
  int socket_ = -1;
  std::string received_;
  bool closed_ = false;
  SSL_CTX* context_ = nullptr;
  SSL* ssl_ = nullptr;
};

// A whole POST to the account address with a Content-Length, or with the body
// sent as one chunk of a chunked transfer.
std::string postWithLength(std::string_view body, bool keepAlive = false);
std::string chunkedPost(std::string_view body);
// The body of an HTTP reply (after the blank line), empty when there is none.
std::string replyBody(const std::string& reply);

}  // namespace server_test
