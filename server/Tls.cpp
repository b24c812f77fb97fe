/*
 * Runs the server side of TLS over non-blocking sockets with OpenSSL. A TlsContext supplies the
 * settings; a stream goes through handshake(), read() and write(), then closeSending() and
 * discard(). When OpenSSL cannot go on, failed() turns its error into what the caller must wait
 * for, and the caller repeats the same call once the socket is ready.
 */
#include "server/Tls.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace account_server {

TlsContext::TlsContext(const std::filesystem::path& certificate, const std::filesystem::path& key)
    : context_(SSL_CTX_new(TLS_server_method())) {
  if (!context_ || SSL_CTX_set_min_proto_version(context_, TLS1_2_VERSION) != 1 ||
      SSL_CTX_use_certificate_chain_file(context_, certificate.c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(context_, key.c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_check_private_key(context_) != 1) {
    ERR_clear_error();
    // The destructor does not run when the constructor throws, so the context is freed here.
    SSL_CTX_free(context_);
    throw std::runtime_error("cannot load the certificate " + certificate.string() + " or the key " + key.string());
  }
  // A reply is written in as many pieces as the socket takes, from a buffer
  // that may move between the pieces.
  SSL_CTX_set_mode(context_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
}

TlsContext::~TlsContext() { SSL_CTX_free(context_); }

TlsStream::TlsStream(int socket, const TlsContext& context) : socket_(socket), ssl_(SSL_new(context.get())) {
  if (ssl_) {
    SSL_set_fd(ssl_, socket_);
    SSL_set_accept_state(ssl_);
  }
}

TlsStream::~TlsStream() {
  // SSL_set_fd does not hand over the descriptor, so SSL_free leaves it open and it is closed
  // separately.
  if (ssl_) SSL_free(ssl_);
  ::close(socket_);
}

TlsStream::Io TlsStream::failed(int result) {
  switch (SSL_get_error(ssl_, result)) {
    case SSL_ERROR_WANT_READ: return Io::WantRead;
    case SSL_ERROR_WANT_WRITE: return Io::WantWrite;
    default:
      // The thread's error queue must not carry this connection's failure into the next one's.
      ERR_clear_error();
      return Io::Closed;
  }
}

TlsStream::Io TlsStream::handshake() {
  if (!ssl_) return Io::Closed;
  // SSL_get_error also looks at the thread's error queue, so old entries must go before each
  // OpenSSL call whose result is judged.
  ERR_clear_error();
  int result = SSL_do_handshake(ssl_);
  return result == 1 ? Io::Done : failed(result);
}

TlsStream::Io TlsStream::read(std::string& into, std::size_t most) {
  char buffer[16384];
  while (into.size() < most) {
    ERR_clear_error();
    // With `most` at 20000 and nothing read yet, the first pass asks for 16384 bytes; if all of
    // them arrive, the next asks for 3616.
    int got = SSL_read(ssl_, buffer, static_cast<int>(std::min(sizeof buffer, most - into.size())));
    if (got <= 0) return failed(got);
    into.append(buffer, static_cast<std::size_t>(got));
  }
  return Io::Done;
}

TlsStream::Io TlsStream::write(std::string_view bytes, std::size_t& sent) {
  while (sent < bytes.size()) {
    ERR_clear_error();
    int put = SSL_write(ssl_, bytes.data() + sent, static_cast<int>(bytes.size() - sent));
    if (put <= 0) return failed(put);
    // The caller keeps this count between calls, so a later write resumes after the last accepted
    // byte.
    sent += static_cast<std::size_t>(put);
  }
  return Io::Done;
}

void TlsStream::closeSending() {
  ERR_clear_error();
  SSL_shutdown(ssl_);
  ERR_clear_error();
  ::shutdown(socket_, SHUT_WR);
}

TlsStream::Io TlsStream::discard(std::size_t& dropped) {
  char buffer[16384];
  // A bounded share per call, so that one client flooding its way out cannot hold the loop.
  for (int pass = 0; pass < 64; ++pass) {
    ssize_t got = ::recv(socket_, buffer, sizeof buffer, 0);
    if (got > 0) {
      dropped += static_cast<std::size_t>(got);
      continue;
    }
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Io::WantRead;
    if (got < 0 && errno == EINTR) continue;
    return Io::Closed;
  }
  // 64 reads of 16384 bytes make at most 1 MiB per call, so more may already be waiting.
  return Io::WantRead;
}

}  // namespace account_server
