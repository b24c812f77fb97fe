#pragma once

// Values of the "ec" member of every reply. The game reads 0 as success and
// tells -2 and -3 apart per action; every other value is a plain failure to it.
namespace account_server::ec {

constexpr int kOk = 0;
// Not JSON, not an object, no string "action", or the action's members are
// missing, out of order, of the wrong type or hold an unusable value.
constexpr int kMalformedRequest = -1;
// No account by that name, or no player by that id.
constexpr int kUnknownAccount = -2;
// "login" and "resetPassword": the password does not match.
constexpr int kWrongPassword = -3;
// "register": the account name is already in use.
constexpr int kAccountTaken = -3;
constexpr int kUnknownAction = -4;
constexpr int kBodyTooLarge = -5;
// The database or the password hashing failed.
constexpr int kServerFault = -6;
// Too many passwords to hash at once: asked again a moment later, it works.
constexpr int kBusy = -7;

}  // namespace account_server::ec
