/*
 * Wraps libsodium password hashing. ensureSodium initialises the library once per process and runs
 * before each call. HashPassword turns the UTF-8 bytes of a password into libsodium's
 * self-describing hash string, and VerifyPassword checks typed text against such a string.
 */
#include "data/Passwords.h"

#include "core/UserError.h"

#include <sodium.h>

namespace kestro {

namespace {
void ensureSodium()
{
    // The static runs sodium_init only once. Because a failure is remembered, every later call
    // throws as well.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw UserError(QStringLiteral("Não foi possível iniciar a biblioteca de criptografia."));
}
}  // namespace

QString HashPassword(const QString& password)
{
    ensureSodium();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw UserError(QStringLiteral("Memória insuficiente para proteger a senha."));
    // The hash string is ASCII, so Latin-1 conversion keeps it exactly.
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& storedHash, const QString& typed)
{
    ensureSodium();
    const QByteArray hash = storedHash.trimmed().toLatin1();
    // An empty or non-Argon2 value fails here without reaching libsodium.
    if (hash.isEmpty() || !hash.startsWith("$argon2"))
        return false;
    const QByteArray bytes = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(), static_cast<unsigned long long>(bytes.size()))
        == 0;
}

}  // namespace kestro
