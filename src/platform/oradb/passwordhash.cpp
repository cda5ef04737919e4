/*
 * Wraps libsodium's password hashing. hashPassword turns a password's UTF-8 bytes into a
 * self-describing hash string at the chosen cost. verifyPassword checks a password against such a
 * string. Both first make sure libsodium has been initialised.
 */
#include "platform/oradb/passwordhash.h"

#include <sodium.h>

#include <stdexcept>

namespace oradb {
namespace {

void initialiseSodium()
{
    // A function-local static, so sodium_init runs on the first call only; a failure is kept, and
    // every later call throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

QByteArray hashPassword(const QString &password, HashCost cost)
{
    initialiseSodium();
    const QByteArray secret = password.toUtf8();
    const bool minimum = cost == HashCost::Minimum;
    // Sized for the whole encoded string with its terminating NUL, which QByteArray(hash) reads up
    // to.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, secret.constData(), static_cast<unsigned long long>(secret.size()),
            minimum ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
            minimum ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QByteArray(hash);
}

bool verifyPassword(const QByteArray &hash, const QString &password)
{
    initialiseSodium();
    const QByteArray secret = password.toUtf8();
    // A mismatch and a malformed hash both come back as false.
    return crypto_pwhash_str_verify(
               hash.constData(), secret.constData(), static_cast<unsigned long long>(secret.size()))
        == 0;
}

} // namespace oradb
