#include "shell/BackupFormat.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

// A reader of the text handed over in pieces of pieceChars characters; 0 for the text whole.
shell::BackupFieldReader readerOf(const QString& text, qsizetype pieceChars)
{
    if (pieceChars == 0)
        return shell::BackupFieldReader(text);
    return shell::BackupFieldReader([text, pieceChars, at = qsizetype(0)](QString* piece) mutable {
        if (at >= text.size())
            return false;
        *piece = text.mid(at, pieceChars);
        at += pieceChars;
        return true;
    });
}

QStringList readAll(const QString& text, int* unclosedLine = nullptr, qsizetype pieceChars = 0)
{
    shell::BackupFieldReader reader = readerOf(text, pieceChars);
    QStringList out;
    QString f;
    while (reader.next(&f))
        out << f;
    if (unclosedLine)
        *unclosedLine = reader.unclosedLine();
    return out;
}

struct ReadCase {
    const char* name;
    const char* text;
    QStringList fields;
    int unclosedLine = 0; // where a quoted field that never closes starts
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class FieldReading : public ::testing::TestWithParam<ReadCase> {};

// Whole, and in pieces as a restore reads a file: a piece may end inside a field, between a
// doubled quote's two quotes, or between CR and LF.
TEST_P(FieldReading, ReadsFieldsAsWritten)
{
    for (const qsizetype pieceChars : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(pieceChars);
        int unclosedLine = -1;
        EXPECT_EQ(readAll(QString::fromUtf8(GetParam().text), &unclosedLine, pieceChars), GetParam().fields);
        EXPECT_EQ(unclosedLine, GetParam().unclosedLine);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Backup, FieldReading,
    ::testing::Values(
        ReadCase{"EmptyFile", "", {}},
        ReadCase{"OneLine", "\"01\",\"株式会社\",\"8.2\"\r\n", {"01", "株式会社", "8.2"}},
        ReadCase{"LineEndsSeparateFieldsLikeCommas", "\"a\",\"b\"\r\n\"c\",\"d\"\r\n", {"a", "b", "c", "d"}},
        ReadCase{"EmptyQuotedField", "\"\",\"x\",\"\"\r\n", {"", "x", ""}},
        ReadCase{"CommaInsideQuotesStaysInTheValue", "\"東京都千代田区1-1, 2F\",\"x\"\r\n",
                 {"東京都千代田区1-1, 2F", "x"}},
        ReadCase{"DoubledQuoteReadsAsOne", "\"a\"\"b\",\"\"\"\"\r\n", {"a\"b", "\""}},
        ReadCase{"QuotedKeepsInnerSpaces", "\"  a  \"\r\n", {"  a  "}},
        ReadCase{"BlanksBeforeAFieldAreSkipped", "  \"a\",   \"b\"\r\n", {"a", "b"}},
        ReadCase{"UnquotedTrimmedToComma", " 12 , abc\r\n", {"12", "abc"}},
        ReadCase{"LfOnlyLineEnds", "\"a\"\n\"b\"\n", {"a", "b"}},
        ReadCase{"TextAfterClosingQuoteIsDropped", "\"a\"xyz,\"b\"\r\n", {"a", "b"}},
        ReadCase{"NoLineEndAtTheEnd", "\"a\",\"b\"", {"a", "b"}},
        // A file cut off inside its last field: the cut value is no field at all.
        ReadCase{"CutInsideTheLastField", "\"a\",\"b\"\r\n\"c\",\"東京都千代", {"a", "b", "c"}, 2},
        ReadCase{"QuoteThatNeverClosesRunsOverLines", "\"a\"\r\n\"b\r\n\"\"c\r\n", {"a"}, 2},
        ReadCase{"LoneCrEndsALineToo", "\"a\"\r\"b\"\r\"c", {"a", "b"}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The places a refusal names: the line of a field, and whether it ended its line.
TEST(FieldReading, TellsTheLineOfEachFieldAndWhereLinesEnd)
{
    const QList<std::tuple<QString, int, bool>> expected{{QStringLiteral("a"), 1, false},
                                                         {QStringLiteral("b"), 1, true},
                                                         {QStringLiteral("c\r\nd\re"), 2, false},
                                                         {QStringLiteral("e"), 4, true},
                                                         {QStringLiteral("f"), 5, true}};
    for (const qsizetype pieceChars : {0, 1, 2, 4}) {
        SCOPED_TRACE(pieceChars);
        shell::BackupFieldReader reader =
            readerOf(QStringLiteral("\"a\",\"b\"\r\n\"c\r\nd\re\",\"e\"\n\"f\""), pieceChars);
        QString f;
        QList<std::tuple<QString, int, bool>> seen;
        while (reader.next(&f))
            seen.append({f, reader.fieldLine(), reader.endedLine()});
        EXPECT_EQ(seen, expected);
    }
}

// A file read in pieces is held one field at a time: a field longer than any value a backup
// writes (a damaged file, or one of zeros) stops the reader at its line instead of filling the
// memory. The longest value, every character a quote, still reads whole.
TEST(FieldReading, FieldLongerThanAnyBackupValueStopsTheReader)
{
    const QString longest = QString(shell::kMaxBackupValueChars, QLatin1Char('"'));
    QString line;
    shell::appendQuotedField(line, longest);
    EXPECT_EQ(readAll(QStringLiteral("\"x\"\r\n") + line + QStringLiteral(",\"y\"\r\n"), nullptr, 4096),
              (QStringList{QStringLiteral("x"), longest, QStringLiteral("y")}));

    const QString zeros(2 * shell::kMaxBackupValueChars + 3, QChar(u'\0'));
    for (const QString& text : {QStringLiteral("\"x\"\r\n\"y\"\r\n") + zeros,
                                QStringLiteral("\"x\"\r\n\"y\"\r\n\"") + zeros,
                                QStringLiteral("\"x\"\r\n\"y\"\r\n\"z\"") + zeros}) {
        shell::BackupFieldReader reader = readerOf(text, 4096);
        QStringList fields;
        QString f;
        while (reader.next(&f))
            fields << f;
        EXPECT_EQ(fields, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
        EXPECT_EQ(reader.overlongLine(), 3);
        EXPECT_EQ(reader.unclosedLine(), 0);
    }
}

// A damaged file may be one long run of a single character. Read in pieces, the reader holds at
// most the field at hand and a piece or two: a run of blanks before a field is let go as it is
// read, and a run of doubled quotes stops at the longest value's length like any long field. What
// it holds is the storage of its text, which grows by doubling and keeps what has been read until
// that is half of it: up to four times the text. It holds at least what it must: a piece, or the
// field up to where it is too long.
TEST(FieldReading, LongRunsOfOneCharacterKeepTheMemoryBound)
{
    constexpr qsizetype kPiece = 64 * 1024;
    constexpr qsizetype kRunPieces = 200; // 13 million characters, far beyond one field
    constexpr qsizetype kLongestField = 2 * shell::kMaxBackupValueChars + 2;
    constexpr qsizetype kStorage = 4;
    struct Case {
        const char* name;
        QString before; // handed over before the run
        QChar run;
        QString after;  // and after it
        QStringList fields;
        int overlongLine;
        qsizetype leastHeld; // characters the reader must hold at once
        qsizetype mostHeld;  // and may
    };
    const Case cases[] = {
        {"BlanksBeforeAField", {}, QLatin1Char(' '), QStringLiteral("\"x\",\"y\"\r\n"), {"x", "y"}, 0, kPiece,
         kStorage * 2 * kPiece},
        {"BlanksToTheEnd", QStringLiteral("\"x\"\r\n"), QLatin1Char(' '), {}, {"x"}, 0, kPiece, kStorage * 2 * kPiece},
        {"DoubledQuotesToTheEnd", {}, QLatin1Char('"'), {}, {}, 1, kLongestField, kStorage * (kLongestField + 2 * kPiece)},
        {"DoubledQuotesAfterAField", QStringLiteral("\"x\"\r\n"), QLatin1Char('"'), QStringLiteral("\"\r\n"), {"x"}, 2,
         kLongestField, kStorage * (kLongestField + 2 * kPiece)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList pieces;
        if (!c.before.isEmpty())
            pieces << c.before;
        for (qsizetype i = 0; i < kRunPieces; ++i)
            pieces << QString(kPiece, c.run);
        if (!c.after.isEmpty())
            pieces << c.after;
        shell::BackupFieldReader reader([&pieces, at = qsizetype(0)](QString* piece) mutable {
            if (at >= pieces.size())
                return false;
            *piece = pieces.at(at++);
            return true;
        });
        QStringList fields;
        QString f;
        while (reader.next(&f))
            fields << f;
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(reader.overlongLine(), c.overlongLine);
        EXPECT_EQ(reader.unclosedLine(), 0);
        EXPECT_LE(reader.peakChars(), c.mostHeld);
        EXPECT_GE(reader.peakChars(), c.leastHeld);
    }
}

TEST(BackupLine, QuotesEveryFieldAndDoublesInnerQuotes)
{
    QString line;
    shell::appendQuotedField(line, QStringLiteral("01"));
    line += QLatin1Char(',');
    shell::appendQuotedField(line, QStringLiteral("山田\"太郎\""));
    line += QLatin1Char(',');
    shell::appendQuotedField(line, QString());
    EXPECT_EQ(line, QStringLiteral("\"01\",\"山田\"\"太郎\"\"\",\"\""));
    // And it reads back to the same values.
    EXPECT_EQ(readAll(line + QStringLiteral("\r\n")),
              (QStringList{QStringLiteral("01"), QStringLiteral("山田\"太郎\""), QString()}));
}

struct ValueCase {
    const char* name;
    QVariant value;
    const char* text;
};

void PrintTo(const ValueCase& c, std::ostream* os)
{
    *os << c.name;
}

class ValueText : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueText, NumbersInPlainDecimalForm)
{
    EXPECT_EQ(shell::backupValueText(GetParam().value), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Backup, ValueText,
    ::testing::Values(ValueCase{"Rate", QVariant(8.2), "8.2"}, ValueCase{"SmallFraction", QVariant(0.004), "0.004"},
                      ValueCase{"WholeAmountAsDouble", QVariant(150000.0), "150000"},
                      ValueCase{"Zero", QVariant(0.0), "0"}, ValueCase{"Negative", QVariant(-1234.5), "-1234.5"},
                      ValueCase{"TinyNeverInExponentForm", QVariant(0.00001), "0.00001"},
                      ValueCase{"LargeNeverInExponentForm", QVariant(12345678901.0), "12345678901"},
                      ValueCase{"Integer", QVariant(qlonglong(42)), "42"},
                      ValueCase{"Missing", QVariant(), ""},
                      ValueCase{"NullText", QVariant(QMetaType::fromType<QString>()), ""},
                      ValueCase{"Text", QVariant(QStringLiteral("建設")), "建設"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FolderCase {
    const char* name;
    const char* company;
    const char* folder;
};

void PrintTo(const FolderCase& c, std::ostream* os)
{
    *os << c.name;
}

class FolderName : public ::testing::TestWithParam<FolderCase> {};

TEST_P(FolderName, StaysDirectlyUnderTheBackupFolder)
{
    EXPECT_EQ(shell::companyFolderName(QString::fromUtf8(GetParam().company)), QString::fromUtf8(GetParam().folder));
}

INSTANTIATE_TEST_SUITE_P(
    Backup, FolderName,
    ::testing::Values(FolderCase{"PlainName", "株式会社山田商店", "株式会社山田商店"},
                      FolderCase{"SlashReplaced", "A/B商事", "A_B商事"},
                      FolderCase{"BackslashReplaced", "A\\B", "A_B"},
                      FolderCase{"ParentFolderEscapeDefused", "../../etc", "___.._etc"},
                      FolderCase{"DotOnly", ".", "_"}, FolderCase{"DotDot", "..", "__"},
                      FolderCase{"HiddenName", ".hidden", "_hidden"},
                      FolderCase{"ControlCharacter", "a\tb\nc", "a_b_c"}, FolderCase{"Empty", "", "_"},
                      FolderCase{"InnerDotKept", "A.B", "A.B"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
