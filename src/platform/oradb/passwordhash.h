#pragma once

#include <QByteArray>
#include <QString>

namespace oradb {

// Salted, deliberately slow password hashes (Argon2id). The cost goes into
// the hash text with the salt, so databases made for tests can use the
// minimum cost while real ones use the interactive cost.
enum class HashCost { Minimum, Interactive };

QByteArray hashPassword(const QString &password, HashCost cost);
bool verifyPassword(const QByteArray &hash, const QString &password);

} // namespace oradb
