/*
 * Checks the password text functions with no window or database. Typed text is normalised, hashed
 * into a salted argon2id string and matched against a stored value, which is either such a hash or
 * plain text. The matcher gives two answers, whether the password fits and whether the stored
 * value still has to be replaced by a hash, and the cases below read both.
 */
#include "shell/PasswordHash.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordHash, NormalisesToUpperCaseWithoutSurroundingSpaces)
{
    EXPECT_EQ(shell::normalizePassword(QStringLiteral("  abc12 ")), QStringLiteral("ABC12"));
    EXPECT_EQ(shell::normalizePassword(QStringLiteral("   ")), QString());
}

TEST(PasswordHash, StoredHashMatchesOnlyItsPassword)
{
    const QString stored = shell::hashPassword(QStringLiteral("SECRET1"));
    ASSERT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(shell::isHashedPassword(stored));
    // The salt makes two hashes of one password differ, so a stored value can be checked only
    // through matchPassword, not by hashing again and comparing the texts.
    EXPECT_NE(stored, shell::hashPassword(QStringLiteral("SECRET1"))) << "salted";

    EXPECT_TRUE(shell::matchPassword(stored, QStringLiteral("SECRET1")).matches);
    EXPECT_FALSE(shell::matchPassword(stored, QStringLiteral("SECRET1")).needsRehash);
    EXPECT_FALSE(shell::matchPassword(stored, QStringLiteral("SECRET2")).matches);
    EXPECT_FALSE(shell::matchPassword(stored, QString()).matches);
    // Whoever reads the stored value cannot type it in.
    EXPECT_FALSE(shell::matchPassword(stored, stored).matches);
    EXPECT_FALSE(shell::matchPassword(stored, shell::normalizePassword(stored)).matches);
}

TEST(PasswordHash, PlainValueOfAnEarlierVersionMatchesAndAsksForItsHash)
{
    // The stored text ends in a space and the typed one does not, so the plain comparison has to
    // ignore it.
    const auto m = shell::matchPassword(QStringLiteral("OLDPW "), QStringLiteral("OLDPW"));
    EXPECT_TRUE(m.matches);
    EXPECT_TRUE(m.needsRehash);
    EXPECT_FALSE(shell::matchPassword(QStringLiteral("OLDPW"), QStringLiteral("OTHER")).matches);
}

TEST(PasswordHash, EmptyPasswordHasNoHash)
{
    EXPECT_TRUE(shell::hashPassword(QString()).isEmpty());
}

TEST(PasswordHash, HashFitsATextColumn)
{
    const QString stored = shell::hashPassword(QStringLiteral("A"));
    EXPECT_LT(stored.size(), 128);
    for (QChar c : stored)
        EXPECT_LT(c.unicode(), 0x80);
}

} // namespace
