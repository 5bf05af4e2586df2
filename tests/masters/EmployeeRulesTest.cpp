/*
 * Pins down, by fixed examples, how typed and stored employee figures become codes, dates, labels,
 * writer values, yen amounts and hourly wages. Rules with many cases are run from a table, and a
 * failing row prints its name or its input. The current date is passed in with the case, so the
 * age checks don't depend on the clock. Building a list item and reading its amount are also
 * checked as a pair, because the amount is recovered from the item's text. Wage cases go through
 * one helper that compares both the outcome and the figure. The tests share constants but no
 * changing state, so their order doesn't matter.
 */
#include "masters/EmployeeRules.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

using masters::DateParts;

// Both texts are read back with fromLatin1, so a row must stay within Latin-1. Japanese text needs
// a table decoded as UTF-8, as the age labels are.
struct CodeCase {
    const char* typed;
    const char* expected;
};

// Zeros go in before the first digit until the code has five characters: A12 is split into A and
// 12 and becomes A0012. A code without digits gets its zeros at the end, so AB becomes AB000.
// Empty and blank input comes back unchanged and must not turn into 00000.
TEST(EmployeeCode, IsPaddedBeforeItsFirstDigitAndUpperCased)
{
    const CodeCase cases[] = {
        {"1", "00001"},     {"12", "00012"},    {"A12", "A0012"}, {"a1", "A0001"},
        {"AB1C", "AB01C"},  {"AB", "AB000"},    {"12345", "12345"}, {"ABCDE", "ABCDE"},
        {"abcde", "ABCDE"}, {"7", "00007"},     {"X7", "X0007"},  {"x", "X0000"},
        {"1A", "0001A"},    {"", ""},           {"   ", "   "},
    };
    for (const auto& c : cases) {
        // The quotes around the typed text make an empty or blank input visible in a failure
        // message.
        EXPECT_EQ(masters::normalizeEmployeeCode(QString::fromLatin1(c.typed)), QString::fromLatin1(c.expected))
            << "typed: '" << c.typed << "'";
    }
}

// Padding adds zeros and doesn't guess a century: 98 becomes 0098, not 1998. Text that isn't a
// number, such as 19a, is returned as typed.
TEST(YearPart, GetsFourDigitsWhenItIsANumber)
{
    const CodeCase cases[] = {{"98", "0098"}, {"1980", "1980"}, {"", ""}, {"19a", "19a"}, {"7", "0007"}};
    for (const auto& c : cases)
        EXPECT_EQ(masters::normalizeYearText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.expected)) << c.typed;
}

TEST(StoredDate, SplitsIntoYearMonthDayAndJoinsBack)
{
    const DateParts april{QStringLiteral("1980"), QStringLiteral("04"), QStringLiteral("01")};
    EXPECT_EQ(masters::splitStoredDate(QStringLiteral("19800401")), april);
    EXPECT_EQ(masters::joinDateParts(april), QStringLiteral("19800401"));
    // A missing date has to stay empty both ways. Zeros or separators put in for the empty parts
    // would store a date nobody entered.
    EXPECT_EQ(masters::splitStoredDate(QString()), DateParts{});
    EXPECT_EQ(masters::joinDateParts(DateParts{}), QString());
}

// The label is UTF-8 text, and today is part of the case so that the days around a birthday can be
// set exactly.
struct AgeCase {
    const char* name;
    DateParts birth;
    QDate today;
    const char* label;
};

