/*
 * Makes and checks password hashes with libsodium's crypto_pwhash_str, which draws a fresh salt
 * for each hash and writes salt and cost into the text it returns.
 */
#include "server/PasswordHasher.h"

#include <stdexcept>

#include <sodium.h>

namespace account_server {

HashLimits HashLimits::standard() { return {2, 19 * 1024 * 1024}; }

HashLimits HashLimits::interactive() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

HashLimits HashLimits::minimal() {
  return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

PasswordHasher::PasswordHasher(HashLimits limits) : limits_(limits) {
  // Safe to call more than once and from several threads.
  if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
}

std::string PasswordHasher::hash(std::string_view password) const {
  // crypto_pwhash_STRBYTES counts the closing zero byte, so out can be read as a C string.
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, password.data(), password.size(), limits_.opsLimit,
                        limits_.memLimit) != 0) {
    throw std::runtime_error("password hashing ran out of memory");
  }
  return std::string(out);
}

bool PasswordHasher::verify(const std::string& storedHash, std::string_view password) {
  // A stored text that is no valid hash gives false, just as a wrong password does.
  return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace account_server
