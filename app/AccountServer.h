#pragma once

// The account server's one address (https, port 10571, path "/api/v1") and the
// certificate-authority file trusted for it (empty: the system's), both build
// settings.
inline constexpr const char* AccountServerUrl = LUDORA_ACCOUNT_SERVER_URL;
inline constexpr const char* AccountServerCertificateAuthority = LUDORA_ACCOUNT_SERVER_CA;
