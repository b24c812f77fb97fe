/*
 * Speaks HTTP over a TLS connection that the test drives step by step, using OpenSSL on a plain
 * blocking socket. The calls go in order: connectTcp, then handshake, then send and the reading
 * methods; closedByServer also works before the handshake. Both reading methods loop over
 * readSome, which gathers bytes in received_ and records the end of the connection in closed_. The
 * free functions at the end build complete requests and cut the body out of a raw reply.
 */
#include "RawTlsClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <stdexcept>

namespace server_test {

RawTlsClient::RawTlsClient(int port, const std::filesystem::path& caFile) : port_(port) {
  context_ = SSL_CTX_new(TLS_client_method());
  if (!context_ || SSL_CTX_load_verify_locations(context_, caFile.c_str(), nullptr) != 1)
    throw std::runtime_error("cannot load the authority");
  // Without this a client accepts any certificate; with it the handshake fails unless the chain
  // leads to the given authority.
  SSL_CTX_set_verify(context_, SSL_VERIFY_PEER, nullptr);
  // A read that meets only a session ticket returns rather than waiting on for data.
  SSL_CTX_clear_mode(context_, SSL_MODE_AUTO_RETRY);
}

// SSL_set_fd leaves the socket in the caller's hands, so SSL_free does not close it and it is
// closed here. Either may be unset if the test stopped early.
RawTlsClient::~RawTlsClient() {
  if (ssl_) SSL_free(ssl_);
  if (socket_ >= 0) ::close(socket_);
  SSL_CTX_free(context_);
}

// Port and address must be in network byte order. After a refusal the socket stays open until the
// destructor closes it.
bool RawTlsClient::connectTcp() {
  socket_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port_));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
}

bool RawTlsClient::handshake() {
  ssl_ = SSL_new(context_);
  SSL_set_fd(ssl_, socket_);
  SSL_set1_host(ssl_, "127.0.0.1");
  // Limits each wait for bytes to 5 seconds, so a server that stays silent makes SSL_connect fail
  // instead of hanging the test.
  timeval wait{5, 0};
  setsockopt(socket_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  return SSL_connect(ssl_) == 1;
}

bool RawTlsClient::send(std::string_view bytes) {
  while (!bytes.empty()) {
    int sent = SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size()));
    if (sent <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// The deadline is fixed once and each read gets what is left of it: with 5000 ms of patience and
// 1200 gone, 3800. A server sending in drips therefore cannot stretch the wait. The bytes are
// handed over and the store emptied, so a second call returns only what came later.
std::string RawTlsClient::readUntilClosed(std::chrono::milliseconds patience) {
  auto until = std::chrono::steady_clock::now() + patience;
  while (!closed_) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || !readSome(left)) break;
  }
  return std::exchange(received_, {});
}

bool RawTlsClient::closedByServer(std::chrono::milliseconds patience) {
  auto until = std::chrono::steady_clock::now() + patience;
  while (!closed_) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // A time that has run out is raised to 0 rather than ending the loop, so even a patience of 0
    // looks at the connection once.
    if (!readSome(std::max(left, std::chrono::milliseconds(0)))) break;
  }
  return closed_;
}

bool RawTlsClient::readSome(std::chrono::milliseconds wait) {
  if (!ssl_) {
    // Before a handshake only the socket can tell.
    pollfd ready{socket_, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return false;
    char byte;
    // Peeking leaves the byte in place for a later handshake. A result of 0 is an orderly close
    // and a negative one an error such as a reset; both count as closed.
    closed_ = ::recv(socket_, &byte, 1, MSG_PEEK) <= 0;
    return !closed_;
  }
  // Bytes already decrypted wait inside OpenSSL, where poll cannot see them; polling first could
  // wait for data that is already here.
  if (SSL_pending(ssl_) == 0) {
    pollfd ready{socket_, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return false;
  }
  char buffer[16384];
  int got = SSL_read(ssl_, buffer, sizeof buffer);
  if (got > 0) {
    received_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }
  // Handshake messages after the handshake (session tickets) are no data.
  if (SSL_get_error(ssl_, got) == SSL_ERROR_WANT_READ) return true;
  closed_ = true;
  return false;
}

// Without keepAlive the server is asked to close after its reply, which lets readUntilClosed
// return before its time is up.
std::string postWithLength(std::string_view body, bool keepAlive) {
  return "POST /api/v1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n" +
         std::string(keepAlive ? "" : "Connection: close\r\n") + "Content-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + std::string(body);
}

std::string chunkedPost(std::string_view body) {
  char size[32];
  // Chunk sizes are hexadecimal: a body of 300 bytes is announced as 12c. A size of 0 marks the
  // end, so the body should hold at least one byte.
  std::snprintf(size, sizeof size, "%zx\r\n", body.size());
  return "POST /api/v1 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n" +
         std::string(size) +
         std::string(body) + "\r\n0\r\n\r\n";
}

std::string replyBody(const std::string& reply) {
  // The first blank line ends the headers, and the 4 skips its two line breaks; later blank lines
  // belong to the body.
  auto end = reply.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : reply.substr(end + 4);
}

}  // namespace server_test
