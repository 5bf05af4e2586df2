// The slip record assembled from a year-end record: the sums of the first amounts, the text forms,
// the elements nobody owns, and the same texts from a stored record as from the record it was saved
// from.
#include "support/TestDatabase.h"

#include "withholding_slip/GensenData.h"
#include "withholding_slip/GensenValues.h"
#include "year_end/YearEndRepository.h"

#include "common/SharedState.h"
#include "platform/RecordingPrinter.h"

#include <gtest/gtest.h>

using namespace year_end;
using withholding_slip::GensenData;
using withholding_slip::set_gensen_data;

namespace {

// A record with every kind of value, none of them equal to another where it matters.
YearEndRecord sampleRecord()
{
    YearEndRecord r;
    Figures& f = r.figures;
    f.salary = {3600000, 84000};
    f.bonus = {500000, 20000};
    f.previous = {1000000, 30000};
    for (size_t k = 0; k < f.kojyo.size(); ++k)
        f.kojyo[k] = Amount::yen(1000 * qint64(k + 1));
    f.kojyo[Difference] = Amount::yen(10300);
    f.dependants = {1, 2, 3, 4, 5, 6};
    f.disabled = {7, 8, 9};
    f.workingStudent = true;
    f.spousePresent = true;
    f.elderlySpouse = false;
    f.adjust = true;
    r.remarks = {QStringLiteral("前職 株式会社A"), QStringLiteral("住宅 2件"), QString()};
    r.nationalPension = Amount::yen(16000);
    r.spouse = {QStringLiteral("山田 花子"), QStringLiteral("ﾔﾏﾀﾞ ﾊﾅｺ"), QStringLiteral("123456789012")};
    for (int i = 0; i < 4; ++i) {
        r.dependantPersons[size_t(i)] = {QStringLiteral("扶養%1").arg(i), QStringLiteral("ﾌﾖｳ%1").arg(i),
                                         QStringLiteral("20000000000%1").arg(i)};
        r.under16[size_t(i)] = {QStringLiteral("年少%1").arg(i), QStringLiteral("ﾈﾝｼｮｳ%1").arg(i),
                                QStringLiteral("30000000000%1").arg(i)};
    }
    r.furtherDependants = QStringLiteral("山田 五郎 400000000005");
    r.furtherUnder16 = QStringLiteral("山田 六子 500000000006");
    r.loanCount = 2;
    r.residenceStart = {DateParts{QStringLiteral("2019"), QStringLiteral("05"), QStringLiteral("10")},
                        DateParts{QStringLiteral("2021"), QStringLiteral("12"), QStringLiteral("01")}};
    r.loanCategories = {QStringLiteral("住"), QStringLiteral("認（特）")};
    r.loanBalances = {Amount::yen(25000000), Amount::yen(3000000)};
    return r;
}

GensenData assembled(const YearEndRecord& r)
{
    GensenData d;
    set_gensen_data(r, d);
    return d;
}

TEST(GensenDataTest, SumsAndFormsOfTheElements)
{
    const YearEndRecord r = sampleRecord();
    const GensenData d = assembled(r);
    struct Case {
        int element;
        const char* text;
        const char* why;
    };
    const Case cases[] = {
        {6, "5100000", "previous employer, salary and bonus pay"},
        {7, "123700", "withheld 134,000 less the refunded difference of 10,300"},
        {8, "24000", "social insurance from pay, declared, and mutual aid (7,000 + 8,000 + 9,000)"},
        {77, "9000", "the mutual aid alone"},
        {9, "6000", "pay after the deduction"},
        {10, "14000", "total deductions"},
        {11, "12000", "spouse deduction"},
        {12, "1", "spouse present"},
        {13, "2", "specified dependants"},
        {14, "3", "elderly parents living together"},
        {15, "4", "other elderly"},
        {16, "1", "ordinary dependants"},
        {17, "8", "special disability"},
        {18, "7", "ordinary disability"},
        {21, "16000", "computed tax"},
        {22, "17000", "housing credit"},
        {23, "16000", "national pension"},
        {24, "1000", "spouse's income"},
        {25, "21000", "new life premiums"},
        {26, "4000", "old life premiums"},
        {27, "23000", "medical care premiums"},
        {28, "22000", "new pension premiums"},
        {29, "2000", "old pension premiums"},
        {30, "3000", "old long-term damage premiums"},
        {31, "20190510", "first residence start"},
        {35, "5", "under 16"},
        {36, "1", "working student"},
        {37, "0", "elderly spouse"},
        {38, "9", "special disability living together"},
        {39, "6", "non-resident relatives"},
        {40, "2", "housing-loan count"},
        {42, "20211201", "second residence start"},
        {43, "住", "first category"},
        {44, "認（特）", "second category"},
        {45, "25000000", "first balance"},
        {49, "123456789012", "spouse's number"},
        {52, "200000000000", "first dependant's number"},
        {62, "山田 五郎 400000000005", "fifth and later dependants"},
        {74, "300000000003", "fourth under-16 number"},
        {75, "山田 六子 500000000006", "fifth and later under 16"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d[size_t(c.element)], QString::fromUtf8(c.text)) << c.element << ": " << c.why;
    EXPECT_TRUE(d[0].isEmpty());
    EXPECT_TRUE(d[41].isEmpty());
}

TEST(GensenDataTest, WithheldTaxByTheAdjustmentChoice)
{
    struct Case {
        bool adjust;
        qint64 difference;
        const char* element7;
    };
    // Not adjusted: the difference is ignored; a shortfall still to collect raises the tax.
    const Case cases[] = {{false, 10300, "134000"}, {true, -5000, "139000"}, {true, 0, "134000"}};
    for (const Case& c : cases) {
        YearEndRecord r = sampleRecord();
        r.figures.adjust = c.adjust;
        r.figures.kojyo[Difference] = Amount::yen(c.difference);
        EXPECT_EQ(assembled(r)[7], QString::fromLatin1(c.element7)) << c.adjust << " " << c.difference;
    }
}

TEST(GensenDataTest, ZeroRecordGivesZerosNeverEmptyTexts)
{
    const GensenData d = assembled(YearEndRecord{});
    for (int n : {6, 7, 8, 9, 10, 11, 12, 13, 16, 19, 20, 21, 22, 23, 30, 35, 36, 37, 39, 40, 45, 46, 77})
        EXPECT_EQ(d[size_t(n)], QStringLiteral("0")) << n;
    for (int n : {31, 32, 42, 43, 47, 49, 62, 75})
        EXPECT_TRUE(d[size_t(n)].isEmpty()) << n;
}

TEST(GensenDataTest, NothingOfAnEarlierEmployeeStaysButThePayer)
{
    GensenData d;
    d[1] = QStringLiteral("100-0001");
    d[76] = QStringLiteral("1234567890123");
    set_gensen_data(sampleRecord(), d);
    YearEndRecord second;
    second.figures.spousePresent = false;
    set_gensen_data(second, d);
    EXPECT_EQ(d[1], QStringLiteral("100-0001"));
    EXPECT_EQ(d[76], QStringLiteral("1234567890123"));
    EXPECT_TRUE(d[49].isEmpty());
    EXPECT_TRUE(d[62].isEmpty());
    EXPECT_TRUE(d[32].isEmpty());
    EXPECT_EQ(d[6], QStringLiteral("0"));
}

// The stored record gives the slip the same texts as the record it was saved from (the remarks
// are stored trimmed, so the record's own are kept without outer blanks here).
TEST(GensenDataTest, StoredRecordGivesTheSameTexts)
{
    testing_support::TestDatabase scene;
    common::shared().CurrentCid = QStringLiteral("51");
    const YearEndRepository::Key key{QStringLiteral("51"), QStringLiteral("2024"), QStringLiteral("00001")};
    const YearEndRecord record = sampleRecord();
    ASSERT_TRUE(YearEndRepository::save(key, record).saved);
    std::optional<YearEndRecord> stored;
    ASSERT_TRUE(YearEndRepository::load(key, stored, QStringLiteral("test")));
    ASSERT_TRUE(stored.has_value());
    const GensenData fromStored = assembled(*stored);
    const GensenData fromRecord = assembled(record);
    for (int n = 0; n < 78; ++n)
        EXPECT_EQ(fromStored[size_t(n)], fromRecord[size_t(n)]) << n;
}

// A residence date saved without its day is stored as yyyymm. The slip takes the stored text as
// it is and prints the era year and the month with the day's box empty; reading the day from the
// text's last two characters printed the month a second time as the day.
TEST(GensenDataTest, ResidenceDateWithoutDayPrintsNoDay)
{
    testing_support::TestDatabase scene;
    common::shared().CurrentCid = QStringLiteral("51");
    const YearEndRepository::Key key{QStringLiteral("51"), QStringLiteral("2024"), QStringLiteral("00001")};
    YearEndRecord record = sampleRecord();
    record.residenceStart = {DateParts{QStringLiteral("2022"), QStringLiteral("03"), QString()},
                             DateParts{QStringLiteral("2023"), QStringLiteral("11"), QStringLiteral("05")}};
    ASSERT_TRUE(YearEndRepository::save(key, record).saved);
    std::optional<YearEndRecord> stored;
    ASSERT_TRUE(YearEndRepository::load(key, stored, QStringLiteral("test")));
    ASSERT_TRUE(stored.has_value());
    const GensenData d = assembled(*stored);
    EXPECT_EQ(d[31], QStringLiteral("202203"));
    EXPECT_EQ(d[42], QStringLiteral("20231105"));

    platform::RecordingPrinterScope scope;
    withholding_slip::GensenValues::print_gensen_data(1, QStringLiteral("00001"), QStringLiteral("2024"), d, 1270,
                                                      1050);
    scope->endDoc();
    // The housing-loan lines: era and year, month and day at their x on the copy.
    const struct {
        double y;
        const char* era;
        const char* month;
        const char* day;
    } lines[] = {{1050 + 5270, "令和04", "03", ""}, {1050 + 5730, "令和05", "11", "05"}};
    for (const auto& l : lines) {
        QString era, month, day;
        for (const platform::RecordingPrinter::Op& op : scope->texts()) {
            if (op.y1 != l.y)
                continue;
            if (op.x1 == 1270 + 2570)
                era += op.text;
            else if (op.x1 == 1270 + 3120)
                month += op.text;
            else if (op.x1 == 1270 + 3530)
                day += op.text;
        }
        EXPECT_EQ(era, QString::fromUtf8(l.era)) << l.y;
        EXPECT_EQ(month, QString::fromUtf8(l.month)) << l.y;
        EXPECT_EQ(day.trimmed(), QString::fromUtf8(l.day)) << l.y;
    }
}

} // namespace

// A stored record gives every amount and count below 10^15 (the repository refuses any figure
// beyond); at either end of that range the slip's sums are exact and never overflow.
TEST(GensenDataTest, FiguresAtTheEndsOfWhatARecordHoldsFormExactly)
{
    constexpr qint64 kBig = 999999999999999;
    for (const qint64 end : {kBig, -kBig}) {
        SCOPED_TRACE(end);
        YearEndRecord r = sampleRecord();
        Figures& f = r.figures;
        f.salary = {end, end};
        f.bonus = {end, end};
        f.previous = {end, end};
        for (Amount& a : f.kojyo)
            a = Amount{end * 1000 + (end < 0 ? -999 : 999)};
        f.dependants.fill(end);
        f.disabled.fill(end);
        r.loanCount = end;
        r.nationalPension = Amount::yen(end);
        const QString e = QString::number(end);
        const QString tripled = QString::number(3 * end);
        GensenData d = assembled(r);
        EXPECT_EQ(d[6], tripled);
        // Withheld tax less the difference: 3 x end less end.999 (away from zero).
        EXPECT_EQ(d[7], QString::number(2 * end + (end < 0 ? 1 : -1)) + QStringLiteral(".001"));
        EXPECT_EQ(d[8], QString::number(3 * end + (end < 0 ? -2 : 2)) + QStringLiteral(".997"));
        EXPECT_EQ(d[13], e);
        EXPECT_EQ(d[40], e);
        EXPECT_EQ(d[23], e);
        r.figures.adjust = false;
        d = assembled(r);
        EXPECT_EQ(d[7], tripled);
    }
}
