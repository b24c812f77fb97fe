#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace account_server {

// How much work one password hash costs. Verification reads the limits from the
// stored hash, so hashes made under other limits keep verifying.
struct HashLimits {
  unsigned long long opsLimit;
  std::size_t memLimit;

  // Argon2id at 19 MiB and 2 passes, the smallest cost widely recommended for
  // stored passwords: a few hashes at once fill the memory bus, so a cheaper
  // hash is what lets a crowd of sign-ins all be answered in time.
  static HashLimits standard();
  // The library's limits for an interactive login: 64 MiB, about three times
  // the cost of standard().
  static HashLimits interactive();
  // The smallest limits the library accepts: for tests only, never for real accounts.
  static HashLimits minimal();
};

// Salted, memory-hard password hashes in the library's self-describing text form.
class PasswordHasher {
 public:
  // Throws std::runtime_error when the crypto library cannot start.
  explicit PasswordHasher(HashLimits limits);

  // Throws std::runtime_error when hashing fails (out of memory).
  std::string hash(std::string_view password) const;
  static bool verify(const std::string& storedHash, std::string_view password);

 private:
  HashLimits limits_;
};

}  // namespace account_server
