// The period fields of the monthly ledger: the year's leave rule, the checks of the print and
// display buttons in their order, and the period entries of the display's list.
#include "ledger_monthly/LedgerPeriod.h"

#include <gtest/gtest.h>

using namespace ledger_monthly;

// Digits are padded on the left to four, so "7" becomes "0007", while an empty or blank year comes
// back unchanged instead of turning into "0000".
TEST(LedgerPeriod, YearIsWrittenWithFourDigitsOnLeaving)
{
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"20", "0020"}, {"2020", "2020"}, {"7", "0007"}, {"", ""}, {"  ", "  "}};
    for (const auto& c : cases)
        EXPECT_EQ(normalizeYearText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.shown)) << c.typed;
}

TEST(LedgerPeriod, ChecksRunInOrderAndAnEmptyEndTakesTheStart)
{
    using Focus = PeriodCheck::Focus;
    // The fields stand in the order start year, start month, end year, end month. Each empty end
    // part takes its own start part: {"2021", "06", "", "01"} gets the end year 2021, and the
    // resulting 202101 lies before 202106, so it is refused as reversed, with no field to focus.
    const struct {
        const char* name;
        PeriodFields fields;
        bool ok;
        QString message;
        Focus focus;
        QString start, end;
    } cases[] = {
        {"NoStartYear", {"", "04", "2020", "05"}, false, kNoStartYear, Focus::Year1, "04", "202005"},
        {"NoStartMonthComesBeforeTheEnd", {"2020", " ", "", ""}, false, kNoStartMonth, Focus::Month1, "2020", ""},
        {"EmptyEndIsTheStartMonth", {"2020", "04", "", ""}, true, QString(), Focus::None, "202004", "202004"},
        {"OnlyTheEndMonthEmpty", {"2020", "04", "2021", ""}, true, QString(), Focus::None, "202004", "202104"},
        {"StartAfterEnd", {"2020", "06", "2020", "05"}, false, kReversedPeriod, Focus::None, "202006", "202005"},
        {"ReversedAfterFillingTheEndYear", {"2021", "06", "", "01"}, false, kReversedPeriod, Focus::None, "202106",
         "202101"},
        {"YearSpanning", {"2020", "06", "2021", "03"}, true, QString(), Focus::None, "202006", "202103"},
    };
    for (const auto& c : cases) {
        const PeriodCheck r = checkPeriod(c.fields);
        EXPECT_EQ(r.ok, c.ok) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
        EXPECT_EQ(r.focus, c.focus) << c.name;
        // Both ends are compared for refused input too. A missing start year leaves just "04", a
        // blank month leaves just "2020", and in that second case the empty end stays empty
        // because the start check fails before any filling.
        EXPECT_EQ(r.start(), c.start) << c.name;
        EXPECT_EQ(r.end(), c.end) << c.name;
    }
}

TEST(LedgerPeriod, EntriesNameThePeriodAndReadBackByPosition)
{
    // The second member picks the entry's last word: "1" gives 給与 and "2" gives 賞与.
    const Period june{QStringLiteral("202006"), QStringLiteral("1")};
    const Period julyBonus{QStringLiteral("202007"), QStringLiteral("2")};
    EXPECT_EQ(periodEntry(june), QStringLiteral("2020年06月分給料台帳---給与"));
    EXPECT_EQ(periodEntry(julyBonus), QStringLiteral("2020年07月分給料台帳---賞与"));
    EXPECT_EQ(periodOfEntry(periodEntry(june)), june);
    EXPECT_EQ(periodOfEntry(periodEntry(julyBonus)), julyBonus);
    // Neither the all-periods entry nor an empty text names a single period, so reading them back
    // must give a result that tests false.
    EXPECT_FALSE(periodOfEntry(kAllPeriods));
    EXPECT_FALSE(periodOfEntry(QString()));
}

TEST(LedgerPeriod, AllPeriodsEntryOnlyWithTwoOrMorePeriods)
{
    const Period june{QStringLiteral("202006"), QStringLiteral("1")};
    const Period juneBonus{QStringLiteral("202006"), QStringLiteral("2")};
    EXPECT_EQ(periodEntries({june}), QList<QString>{periodEntry(june)});
    // No periods give an empty list, without a lone all-periods entry; with two or more, that
    // entry comes last.
    EXPECT_EQ(periodEntries({}), QList<QString>{});
    // Salary and bonus of one month are two periods.
    EXPECT_EQ(periodEntries({june, juneBonus}), (QList<QString>{periodEntry(june), periodEntry(juneBonus), kAllPeriods}));
}
