#pragma once

#include <string>

// The account server's one address (https, port 10571, path "/api/v1") and the
// certificate-authority file trusted for it (empty: the system's). Both are the
// build settings unless a host or a test has pointed the game elsewhere, so
// they are read each time a request is made, never kept.
extern const char* const& AccountServerUrl;
extern const char* const& AccountServerCertificateAuthority;

// For hosts and tests only: sends every later account request to url and
// trusts certificateAuthority for it (a stand-in on a port picked at run
// time, say). Game thread only.
void useAccountServer(std::string url, std::string certificateAuthority);
// Back to the build settings.
void useBuiltAccountServer();