TEST(AgeLabel, CountsABirthdayTodayAsReached)
{
    // 2024 minus 1980 is 44, but on 31 March the birthday is still a day away, so the age is 43.
    // From 1 April on it is 44.
    const DateParts b1980{QStringLiteral("1980"), QStringLiteral("04"), QStringLiteral("01")};
    // In a year without 29 February the birthday counts as reached on 1 March: 22 on 28 February
    // 2023, 23 the day after.
    const DateParts leap{QStringLiteral("2000"), QStringLiteral("02"), QStringLiteral("29")};
    const AgeCase cases[] = {
        {"DayBeforeBirthday", b1980, QDate(2024, 3, 31), "日生まれ(43歳)"},
        {"OnBirthday", b1980, QDate(2024, 4, 1), "日生まれ(44歳)"},
        {"DayAfterBirthday", b1980, QDate(2024, 4, 2), "日生まれ(44歳)"},
        {"EndOfYear", b1980, QDate(2024, 12, 31), "日生まれ(44歳)"},
        {"LeapDayNotYetOnFeb28", leap, QDate(2023, 2, 28), "日生まれ(22歳)"},
        {"LeapDayReachedOnMarch1", leap, QDate(2023, 3, 1), "日生まれ(23歳)"},
        {"EmptyDayShowsTheBareLabel", {QStringLiteral("1980"), QStringLiteral("04"), QString()}, QDate(2024, 4, 1), "日"},
        {"EmptyYearIsNoDate", {QString(), QStringLiteral("04"), QStringLiteral("01")}, QDate(2024, 4, 1), "日"},
        {"InvalidDateIsNoDate", {QStringLiteral("1980"), QStringLiteral("13"), QStringLiteral("01")}, QDate(2024, 4, 1), "日"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(masters::ageLabelText(c.birth, c.today), QString::fromUtf8(c.label)) << c.name;
}

// The writer takes its values by position, so a column moved in the list would store a figure
// under the wrong heading. The test fills the record and compares the values place by place.
TEST(EmployeeRecord, GivesTheWriterAllColumnsInStoredOrder)
{
    masters::EmployeeRecord r;
    r.code = QStringLiteral("A0001");
    r.name = QStringLiteral("山田 太郎");
    r.kana = QStringLiteral("ヤマダ タロウ");
    r.sex = QStringLiteral("女");
    r.birthday = {QStringLiteral("1980"), QStringLiteral("04"), QStringLiteral("01")};
    r.zip = QStringLiteral("100-0001");
    r.address1 = QStringLiteral("東京都");
    r.address2 = QStringLiteral("千代田区");
    r.tel = QStringLiteral("03-1234-5678");
    r.kind = QStringLiteral("0");
    r.duties = QStringLiteral("経理");
    r.joined = {QStringLiteral("2001"), QStringLiteral("04"), QStringLiteral("01")};
    // An empty leaving date must still take its place, as the empty text at value 14. Dropping it
    // would shift every value after it.
    r.left = {};
    r.basicPay = 200000;
    r.officerPay = 300000;
    r.mealAllowance = 5000;
    r.commuting = 12000;
    r.qualificationCode = QStringLiteral("1");
    r.housing = 10000;
    r.familyAllowance = 8000;
    r.extraPayCode = QStringLiteral("B");
    r.health = 9800;
    r.pension = 18300;
    r.residentTax = 7000;
    r.hourlyWage = 1362.5; // a stored fraction goes back as it came
    r.dependants = 2;
    // The seven flags from here on are written as 1 or 0 and become values 31 to 37, in this same
    // order.
    r.spouse = true;
    r.child1 = false;
    r.child2 = true;
    r.foreigner = true;
    r.careInsured = false;
    r.employmentInsuranceCalculated = false;
    r.incomeTaxCalculated = true;
    r.myNumber = QStringLiteral("123456789012");
    // The company code isn't part of the record. It is passed beside it and becomes value 1.
    const QStringList v = masters::employeeWriterValues(QStringLiteral("51"), r);
    const QStringList expected{
        QString(), "51", "A0001", "山田 太郎", "ヤマダ タロウ", "女", "19800401", "100-0001", "東京都", "千代田区",
        "03-1234-5678", "0", "経理", "20010401", "", "200000", "300000", "5000", "12000", "1", "10000", "8000", "B",
        "9800", "18300", "7000", "0", "0", "0", "1362.5", "2", "1", "0", "1", "1", "0", "0", "1", "123456789012"};
    // This is an ASSERT because the loop below would read past the end of a shorter list. Entry 0
    // is a filler that makes the index equal the value's number, so the comparison starts at 1.
    ASSERT_EQ(v.size(), 39);
    for (int i = 1; i <= 38; ++i)
        EXPECT_EQ(v[i], expected[i]) << "value " << i;
}

TEST(StoredNumberText, IsTheShortestTextThatReadsBackTheSameNumber)
{
    EXPECT_EQ(masters::storedNumberText(1362.5), QStringLiteral("1362.5"));
    // The sum of 0.1 and 0.2 isn't the double nearest 0.3. It needs 17 digits to read back as the
    // same number, and a shorter text would change the stored figure.
    EXPECT_EQ(masters::storedNumberText(0.1 + 0.2), QStringLiteral("0.30000000000000004"));
    // Negative zero equals zero, so its sign must not reach the stored text.
    EXPECT_EQ(masters::storedNumberText(-0.0), QStringLiteral("0"));
    // Large whole numbers stay in plain digits. A format limited to six digits would give 1e+08.
    EXPECT_EQ(masters::storedNumberText(99999999), QStringLiteral("99999999"));
    EXPECT_EQ(masters::storedNumberText(-2.25), QStringLiteral("-2.25"));
}

TEST(CodeListItem, ReadsCodeNameAndAmountWithTheYenSign)
{
    // The blanks around the name are trimmed, and the amount gets thousands separators.
    const QString item = masters::codeListItemText(QStringLiteral("1"), QStringLiteral(" 主任 "), 5000);
    EXPECT_EQ(item, QStringLiteral("1 主任 ¥5,000"));
    EXPECT_EQ(masters::amountAfterYenSign(item), 5000);
}

struct AmountCase {
    const char* name;
    QString text;
    qint64 expected;
};

// Everything after the last sign must read as one number, so "300 円" gives 0. In "1 a¥b \300" the
// backslash comes last and gives 300, while reading from the ¥ would meet "b" and give 0. A result
// of 0 therefore covers a missing sign, an unreadable figure and a true zero alike.
TEST(ExtraPayAmount, IsTheFigureAfterTheLastYenSign)
{
    const AmountCase cases[] = {
        {"YenSign", QStringLiteral("1 主任 ¥10,000"), 10000},
        {"BackslashAsAYenSign", QStringLiteral("1 主任 \\10,000"), 10000},
        {"NoYenSignIsNoExtraPay", QStringLiteral("1 主任 10,000"), 0},
        {"EmptyList", QString(), 0},
        {"NotAnAmountIsNoExtraPay", QStringLiteral("1 主任 ¥abc"), 0},
        {"HalfRoundsToEven", QStringLiteral("1 x ¥2.5"), 2},
        {"TextTypedAfterTheAmountIsNoAmount", QStringLiteral("1 主任 ¥300 円"), 0},
        {"SignInTheNameBeforeAnOldBackslashSign", QStringLiteral("1 a¥b \\300"), 300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(masters::amountAfterYenSign(c.text), c.expected) << c.name;
}

// A name may hold yen signs of its own: typed as ¥ it is stored as U+005C, as the code page keeps
// it, and an item "1 役職手当\ ¥10,000" must still give its own 10,000. Each list item is built as
// the employee master builds it.
TEST(ExtraPayAmount, NameWithYenSignsKeepsTheItemsOwnAmount)
{
    struct NameCase {
        const char* name;
        QString itemName;
        qint64 amount;
    };
    const QChar backslash(0x005C);
    const QChar yen(0x00A5);
    const NameCase cases[] = {
        {"NoSign", QStringLiteral("役職手当"), 10000},
        {"OneSignAtTheEnd", QStringLiteral("役職手当") + backslash, 10000},
        {"OneSignAtTheStart", backslash + QStringLiteral("役職手当"), 10000},
        {"YenSignInTheName", QStringLiteral("役職") + yen + QStringLiteral("手当"), 10000},
        {"SeveralSigns", backslash + QStringLiteral("役") + yen + QStringLiteral("職") + backslash + backslash, 10000},
        {"SignAndDigitsInTheName", QStringLiteral("手当") + backslash + QStringLiteral("500"), 10000},
        {"SignAndFigureInTheName", QStringLiteral("旧") + yen + QStringLiteral("5,000") + backslash
                                       + QStringLiteral("7 手当"), 10000},
        {"NameOfSignsOnly", QString(3, backslash), 10000},
        {"NegativeAmount", QStringLiteral("控除") + backslash + QStringLiteral("12"), -2500},
        {"ZeroAmount", backslash + QStringLiteral("99"), 0},
        {"LargestAmount", QStringLiteral("手当") + yen, 999999},
    };
    for (const auto& c : cases) {
        // The item puts its own sign and amount after the name, which is why the last sign is the
        // right one to read. For the name 旧¥5,000\7 手当, neither 5,000 nor 7 may be taken for the
        // item's 10,000.
        const QString item = masters::codeListItemText(QStringLiteral("1"), c.itemName, c.amount);
        EXPECT_EQ(masters::amountAfterYenSign(item), c.amount) << c.name << ": " << item.toStdString();
    }
}

using masters::HourlyWageResult;
// A refused result carries a wage of 0, and the helper checks that too. The outcome is what tells
// it from a computed wage of 0 yen.
constexpr HourlyWageResult kNoHours{HourlyWageResult::Outcome::NoHours, 0};
constexpr HourlyWageResult kTooLarge{HourlyWageResult::Outcome::TooLarge, 0};
constexpr HourlyWageResult wage(qint64 yen)
{
    return HourlyWageResult::of(yen);
}

// The parts of base are filled by position, and the expected wage follows from their sum.
struct WageCase {
    const char* name;
    masters::HourlyWageBase base;
    double hours;
    HourlyWageResult expected;
};

// Outcome and wage are compared separately, so a failure shows whether the case was judged wrongly
// or the figure is off.
void checkWages(const std::initializer_list<WageCase>& cases)
{
    for (const auto& c : cases) {
        const HourlyWageResult r = masters::hourlyWage(c.base, c.hours);
        EXPECT_EQ(r.outcome, c.expected.outcome) << c.name;
        EXPECT_EQ(r.wage, c.expected.wage) << c.name;
    }
}

// Ties are rounded away from zero here: -1,362.5 becomes -1,363. Whole yen amounts round ties to
// even instead, so the two roundings can't stand in for each other.
TEST(HourlyWage, DividesTheFourPartsByTheStandardHours)
{
    checkWages({
        // 218,000 / 160 = 1,362.5: half a yen is raised.
        {"WorkedExample", {200000, 5000, 10000, 3000}, 160.0, wage(1363)},
        {"ExactQuotient", {160000, 0, 0, 0}, 160.0, wage(1000)},
        {"UnderHalfIsCut", {100000, 0, 0, 0}, 173.0, wage(578)},   // 578.03
        {"FractionalHours", {250000, 0, 0, 0}, 173.8, wage(1438)}, // 1438.43
        {"ZeroHoursKeepsTheShownWage", {200000, 0, 0, 0}, 0.0, kNoHours},
        {"NegativeBaseRoundsAwayFromZero", {-218000, 0, 0, 0}, 160.0, wage(-1363)},
        {"NothingToPay", {0, 0, 0, 0}, 160.0, wage(0)},
    });
}

// The wage field holds 999,999 yen either way. A quotient that rounds beyond it (tiny hours
// restored from a backup) is too large to compute, not cut to 999,999.
TEST(HourlyWage, AWageBeyondWhatTheFieldHoldsIsTooLarge)
{
    // The limit applies to the rounded wage of all parts together. In the last case 60,000,000 and
    // 39,999,950 would each fit alone over 100 hours, but their sum gives 999,999.5 and rounds to
    // 1,000,000. With hours counted as one hundredth, 9,999 yen gives 999,900 and 10,000 yen
    // already gives 1,000,000.
    checkWages({
        // 99,999,949 / 100 = 999,999.49 is the largest quotient the field holds; half a yen more
        // rounds to 1,000,000.
        {"LargestThatFits", {99999949, 0, 0, 0}, 100.0, wage(999999)},
        {"FirstThatDoesNot", {99999950, 0, 0, 0}, 100.0, kTooLarge},
        {"LowestThatFits", {-99999949, 0, 0, 0}, 100.0, wage(-999999)},
        {"FirstNegativeThatDoesNot", {-99999950, 0, 0, 0}, 100.0, kTooLarge},
        // Standard hours of 0.005 count as one hundredth of an hour: a hundredfold wage.
        {"TinyHoursSmallPay", {9999, 0, 0, 0}, 0.005, wage(999900)},
        {"TinyHoursFirstThatDoesNot", {10000, 0, 0, 0}, 0.005, kTooLarge},
        {"TinyHoursEveryPart", {200000, 5000, 10000, 3000}, 0.005, kTooLarge},
        {"ThePartsTogetherOverflowTheField", {60000000, 39999950, 0, 0}, 100.0, kTooLarge},
    });
}

// A restored company may hold any finite figure as its hours, even hundredths beyond a 64-bit
// count, which must neither overflow nor turn negative into a zero divisor: hours the rule
// cannot count give no wage, as 0 hours do, and no size of hours or parts ever crashes or
// overflows.
TEST(HourlyWage, HoursOrPartsBeyondWhatTheRuleCountsGiveNoWage)
{
    // Four parts of this size add up to about 3.69e19, beyond 64 bits even before the hundredfold.
    // Divided by the 9.2e18 hundredths in 9.2e16 hours, the result is about 401.02, hence the
    // expected 401. Sums kept in 64 bits would overflow on the way.
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    // Hours are counted in hundredths, and a 64-bit count ends near 9.22e18. So 9.2e16 hours still
    // divide, while 9.3e16 give no hours. At the small end 0.004 hours rounds to no hundredths and
    // 0.005 to one. Negative hours within the count do divide and turn the sign of the wage.
    checkWages({
        {"HugeHours", {200000, 0, 0, 0}, 1e300, kNoHours},
        {"HugeNegativeHours", {200000, 0, 0, 0}, -1e17, kNoHours},
        {"LargestFiniteHours", {200000, 0, 0, 0}, std::numeric_limits<double>::max(), kNoHours},
        {"LowestFiniteHours", {200000, 0, 0, 0}, std::numeric_limits<double>::lowest(), kNoHours},
        {"HundredthsJustBeyond64Bits", {200000, 0, 0, 0}, 9.3e16, kNoHours},
        {"InfiniteHours", {200000, 0, 0, 0}, std::numeric_limits<double>::infinity(), kNoHours},
        {"NotANumber", {200000, 0, 0, 0}, std::nan(""), kNoHours},
        // Within the count the rule still divides: the wage of a vast month is nothing.
        {"HundredthsJustWithin64Bits", {200000, 0, 0, 0}, 9.2e16, wage(0)},
        {"HugeNegativeHoursWithin", {-200000000, 0, 0, 0}, -1e15, wage(0)},
        // Under half a hundredth counts no hours; half a hundredth counts one.
        {"TinyHours", {200000, 0, 0, 0}, 1e-300, kNoHours},
        {"UnderHalfAHundredth", {200000, 0, 0, 0}, 0.004, kNoHours},
        {"HalfAHundredth", {2000, 0, 0, 0}, 0.005, wage(200000)},
        {"NegativeHundredth", {2000, 0, 0, 0}, -0.01, wage(-200000)},
        // Parts at the ends of 64 bits: their sum and its hundredfold are kept exact.
        {"LargestPartsOverManyHours", {kMax, kMax, kMax, kMax}, 9.2e16, wage(401)},
        {"LowestPartsOverManyHours", {kMin, kMin, kMin, kMin}, 9.2e16, wage(-401)},
        {"LargestPartsOverNegativeHours", {kMax, 0, 0, 0}, -9.2e16, wage(-100)},
        {"WageBeyond64Bits", {kMax, kMax, 0, 0}, 1.0, kTooLarge},
        {"NegativeWageBeyond64Bits", {kMin, 0, 0, 0}, 0.5, kTooLarge},
        {"LowestPartOverOneHour", {kMin, 0, 0, 0}, 1.0, kTooLarge},
        {"LargestPartOverOneHour", {kMax, 0, 0, 0}, 1.0, kTooLarge},
    });
}

TEST(WholeYen, RoundsTiesToEvenAndRefusesWhatIsNotANumber)
{
    EXPECT_EQ(masters::toWholeYen(2.5), 2);
    EXPECT_EQ(masters::toWholeYen(3.5), 4);
    EXPECT_EQ(masters::toWholeYen(-2.5), -2);
    EXPECT_EQ(masters::toWholeYen(std::nan("")), 0);
    EXPECT_EQ(masters::toWholeYen(99999999.0), 99999999);
    // Any stored size stays within what a yen figure in a double holds, never beyond 64 bits.
    constexpr qint64 kExact = qint64(1) << 53;
    // A finite figure that is too large is held at 2 to the 53rd, beyond which a double can't
    // represent every whole number. Infinity isn't held at that limit but gives 0, as not-a-number
    // does.
    EXPECT_EQ(masters::toWholeYen(1e300), kExact);
    EXPECT_EQ(masters::toWholeYen(-1e300), -kExact);
    EXPECT_EQ(masters::toWholeYen(std::numeric_limits<double>::infinity()), 0);
    // A figure in exponent form after the sign is read as a number and meets the same limit.
    EXPECT_EQ(masters::amountAfterYenSign(QStringLiteral("1 x ¥1e300")), kExact);
}

} // namespace
