/*
 * Two file-local pointers hold the address and certificate file in use. The public names are const
 * references to those pointers, so readers see a switch at once but cannot assign through them.
 */
#include "app/AccountServer.h"

#include <utility>

namespace {

const char* currentUrl = LUDORA_ACCOUNT_SERVER_URL;
const char* currentCertificateAuthority = LUDORA_ACCOUNT_SERVER_CA;

// Hold the texts of an address given at run time.
std::string& givenUrl() {
  static std::string text;
  return text;
}

std::string& givenCertificateAuthority() {
  static std::string text;
  return text;
}

}  // namespace

const char* const& AccountServerUrl = currentUrl;
const char* const& AccountServerCertificateAuthority = currentCertificateAuthority;

void useAccountServer(std::string url, std::string certificateAuthority) {
  // The strings are static because c_str() must stay valid after this call. Replacing them can
  // invalidate the old pointers, so both are renewed below.
  givenUrl() = std::move(url);
  givenCertificateAuthority() = std::move(certificateAuthority);
  currentUrl = givenUrl().c_str();
  currentCertificateAuthority = givenCertificateAuthority().c_str();
}

void useBuiltAccountServer() {
  currentUrl = LUDORA_ACCOUNT_SERVER_URL;
  currentCertificateAuthority = LUDORA_ACCOUNT_SERVER_CA;
}
