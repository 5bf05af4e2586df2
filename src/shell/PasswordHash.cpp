/*
 * Turns typed passwords into Argon2id hash strings and checks entries against stored values,
 * hashed or plain. Callers pass entries through normalizePassword first, for storing and for
 * matching alike, because a hash matches only the exact same bytes.
 */
#include "PasswordHash.h"

#include <sodium.h>

namespace shell {
namespace {

const QString kHashPrefix = QStringLiteral("$argon2id$");

bool sodiumReady()
{
    // The static runs sodium_init once; it returns 1 if already initialised and negative on
    // failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString normalizePassword(const QString& typed)
{
    return typed.toUpper().trimmed();
}

QString hashPassword(const QString& normalized)
{
    // Empty therefore means either no password or a failure, which the caller has to tell apart.
    if (normalized.isEmpty() || !sodiumReady())
        return {};
    const QByteArray pw = normalized.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                              crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return {};
    return QString::fromLatin1(out);
}

bool isHashedPassword(const QString& stored)
{
    return stored.trimmed().startsWith(kHashPrefix);
}

PasswordMatch matchPassword(const QString& stored, const QString& normalized)
{
    const QString value = stored.trimmed();
    PasswordMatch m;
    if (isHashedPassword(value)) {
        if (!sodiumReady())
            return m;
        const QByteArray hash = value.toLatin1();
        const QByteArray pw = normalized.toUtf8();
        m.matches = crypto_pwhash_str_verify(hash.constData(), pw.constData(),
                                             static_cast<unsigned long long>(pw.size()))
            == 0;
        return m;
    }
    m.matches = value == normalized;
    // Stored "AB1" matched by "AB1" asks for a rehash; an empty value matched by an empty entry
    // has nothing to hash.
    m.needsRehash = m.matches && !value.isEmpty();
    return m;
}

} // namespace shell
