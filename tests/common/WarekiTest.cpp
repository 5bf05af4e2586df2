/*
 * Pins how a Western date text becomes a Japanese era name, era year, month and day. ToWarekiParts
 * returns an empty string followed by year, month and day, while the era name comes back through
 * the reference argument; ToWarekiText joins the same pieces in a numbered style. A whole calendar
 * date picks its era by the day and anything less by the year alone, and the case tables for both
 * go through expectEra. Blank input is the one case here in which the era argument keeps its
 * earlier value.
 */
#include "common/Wareki.h"

#include <gtest/gtest.h>

namespace {

// The date goes in; era and eraYear are what has to come out. The name only labels a failure.
struct EraCase {
    const char* name;
    QString date;
    QString era;
    QString eraYear;
};

// Month and day are not looked at, so cases without a valid month or day fit too. A failed ASSERT
// returns from this helper only, and the caller's loop still runs the remaining cases.
void expectEra(const EraCase& c)
{
    SCOPED_TRACE(c.name);
    QString era;
    const QStringList parts = common::ToWarekiParts(c.date, era);
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(era, c.era);
    EXPECT_EQ(parts[1], c.eraYear);
}

TEST(Wareki, TextStylesOfOneDate)
{
    // Ten characters with separators, eight digits, and blanks around the date must all give the
    // same result. 2020 is year 2 of 令和 (2020 - 2018), padded to 02.
    for (const QString& date : {QStringLiteral("2020/11/17"), QStringLiteral("20201117"), QStringLiteral(" 2020/11/17 ")}) {
        SCOPED_TRACE(date.toStdString());
        QString era;
        // Style 0 joins the parts bare, 1 puts slashes between them, and 2 writes 年, 月 and 日 after
        // them.
        EXPECT_EQ(common::ToWarekiText(date, era, 0), QStringLiteral("021117"));
        EXPECT_EQ(era, QStringLiteral("令和"));
        EXPECT_EQ(common::ToWarekiText(date, era, 1), QStringLiteral("02/11/17"));
        EXPECT_EQ(common::ToWarekiText(date, era, 2), QStringLiteral("02年11月17日"));

        const QStringList parts = common::ToWarekiParts(date, era);
        EXPECT_EQ(parts, (QStringList{QString(), QStringLiteral("02"), QStringLiteral("11"), QStringLiteral("17")}));
    }
}

TEST(Wareki, AnySeparatorAtTheFifthAndEighthCharacter)
{
    QString era;
    // The hyphens are skipped by position, and style 1 writes its own slashes. 1990 - 1988 gives
    // year 02.
    EXPECT_EQ(common::ToWarekiText(QStringLiteral("1990-04-01"), era, 1), QStringLiteral("02/04/01"));
    EXPECT_EQ(era, QStringLiteral("平成"));
}

TEST(Wareki, EraByDateWhenTheDateIsWhole)
{
    // A whole date falls in the era that was in force on that day.
    const EraCase cases[] = {
        {"ReiwaSecondYear", QStringLiteral("2020/11/17"), QStringLiteral("令和"), QStringLiteral("02")},
        {"LastDayOfHeisei", QStringLiteral("2019/04/30"), QStringLiteral("平成"), QStringLiteral("31")},
        {"EarlyTwentyNineteenIsHeisei", QStringLiteral("2019/01/10"), QStringLiteral("平成"), QStringLiteral("31")},
        {"FirstDayOfReiwa", QStringLiteral("2019/05/01"), QStringLiteral("令和"), QStringLiteral("01")},
        {"HeiseiThirty", QStringLiteral("2018/12/31"), QStringLiteral("平成"), QStringLiteral("30")},
        {"LastDayOfShowa", QStringLiteral("1989/01/07"), QStringLiteral("昭和"), QStringLiteral("64")},
        {"FirstDayOfHeisei", QStringLiteral("1989/01/08"), QStringLiteral("平成"), QStringLiteral("01")},
        {"ShowaSixtyThree", QStringLiteral("1988/12/31"), QStringLiteral("昭和"), QStringLiteral("63")},
        {"LastDayOfTaisho", QStringLiteral("1926/12/24"), QStringLiteral("大正"), QStringLiteral("15")},
        {"FirstDayOfShowa", QStringLiteral("1926/12/25"), QStringLiteral("昭和"), QStringLiteral("01")},
        {"TaishoFourteen", QStringLiteral("1925/06/01"), QStringLiteral("大正"), QStringLiteral("14")},
        {"LastDayOfMeiji", QStringLiteral("1912/07/29"), QStringLiteral("明治"), QStringLiteral("45")},
        {"FirstDayOfTaisho", QStringLiteral("1912/07/30"), QStringLiteral("大正"), QStringLiteral("01")},
        {"MeijiFortyFour", QStringLiteral("1911/12/31"), QStringLiteral("明治"), QStringLiteral("44")},
        {"FirstDayOfMeiji", QStringLiteral("1868/10/23"), QStringLiteral("明治"), QStringLiteral("01")},
        {"EightDigitBoundary", QStringLiteral("19890108"), QStringLiteral("平成"), QStringLiteral("01")},
    };
    // Change-over years need the day: 1989/01/07 is 昭和 64 (1989 - 1925), and 1989/01/08 is 平成 01
    // (1989 - 1988).
    for (const EraCase& c : cases)
        expectEra(c);
}

TEST(Wareki, EraByYearWhenNoWholeDateIsGiven)
{
    // Without a calendar day, every date of a change-over year counts in the new era.
    const EraCase cases[] = {
        {"YearAloneOfReiwa", QStringLiteral("2019"), QStringLiteral("令和"), QStringLiteral("01")},
        {"YearAloneOfHeisei", QStringLiteral("1989"), QStringLiteral("平成"), QStringLiteral("01")},
        {"YearAloneOfShowa", QStringLiteral("1926"), QStringLiteral("昭和"), QStringLiteral("01")},
        {"YearAloneOfTaisho", QStringLiteral("1912"), QStringLiteral("大正"), QStringLiteral("01")},
        {"YearAloneOfMeiji", QStringLiteral("1911"), QStringLiteral("明治"), QStringLiteral("44")},
        {"MonthZeroIsNoDate", QStringLiteral("1989/00/05"), QStringLiteral("平成"), QStringLiteral("01")},
        {"DayBeyondMonthIsNoDate", QStringLiteral("2019/02/30"), QStringLiteral("令和"), QStringLiteral("01")},
        {"YearAndMonthOnly", QStringLiteral("201904"), QStringLiteral("令和"), QStringLiteral("01")},
        {"LettersForMonthAndDay", QStringLiteral("1926/mm/dd"), QStringLiteral("昭和"), QStringLiteral("01")},
    };
    // 201904 shows the effect of a missing day: April 2019 lay in 平成, yet the text counts as 令和
    // 01. An impossible day such as 2019/02/30 is treated the same way, while 1911 is no
    // change-over year and stays 明治 44.
    for (const EraCase& c : cases)
        expectEra(c);
}

TEST(Wareki, NoEraYearPrintsAsDoubleZeroOverTwoAndAHalfCenturies)
{
    // An era applied one year too early would print 00: 2018 counted in 令和 gives 2018 - 2018. Both
    // ends of each year and the bare year are tried. 1868/01/01 lies before the first day of 明治
    // tested above and still must not give 00.
    for (int year = 1868; year <= 2117; ++year) {
        for (const QString& date : {QStringLiteral("%1/01/01").arg(year), QStringLiteral("%1/12/31").arg(year),
                                    QString::number(year)}) {
            QString era;
            const QStringList parts = common::ToWarekiParts(date, era);
            // Fatal, because parts[1] is read next.
            ASSERT_EQ(parts.size(), 4) << date.toStdString();
            EXPECT_NE(parts[1], QStringLiteral("00")) << date.toStdString();
        }
    }
}

TEST(Wareki, BlankInputGivesNothingAndKeepsTheEraName)
{
    for (const QString& blank : {QString(), QStringLiteral("   ")}) {
        // A value set beforehand shows that the calls leave era untouched; a caller that reuses
        // the variable must not take it for the era of the blank date.
        QString era = QStringLiteral("前の値");
        EXPECT_EQ(common::ToWarekiText(blank, era, 0), QString());
        EXPECT_EQ(era, QStringLiteral("前の値"));
        EXPECT_TRUE(common::ToWarekiParts(blank, era).isEmpty());
        EXPECT_EQ(era, QStringLiteral("前の値"));
    }
}

TEST(Wareki, UnknownStyleGivesEmptyTextButSetsTheEra)
{
    QString era;
    // Style 3 lies beyond the styles 0 to 2. The era is still written, so an empty text does not
    // by itself mean that era is unchanged.
    EXPECT_EQ(common::ToWarekiText(QStringLiteral("2020/11/17"), era, 3), QString());
    EXPECT_EQ(era, QStringLiteral("令和"));
}

TEST(Wareki, OtherLengthsAreCutAtTheEightDigitPositions)
{
    // Callers pass stored dates; a short form is cut by position, not by its separators.
    QString era;
    // The text has eight characters, so it is cut into 2020, /1 and /5 as if it were eight digits.
    // These parts form no calendar date, and the year alone selects the era.
    const QStringList parts = common::ToWarekiParts(QStringLiteral("2020/1/5"), era);
    EXPECT_EQ(era, QStringLiteral("令和"));
    EXPECT_EQ(parts, (QStringList{QString(), QStringLiteral("02"), QStringLiteral("/1"), QStringLiteral("/5")}));
}

// A stored date holding a character beyond the basic plane (a surrogate pair) is cut by whole
// characters: a pair on either side of a cut stays whole in its part, and its length in characters
// decides the form (eight digits or with separators).
TEST(Wareki, PartsAreWholeCharacters)
{
    // A pair takes two UTF-16 units, so QString::size() gives 9 for the first three dates, which
    // have eight characters, and 12 for the last, which has ten. Counting units would choose the
    // wrong form or split a pair.
    const struct {
        const char* name;
        QString date;
        QString month;
        QString day;
    } cases[] = {
        {"PairEndsTheMonth", QStringLiteral("19800𠮷10"), QStringLiteral("0𠮷"), QStringLiteral("10")},
        {"PairEndsTheDay", QStringLiteral("1980051𠮷"), QStringLiteral("05"), QStringLiteral("1𠮷")},
        {"PairStartsTheDay", QStringLiteral("198005𠮷1"), QStringLiteral("05"), QStringLiteral("𠮷1")},
        {"PairsWithSeparators", QStringLiteral("1980/0𠮷/𠮷1"), QStringLiteral("0𠮷"), QStringLiteral("𠮷1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString era;
        const QStringList parts = common::ToWarekiParts(c.date, era);
        EXPECT_EQ(era, QStringLiteral("昭和"));
        // 1980 - 1925 = 55. None of the cases is a calendar date, so the era follows from the
        // year, and month and day come through as they stand.
        EXPECT_EQ(parts, (QStringList{QString(), QStringLiteral("55"), c.month, c.day}));
        EXPECT_EQ(common::ToWarekiText(c.date, era, 0), QStringLiteral("55") + c.month + c.day);
    }
}

} // namespace
