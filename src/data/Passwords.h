#pragma once

#include <QString>

namespace kestro {

// Users' passwords are kept as Argon2id hash strings (libsodium's
// crypto_pwhash_str format); the password itself is never stored.
QString HashPassword(const QString& password);
bool VerifyPassword(const QString& storedHash, const QString& typed);

}  // namespace kestro
