#pragma once

#include <QString>

// The start-up password as BASIC.PASSWORD keeps it: a one-way hash (Argon2id through libsodium,
// recognised by its "$argon2id$" prefix), or the password itself in plain text when an earlier
// version wrote it, or empty for no password.
namespace shell {

// What the user typed, as it is checked and stored: upper case, surrounding spaces removed.
QString normalizePassword(const QString& typed);

// The stored form of a normalised password; empty for the empty password (no password).
// Empty as well when hashing fails (out of memory), which callers treat as an error.
QString hashPassword(const QString& normalized);

bool isHashedPassword(const QString& stored);

struct PasswordMatch {
    bool matches = false;
    // The stored value was plain text and matched: store the hash in its place.
    bool needsRehash = false;
};

// Compares a normalised typed password with the stored value. A hashed value matches only its
// password (typing the hash itself never passes); a plain value matches the same text.
PasswordMatch matchPassword(const QString& stored, const QString& normalized);

} // namespace shell
