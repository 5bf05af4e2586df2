// One payment shows one figure everywhere it is read. Statements are typed on the real salary
// screen, or stored as an earlier version left them and then loaded and saved again there; then
// every place that shows them reads them from the same database: the salary screen and the stored
// statement, the slip printed from the screen, the batch slip, the monthly ledger printed and
// shown, the individual ledger printed and shown, the year-end screen's year totals, the
// withholding slip's 支払金額 from the stored year-end record and the previous month's pay that
// picks the bonus tax rate. Each must show the figures worked out by hand below from what was
// typed, in whole yen: the salary screen is one of the places, not the yardstick, so a wrong rule
// there (a half yen of a negative amount toward zero, an absence deduction rounded up, a
// coefficient read as its binary value, a stored fraction saved again) fails here.
//
// ARDO_SHOW_FIGURES=1 prints every figure each place read (it is printed anyway on a mismatch).
#include "AppWindows.h"
#include "support/LedgerGridChecks.h"
#include "support/PrintedTexts.h"
#include "support/QTestMain.h"
#include "support/SceneRows.h"
#include "support/TestDatabase.h"
#include "support/WindowScene.h"

#include "bonus/BonusRepository.h"
#include "bonus/BonusTaxRateTable.h"
#include "bonus/inpSyoyo.h"
#include "bonus/prtKyuyoSyoyo.h"
#include "common/EmployeePicker.h"
#include "ledger_individual/dspKojinDaityo.h"
#include "ledger_individual/prtKojinDaityo.h"
#include "ledger_monthly/dspGetuDaityo.h"
#include "ledger_monthly/prtGetuDaityo.h"
#include "platform/ListGrid.h"
#include "platform/NumberField.h"
#include "platform/RecordingPrinter.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"
#include "salary/inpKyuyo.h"
#include "withholding_slip/GensenValues.h"
#include "withholding_slip/prtGensen.h"
#include "year_end/inpNentyo.h"

#include <QComboBox>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <functional>
#include <optional>
#include <set>

using platform::RecordingPrinter;
using testing_support::addRow;
using testing_support::control;
using testing_support::numberField;
using testing_support::PrintedOp;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

const QString kCid = QStringLiteral("51");
const QString kYear = QStringLiteral("2026");
const QString kMonthly = QStringLiteral("00001");
const QString kHourly = QStringLiteral("00002");
const QString kMonthlyName = QStringLiteral("山田 太郎");
const QString kHourlyName = QStringLiteral("鈴木 花子");

// The terms of a statement as the screens name them; 控除合計 is the slip's every deduction.
const QString kGross = QStringLiteral("給与総額");
const QString kTaxable = QStringLiteral("課税分給与額");
const QString kInsurance = QStringLiteral("社会保険料計");
const QString kAfterInsurance = QStringLiteral("差引控除後の給与額");
const QString kDeductions = QStringLiteral("控除計");
const QString kAllDeductions = QStringLiteral("控除合計");
const QString kNet = QStringLiteral("差引支給額");
const QString kIncomeTax = QStringLiteral("所得税");
// The year-end terms: the year's salaries and bonuses as the adjustment takes them.
const QString kSalaryPay = QStringLiteral("給料・手当等");
const QString kSalaryTax = QStringLiteral("給料・手当等の税額");
const QString kBonusPay = QStringLiteral("賞与等");
const QString kBonusTax = QStringLiteral("賞与等の税額");
const QString kYearInsurance = QStringLiteral("社会保険料");
const QString kPaid = QStringLiteral("支払金額");

// What a place shows, in whole yen; empty where the text shown is no whole amount.
using Figures = QMap<QString, std::optional<qint64>>;
// What a place must show, worked out by hand.
using Expected = QMap<QString, qint64>;
// Stored amounts by column.
using Amounts = QList<QPair<const char*, qint64>>;

// A statement's figures worked out by hand, in whole yen.
struct Pay {
    qint64 gross;          // 給与総額
    qint64 taxable;        // 課税分給与額: the gross pay less the commuting allowance
    qint64 insurance;      // 社会保険料計: health, pension and employment insurance
    qint64 afterInsurance; // 差引控除後の給与額
    qint64 incomeTax;
    qint64 deductions;     // 控除計: income tax, resident tax and the other deductions
    qint64 net;            // 差引支給額: after insurance less the deductions, plus the commuting allowance
};

// One salary statement: typed on the salary screen, or a row an earlier version stored that the
// screen loads and saves again; what it must come to; and the amounts it must store beyond the
// employee's own (kMonthlyColumns, kHourlyColumns).
struct Entry {
    const char* name;
    QString code;
    int month;
    QList<QPair<const char*, const char*>> typed;
    testing_support::Columns stored;
    Pay pay;
    Amounts columns;
};

// The company: the wage 1,313 an hour; the coefficients 1.25 (overtime), 1.15 (overtime on a legal
// holiday; the single 1.15f holds 1.1499999762), 0.25 (late night) and 1.5 (beyond 60 hours); a
// holiday 8,751 and a call-out 2,501; employment insurance 0.4 % of the gross pay, half a yen up.
// The monthly employee (one dependant): basic pay 220,000, commuting 10,000 (not taxed), 役職手当
// 5,000, so 235,000 before time pay; health 11,000 and pension 20,130 (31,130); resident tax 8,000
// and 互助会 1,000. The hourly employee (no dependants): health 3,881 and pension 6,700 (10,581).
// Income tax: nothing up to 87,000 after insurance; above, that pay less the employment income
// deduction (54,167 below 135,416; the pay x 0.3 + 15,000 rounded up below 299,999) and 31,667 for
// the employee and each dependant, x 5.105 % to whole yen, then to tens with 5 yen up.
const Amounts kMonthlyColumns{{"KIHONKYU", 220000}, {"TUKINTEATE", 10000}, {"STEATE1", 5000}, {"HEALTH", 11000},
                              {"NENKIN", 20130},    {"SIMIZEI", 8000},     {"SKOJYO1", 1000}};
const Amounts kHourlyColumns{{"HEALTH", 3881}, {"NENKIN", 6700}};

const Entry kEntries[] = {
    // Overtime 10 h x 1,313 x 1.25 = 16,412.5 -> 16,413. Gross 235,000 + 16,413 = 251,413;
    // insurance 31,130 + 1,006 (1,005.65) = 32,136; after 241,413 - 32,136 = 209,277; tax
    // (209,277 - 77,784 - 63,334) x 5.105 % = 3,479.52 -> 3,480; deductions 3,480 + 9,000 = 12,480;
    // net 209,277 - 12,480 + 10,000 = 206,797.
    {"A", kMonthly, 1, {{"txtGTime", "10"}}, {}, {251413, 241413, 32136, 209277, 3480, 12480, 206797},
     {{"TIMETEATE1", 16413}, {"KOYOHOKEN", 1006}, {"TAX", 3480}}},
    // Overtime 3 h: 4,923.75 -> 4,924; absent 0.5 h x 1,313 = 656.5, its fraction dropped: 656.
    // Gross 235,000 + 4,924 - 656 = 239,268; insurance 31,130 + 957 (957.07) = 32,087; after
    // 197,181; tax (197,181 - 74,155 - 63,334) x 5.105 % = 3,047.28 -> 3,050; deductions 12,050;
    // net 197,181 - 12,050 + 10,000 = 195,131.
    {"B", kMonthly, 2, {{"txtGTime", "3"}, {"txtKTSTime", "0.5"}}, {},
     {239268, 229268, 32087, 197181, 3050, 12050, 195131},
     {{"TIMETEATE1", 4924}, {"KEKINMONEY", 656}, {"KOYOHOKEN", 957}, {"TAX", 3050}}},
    // 80.5 h x 1,313 = 105,696.5 -> 105,697; overtime 2 h: 3,282.5 -> 3,283. Gross 108,980;
    // insurance 10,581 + 436 (435.92) = 11,017; after 97,963; tax (97,963 - 54,167 - 31,667) x
    // 5.105 % = 619.19 -> 620; net 97,343.
    {"C", kHourly, 1, {{"txtBTime", "80.5"}, {"txtGTime", "2"}}, {}, {108980, 108980, 11017, 97963, 620, 620, 97343},
     {{"KIHONKYU", 105697}, {"TIMETEATE1", 3283}, {"KOYOHOKEN", 436}, {"TAX", 620}}},
    // 90.5 h x 1,313 = 118,826.5 -> 118,827. Insurance 10,581 + 475 (475.31) = 11,056; after
    // 107,771; tax (107,771 - 85,834) x 5.105 % = 1,119.88 -> 1,120; net 106,651.
    {"D", kHourly, 2, {{"txtBTime", "90.5"}}, {}, {118827, 118827, 11056, 107771, 1120, 1120, 106651},
     {{"KIHONKYU", 118827}, {"KOYOHOKEN", 475}, {"TAX", 1120}}},
    // 66 h x 1,313 = 86,658 and overtime 2 h 3,283: gross 89,941; insurance 10,581 + 360 (359.76)
    // = 10,941; after 79,000 (no tax), the first yen of the bonus tax band that starts there. Had
    // the overtime kept its fraction, 78,999.5 would have been half a yen under it.
    {"E", kHourly, 3, {{"txtBTime", "66"}, {"txtGTime", "2"}}, {}, {89941, 89941, 10941, 79000, 0, 0, 79000},
     {{"KIHONKYU", 86658}, {"TIMETEATE1", 3283}, {"KOYOHOKEN", 360}}},
    // Late night 1.5 h x 1,313 x 0.25 = 492.375 -> 492; beyond 60 hours 2.5 h x 1,313 x 1.5 =
    // 4,923.75 -> 4,924. Gross 240,416; insurance 31,130 + 962 (961.66) = 32,092; after 198,324;
    // tax (198,324 - 74,498 - 63,334) x 5.105 % = 3,088.12 -> 3,090; deductions 12,090; net
    // 198,324 - 12,090 + 10,000 = 196,234.
    {"F", kMonthly, 3, {{"txtJTime", "1.5"}, {"txtGTime60", "2.5"}}, {},
     {240416, 230416, 32092, 198324, 3090, 12090, 196234},
     {{"SINYATEATE", 492}, {"TIMETEATE60", 4924}, {"KOYOHOKEN", 962}, {"TAX", 3090}}},
    // Overtime taken back, -0.4 h x 1,313 x 1.25 = -656.5 -> -657 (away from zero, not -656);
    // overtime on a legal holiday 10 h x 1,313 x 1.15 = 15,099.5 -> 15,100 (the binary single gives
    // 15,099.4997 -> 15,099); holidays 2 x 8,751 = 17,502; call-outs 3 x 2,501 = 7,503; absent 0.3 h
    // x 1,313 = 393.9 -> 393. Gross 235,000 - 657 + 15,100 + 17,502 + 7,503 - 393 = 274,055;
    // insurance 31,130 + 1,096 (1,096.22) = 32,226; after 264,055 - 32,226 = 231,829; tax
    // (231,829 - 84,549 (84,548.7 up) - 63,334) x 5.105 % = 4,285.44 -> 4,285 -> 4,290; deductions
    // 13,290; net 231,829 - 13,290 + 10,000 = 228,539.
    {"G",
     kMonthly,
     4,
     {{"txtGTime", "-0.4"}, {"txtHTime", "10"}, {"txtQjituDay", "2"}, {"txtYobidasiKai", "3"}, {"txtKTSTime", "0.3"}},
     {},
     {274055, 264055, 32226, 231829, 4290, 13290, 228539},
     {{"TIMETEATE1", -657},
      {"TIMETEATE2", 15100},
      {"KYUJITUTEATE", 17502},
      {"KINKYUTEATE", 7503},
      {"KEKINMONEY", 393},
      {"KOYOHOKEN", 1096},
      {"TAX", 4290}}},
    // Stored by an earlier version with the fractions it kept: 90.5 h at 118,826.5, 1 h of
    // overtime at 1,641.25, and half a day of holiday work and half a call-out, which the screens
    // never take but another writer may store. Loaded and saved again: 118,827 and 1,641; 0.5 x
    // 8,751 = 4,375.5 -> 4,376 and 0.5 x 2,501 = 1,250.5 -> 1,251 (left unrounded, the two halves
    // would add up to a gross pay a yen short). Gross 126,095; insurance 10,581 + 504 (504.38) =
    // 11,085; after 115,010; tax (115,010 - 85,834) x 5.105 % = 1,489.43 -> 1,489 -> 1,490; net
    // 113,520.
    {"H",
     kHourly,
     4,
     {},
     {{QStringLiteral("JGIKBN"), QStringLiteral("3")},
      {QStringLiteral("TIMEMONEY"), QStringLiteral("1313")},
      {QStringLiteral("BATIME"), QStringLiteral("90.5")},
      {QStringLiteral("KIHONKYU"), QStringLiteral("118826.5")},
      {QStringLiteral("TIMEOUT1"), QStringLiteral("1")},
      {QStringLiteral("TIMETEATE1"), QStringLiteral("1641.25")},
      {QStringLiteral("KYUJITUNUM"), QStringLiteral("0.5")},
      {QStringLiteral("KYUJITUTEATE"), QStringLiteral("4375.5")},
      {QStringLiteral("KINKYUNUM"), QStringLiteral("0.5")},
      {QStringLiteral("KINKYUTEATE"), QStringLiteral("1250.5")},
      {QStringLiteral("HEALTH"), QStringLiteral("3881")},
      {QStringLiteral("NENKIN"), QStringLiteral("6700")},
      {QStringLiteral("FAMINUM"), QStringLiteral("0")}},
     {126095, 126095, 11085, 115010, 1490, 1490, 113520},
     {{"KIHONKYU", 118827},
      {"TIMETEATE1", 1641},
      {"KYUJITUTEATE", 4376},
      {"KINKYUTEATE", 1251},
      {"KOYOHOKEN", 504},
      {"TAX", 1490}}},
};

// The stored columns of a statement that hold amounts: each must store what was paid.
const char* const kStoredColumns[] = {"KIHONKYU",   "TUKINTEATE",   "STEATE1",      "TIMETEATE1", "TIMETEATE2",
                                      "SINYATEATE", "TIMETEATE60",  "KYUJITUTEATE", "KINKYUTEATE", "KEKINMONEY",
                                      "HEALTH",     "NENKIN",       "KOYOHOKEN",    "TAX",         "SIMIZEI",
                                      "SKOJYO1"};

// The hourly employee's bonus of 100,000 in April: health 10 % x 100,000 / 2 - 0.01 = 4,999.99
// -> 5,000; pension 18.3 % (18.2999992 as a single) x 100,000 / 2 - 0.01 = 9,149.99 -> 9,150;
// employment insurance 400; insurance 14,550; after 85,450; tax at 4.084 % (March's pay after
// insurance 79,000, no dependants) 3,489.78 -> 3,490; deductions with the insurance 18,040; net
// 81,960.
const QString kBonusMonth = QStringLiteral("04");
const QString kBonusTotal = QStringLiteral("100000");
const QString kBonus = QStringLiteral("賞与");
const Expected kBonusFigures{{kGross, 100000},   {kInsurance, 14550},  {kAfterInsurance, 85450},
                             {kIncomeTax, 3490}, {kDeductions, 18040}, {kNet, 81960}};

// An employee's year worked out by hand: the wage ledgers' totals of the salaries and the bonus
// (whose deductions there are its tax alone), and the adjustment's salaries (their taxable pay),
// bonuses, their taxes and the social insurance of both; 支払金額 is the taxable pay of both.
struct Year {
    QString code;
    qint64 gross, taxable, insurance, afterInsurance, deductions, net;
    qint64 salaryPay, salaryTax, bonusPay, bonusTax, yearInsurance, paid;
};

const Year kYears[] = {
    // A + B + F + G: gross 251,413 + 239,268 + 240,416 + 274,055; tax 3,480 + 3,050 + 3,090 + 4,290.
    {kMonthly, 1005152, 965152, 128541, 836611, 49910, 826701, 965152, 13910, 0, 0, 128541, 965152},
    // C + D + E + H (gross 443,843, insurance 44,099, after 399,744, tax 3,230, net 396,514) and the
    // bonus (100,000, 14,550, 85,450, 3,490, 81,960).
    {kHourly, 543843, 543843, 58649, 485194, 6720, 478474, 443843, 3230, 100000, 3490, 58649, 543843},
};

QString yearOf(const QString& code)
{
    return code + QStringLiteral(" 年計");
}

// What a place must show of a statement, the bonus or a year.
Expected expectedOf(const QString& subject)
{
    for (const Entry& e : kEntries) {
        if (subject != QLatin1String(e.name))
            continue;
        const Pay& p = e.pay;
        Expected x{{kGross, p.gross},
                   {kTaxable, p.taxable},
                   {kInsurance, p.insurance},
                   {kAfterInsurance, p.afterInsurance},
                   {kIncomeTax, p.incomeTax},
                   {kDeductions, p.deductions},
                   {kAllDeductions, p.insurance + p.deductions},
                   {kNet, p.net}};
        for (const char* column : kStoredColumns)
            x[QString::fromLatin1(column)] = 0;
        for (const Amounts& amounts : {e.code == kMonthly ? kMonthlyColumns : kHourlyColumns, e.columns})
            for (const auto& [column, yen] : amounts)
                x[QString::fromLatin1(column)] = yen;
        return x;
    }
    for (const Year& y : kYears) {
        if (subject == yearOf(y.code))
            return {{kGross, y.gross},         {kTaxable, y.taxable},     {kInsurance, y.insurance},
                    {kAfterInsurance, y.afterInsurance}, {kDeductions, y.deductions}, {kNet, y.net},
                    {kSalaryPay, y.salaryPay}, {kSalaryTax, y.salaryTax}, {kBonusPay, y.bonusPay},
                    {kBonusTax, y.bonusTax},   {kYearInsurance, y.yearInsurance}, {kPaid, y.paid}};
    }
    if (subject == kBonus)
        return kBonusFigures;
    qFatal("nothing worked out for %s", qPrintable(subject));
}

// The months with salary statements, in order.
QList<int> salaryMonths()
{
    std::set<int> months;
    for (const Entry& e : kEntries)
        months.insert(e.month);
    return QList<int>(months.begin(), months.end());
}

// A shown amount ("#,###": separators, a leading minus, blank for 0) as yen.
std::optional<qint64> shownYen(QString text)
{
    text = text.trimmed();
    text.remove(QLatin1Char(','));
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const qint64 yen = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(yen) : std::nullopt;
}

// An amount a field or column holds, as yen when it is whole.
std::optional<qint64> wholeYen(double amount)
{
    if (!std::isfinite(amount) || std::trunc(amount) != amount)
        return std::nullopt;
    return static_cast<qint64>(amount);
}

QString shown(const std::optional<qint64>& yen)
{
    return yen ? QLocale(QLocale::English).toString(*yen) : QStringLiteral("(no whole yen)");
}

QString monthText(int month)
{
    return QString::number(month).rightJustified(2, QLatin1Char('0'));
}

// The user types into a field and leaves it with Tab.
void typeAndLeave(QWidget* window, const char* name, const QString& text)
{
    auto* field = control<QLineEdit>(window, name);
    testing_support::typeOver(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

void pressKey(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
    QCoreApplication::processEvents();
}

// The user picks a list's entry that starts with text.
void chooseEntry(QComboBox* list, const QString& text)
{
    int index = -1;
    for (int i = 0; i < list->count() && index < 0; ++i)
        if (list->itemText(i).startsWith(text))
            index = i;
    if (index < 0)
        qFatal("no entry %s", qPrintable(text));
    list->setFocus();
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
    QCoreApplication::processEvents();
}

// A window of the program's registry, shown as the user finds it.
template <typename W>
W* open(const char* name)
{
    return testing_support::showActive(platform::windowAs<W>(QString::fromLatin1(name)));
}

// A place's differences from the figures worked out by hand, one a line.
void verifyNone(const QStringList& differences)
{
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

// Every candidate of a picker moved to the chosen list.
void chooseEveryCandidate(common::EmployeePicker* picker)
{
    picker->gdLeft()->setCurrentCell(1, 0);
    picker->gdLeft()->setSelectionEnd(picker->leftCount(), 0);
    picker->cmdTORIGHT()->click();
    QCoreApplication::processEvents();
}

// A recording printer that offers A4 and B5 only, so that the ledgers print on A4.
struct A4Printer {
    A4Printer() { scope.printer().setSupportedPaperCodes({9, 13}); }
    platform::RecordingPrinterScope scope;
    RecordingPrinter& printer() { return scope.printer(); }
};

// Where a print shows a term, from an origin: the figure right-aligned in its field, so its text
// starts within `slack` twips left of x (a smaller size of the size rule starts a little further
// left), on the line whose top is at y.
struct Spot {
    QString term;
    double x;
    double y = 0;
    double slack = 40;
};
using Spots = QList<Spot>;

// The salary and bonus slips, from the slip's origin.
const double kSlipX = 100, kSlipY = 2000;
const Spots kSlipSpots{{kGross, 12445, 2376, 0}, {kAllDeductions, 8980, 3780, 0}, {kNet, 12445, 3780, 0}};
// A row of the monthly ledger on A4, from 800 right of the row's name and its line.
const Spots kMonthlyLedgerSpots{{kGross, 5824},           {kTaxable, 7144},     {kInsurance, 9472},
                                {kAfterInsurance, 10024}, {kDeductions, 12408}, {kNet, 13728}};
// A month's row of the individual ledger on A4, from 800 right of the page's origin (540, 1500)
// and the row's line, 1416 + 400 (month - 1) below it.
const Spots kIndividualRowSpots{{kGross, 5680 + 32},           {kTaxable, 7000 + 32},    {kInsurance, 9360 - 8},
                                {kAfterInsurance, 9880 + 32}, {kDeductions, 12240 - 8}, {kNet, 13600 + 194}};
// The individual ledger's year totals on A4, from the page's origin and 8870 below it.
const Spots kIndividualTotalSpots{{kGross, 6256, 0, 0},           {kTaxable, 7576, 0, 0},     {kInsurance, 9640, 0, 0},
                                  {kAfterInsurance, 10460, 0, 0}, {kDeductions, 12940, 0, 0}, {kNet, 14355, 0, 0}};
const double kA4X = 540, kA4Y = 1500;
// The columns of a row of the display grid both wage ledgers share: the ledgers' figures A, C, D,
// E, F and H.
const QList<QPair<QString, int>> kLedgerGridColumns{{kGross, 24},          {kTaxable, 26},    {kInsurance, 30},
                                                    {kAfterInsurance, 31}, {kDeductions, 39}, {kNet, 41}};

// The figures a page prints at the spots from the origin (x, y).
Figures printedFigures(const QList<PrintedOp>& page, const Spots& spots, double x, double y)
{
    Figures figures;
    for (const Spot& s : spots)
        figures[s.term] = shownYen(testing_support::joined(testing_support::row(page, y + s.y), x + s.x - s.slack, x + s.x));
    return figures;
}

// A row of a ledger's display grid; a row not found reads nothing.
Figures gridFigures(const platform::ListGrid& grid, int row)
{
    Figures figures;
    for (const auto& [term, column] : kLedgerGridColumns)
        figures[term] = row >= 0 ? shownYen(grid.text(row, column)) : std::nullopt;
    return figures;
}

// The terms of a place that found nothing to read.
Figures nothingAt(const Spots& spots)
{
    Figures figures;
    for (const Spot& s : spots)
        figures[s.term] = std::nullopt;
    return figures;
}

// A place where statements or years are shown, and how to read what it shows of a statement and
// of an employee's year (empty when it shows none).
struct Place {
    QString name;
    std::function<Figures(const Entry&)> statement;
    std::function<Figures(const QString& code)> year;
};

} // namespace

class OnePaymentOneFigureTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_scene;
    // What the salary screen showed of each statement when it was saved, and the slip it printed.
    QMap<QString, Figures> m_screen;
    QMap<QString, Figures> m_screenSlips;
    // What the bonus screen showed of the hourly employee's bonus when it was saved.
    Figures m_bonus;
    // What each place read, in the order read: place, statement (or year), figures.
    struct Reading {
        QString place;
        QString subject;
        Figures figures;
    };
    QList<Reading> m_readings;
    bool m_mismatch = false;

    // Records what a place read of a statement, the bonus or a year, and lists where it differs
    // from the figures worked out by hand.
    QStringList compare(const QString& place, const QString& subject, const Figures& figures)
    {
        m_readings.append({place, subject, figures});
        const Expected expected = expectedOf(subject);
        QStringList differences;
        for (auto it = figures.cbegin(); it != figures.cend(); ++it) {
            if (!expected.contains(it.key()))
                qFatal("nothing worked out for %s", qPrintable(it.key()));
            const qint64 yen = expected.value(it.key());
            if (it.value() != yen)
                differences.append(QStringLiteral("%1 %2 %3: shows %4, worked out by hand %5")
                                       .arg(place, subject, it.key(), shown(it.value()), shown(yen)));
        }
        if (!differences.isEmpty())
            m_mismatch = true;
        return differences;
    }

    // Each place read for every statement it shows and every employee's year it shows.
    QStringList read(const QList<Place>& places)
    {
        QStringList differences;
        for (const Place& place : places) {
            if (place.statement)
                for (const Entry& e : kEntries)
                    differences += compare(place.name, QString::fromLatin1(e.name), place.statement(e));
            if (place.year)
                for (const Year& y : kYears)
                    differences += compare(place.name, yearOf(y.code), place.year(y.code));
        }
        return differences;
    }

    // The salary screen on the year: each statement typed (or the stored one loaded) and saved
    // with F1, then its slip printed with F5.
    void enterSalaries()
    {
        auto* form = open<salary::inpKyuyo>("inpKyuyo");
        typeAndLeave(form, "txtYear", kYear);
        for (const Entry& e : kEntries) {
            const QString name = QString::fromLatin1(e.name);
            typeAndLeave(form, "txtMonth", QString::number(e.month));
            chooseEntry(control<QComboBox>(form, "cmbJyugyoin"), e.code);
            for (const auto& [field, text] : e.typed)
                typeAndLeave(form, field, QString::fromLatin1(text));
            pressKey(Qt::Key_F1);
            QCOMPARE(form->payMonth(), kYear + monthText(e.month));
            QCOMPARE(form->employeeCode(), e.code);

            const auto field = [form](const char* n) { return wholeYen(numberField(form, n)->value()); };
            m_screen[name] = {{kGross, field("txtQyoSogaku")},       {kTaxable, field("txtKazeiQyo")},
                              {kInsurance, field("txtSyakaiKei")},    {kAfterInsurance, field("txtSasiQyoKojo")},
                              {kIncomeTax, field("txtSyotoku")},      {kDeductions, field("txtKojoKei")},
                              {kNet, field("txtSasiSiq")}};

            platform::RecordingPrinterScope slip;
            pressKey(Qt::Key_F5);
            QCOMPARE(slip->finishedDocuments(), 1);
            m_screenSlips[name] = printedFigures(testing_support::pageTexts(slip.printer(), 1), kSlipSpots, kSlipX, kSlipY);
        }
    }

    // The bonus screen: the hourly employee's bonus the month after statement E, saved with F1.
    void enterBonus()
    {
        auto* form = open<bonus::inpSyoyo>("inpSyoyo");
        typeAndLeave(form, "txtYear", kYear);
        typeAndLeave(form, "txtMonth", kBonusMonth);
        chooseEntry(control<QComboBox>(form, "cmbJyugyoin"), kHourly);
        typeAndLeave(form, "txtQyoSogaku", kBonusTotal);
        pressKey(Qt::Key_F1);
        QCOMPARE(testing_support::readValue(QStringLiteral("SELECT KIHONKYU FROM MEISAI WHERE SIKYUKBN = '2'")).toDouble(),
                 kBonusTotal.toDouble());
        const auto field = [form](const char* n) { return wholeYen(numberField(form, n)->value()); };
        m_bonus = {{kGross, field("txtQyoSogaku")},           {kInsurance, field("txtSyakaiKei")},
                   {kAfterInsurance, field("txtSasiQyoKojo")}, {kIncomeTax, field("txtSyotoku")},
                   {kDeductions, field("txtKojoKei")},         {kNet, field("txtSasiSiq")}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_scene = std::make_unique<TestDatabase>();
        m_scene->addCurrentCompany(kCid, QStringLiteral("テスト商事"));
        QVERIFY(common::db().execute(
            QStringLiteral("UPDATE COMPANY SET JKGNOMAL = 1.25, JKGHOTEQ = 1.15, JKGNOMALSINYA = 0.25, JKGNOMAL60 = 1.5, "
                           "KYUJITUTANKA = 8751, KINKYUTANKA = 2501, KOYOHOKENRITU = 0.004, KEKOHOKEN = 10, "
                           "KONEHOKEN = 18.3 WHERE CID = ?"),
            {kCid}));
        common::shared().CallerForm = QStringLiteral("InOutMenu");
        // Both paid 1,313 an hour, both premiums and the tax computed.
        const auto employee = [](const QString& code, const QString& name, testing_support::Columns values) {
            values.append({{QStringLiteral("JGINAME"), name}, {QStringLiteral("TIMEMONEY"), QStringLiteral("1313")},
                           {QStringLiteral("KOYOKBN"), QStringLiteral("1")}, {QStringLiteral("CALCUTAX"), QStringLiteral("1")}});
            return addRow(QStringLiteral("JYUGYOIN"), kCid, code, values);
        };
        // A monthly employee with a commuting allowance (paid, not taxed), resident tax, an other
        // allowance and an other deduction.
        QVERIFY(employee(kMonthly, kMonthlyName,
                         {{QStringLiteral("JGIKBN"), QStringLiteral("1")}, {QStringLiteral("KIHONKYU"), QStringLiteral("220000")},
                          {QStringLiteral("TUKINTEATE"), QStringLiteral("10000")}, {QStringLiteral("HEALTH"), QStringLiteral("11000")},
                          {QStringLiteral("NENKIN"), QStringLiteral("20130")}, {QStringLiteral("SIMIZEI"), QStringLiteral("8000")},
                          {QStringLiteral("FAMINUM"), QStringLiteral("1")}}));
        QVERIFY(addRow(QStringLiteral("SONOTA"), kCid, kMonthly,
                       {{QStringLiteral("SNTCODE"), QStringLiteral("1")}, {QStringLiteral("SNTNAME"), QStringLiteral("役職手当")},
                        {QStringLiteral("SNTMONEY"), QStringLiteral("5000")}}));
        QVERIFY(addRow(QStringLiteral("SONOTAKOJYO"), kCid, kMonthly,
                       {{QStringLiteral("SNTCODE"), QStringLiteral("1")}, {QStringLiteral("SNTNAME"), QStringLiteral("互助会")},
                        {QStringLiteral("SNTMONEY"), QStringLiteral("1000")}}));
        // An hourly employee (kind "3") without dependants or a commuting allowance, whose
        // premiums bring statement E's pay after social insurance to the start of a bonus tax band.
        QVERIFY(employee(kHourly, kHourlyName,
                         {{QStringLiteral("JGIKBN"), QStringLiteral("3")}, {QStringLiteral("HEALTH"), QStringLiteral("3881")},
                          {QStringLiteral("NENKIN"), QStringLiteral("6700")}, {QStringLiteral("FAMINUM"), QStringLiteral("0")}}));
        // The statements an earlier version stored, waiting for the salary screen.
        for (const Entry& e : kEntries)
            if (!e.stored.isEmpty())
                QVERIFY(testing_support::addStatement(kCid, e.code, kYear + monthText(e.month), QStringLiteral("1"), e.stored));
        registerEveryWindow();

        ScriptedMessages none;
        enterSalaries();
        if (QTest::currentTestFailed())
            return;
        enterBonus();
        platform::destroyAllWindows();
    }

    void cleanup() { platform::destroyAllWindows(); }

    void cleanupTestCase()
    {
        if (m_mismatch || !qEnvironmentVariableIsEmpty("ARDO_SHOW_FIGURES")) {
            for (const Reading& r : m_readings) {
                QStringList figures;
                for (auto f = r.figures.cbegin(); f != r.figures.cend(); ++f)
                    figures.append(f.key() + QLatin1Char(' ') + shown(f.value()));
                qInfo().noquote() << r.subject << r.place << figures.join(QStringLiteral(", "));
            }
        }
        platform::destroyAllWindows();
        m_scene.reset();
    }

    // The salary screen as each statement was saved, the statement it stored (every amount
    // column, whole yen as paid), the slip it printed, and the bonus screen.
    void salaryScreenStoresAndPrintsTheFiguresWorkedOut()
    {
        QCOMPARE(m_screen.size(), qsizetype(std::size(kEntries)));
        QCOMPARE(m_screenSlips.size(), qsizetype(std::size(kEntries)));
        const auto stored = [](const Entry& e) {
            Figures figures;
            auto rs = common::db().query(QStringLiteral("SELECT * FROM MEISAI WHERE CID = ? AND SIKYUBI = ? AND JGICODE = ? "
                                                        "AND SIKYUKBN = '1'"),
                                         {kCid, kYear + monthText(e.month), e.code});
            const bool found = rs && rs->next();
            for (const char* column : kStoredColumns)
                figures[QString::fromLatin1(column)] =
                    found ? wholeYen(rs->value(QString::fromLatin1(column)).toDouble()) : std::nullopt;
            return figures;
        };
        QStringList differences = read({
            {QStringLiteral("給与明細登録"), [this](const Entry& e) { return m_screen.value(QString::fromLatin1(e.name)); }, {}},
            {QStringLiteral("保存された給与明細"), stored, {}},
            {QStringLiteral("給与明細書（画面から）"),
             [this](const Entry& e) { return m_screenSlips.value(QString::fromLatin1(e.name)); }, {}},
        });
        differences += compare(QStringLiteral("賞与明細登録"), kBonus, m_bonus);
        verifyNone(differences);
    }

    // The batch slips of each month, one page per chosen employee in code order.
    void batchSlipShowsTheFiguresWorkedOut()
    {
        ScriptedMessages none;
        auto* form = open<bonus::prtKyuyoSyoyo>("prtKyuyoSyoyo");
        QMap<int, QList<QList<PrintedOp>>> pages;
        for (int month : salaryMonths()) {
            typeAndLeave(form, "txtYear", kYear);
            typeAndLeave(form, "txtMonth", monthText(month));
            chooseEveryCandidate(form->picker());
            QCOMPARE(form->picker()->rightCount(), 2);
            platform::RecordingPrinterScope printer;
            form->handleFunctionKey(5);
            QCOMPARE(printer->finishedDocuments(), 1);
            QCOMPARE(printer->pages().size(), 2);
            for (int page = 1; page <= 2; ++page)
                pages[month].append(testing_support::pageTexts(printer.printer(), page));
        }
        verifyNone(read({{QStringLiteral("給与・賞与明細票印刷"),
                          [&pages](const Entry& e) {
                              return printedFigures(pages[e.month][e.code == kMonthly ? 0 : 1], kSlipSpots, kSlipX, kSlipY);
                          },
                          {}}}));
    }

    // The monthly ledger printed on A4 from the first month to the last: a page for each month, a
    // row for each statement (April's page goes on with the bonus after the salaries); and the
    // display of each month's salaries from the print screen's display key.
    void monthlyLedgerShowsTheFiguresWorkedOut()
    {
        ScriptedMessages none;
        const QList<int> months = salaryMonths();
        auto* form = open<ledger_monthly::prtGetuDaityo>("prtGetuDaityo");
        typeAndLeave(form, "txtYear1", kYear);
        typeAndLeave(form, "txtMonth1", monthText(months.first()));
        typeAndLeave(form, "txtYear2", kYear);
        typeAndLeave(form, "txtMonth2", monthText(months.last()));
        A4Printer a4;
        form->handleFunctionKey(5);
        QCOMPARE(a4.printer().finishedDocuments(), 1);
        QCOMPARE(a4.printer().pages().size(), months.size());
        QCOMPARE(a4.printer().pages()[0].paperCode, 9);

        form->handleFunctionKey(2);
        auto* display = qobject_cast<ledger_monthly::dspGetuDaityo*>(
            platform::existingWindow(QStringLiteral("dspGetuDaityo")));
        QVERIFY(display);
        auto* grid = control<platform::ListGrid>(display, "grdDisplay");

        // A row's name stands 800 left of the figures' origin (1400) on the row's line, its kind
        // 120 right of the origin and 240 above the line.
        const double x = 1400;
        const auto nameOf = [](const Entry& e) { return e.code == kMonthly ? kMonthlyName : kHourlyName; };
        verifyNone(read({
            {QStringLiteral("月別賃金台帳印刷"),
             [&](const Entry& e) {
                 const QList<PrintedOp> page = testing_support::pageTexts(a4.printer(), int(months.indexOf(e.month)) + 1);
                 for (const PrintedOp& op : page)
                     if (op.text == nameOf(e) && op.x1 == x - 800
                         && !testing_support::textsAt(page, x + 120, op.y1 - 240).isEmpty()
                         && testing_support::textsAt(page, x + 120, op.y1 - 240).first().text == QStringLiteral("給与"))
                         return printedFigures(page, kMonthlyLedgerSpots, x, op.y1);
                 return nothingAt(kMonthlyLedgerSpots);
             },
             {}},
            {QStringLiteral("月別賃金台帳表示"),
             [&](const Entry& e) {
                 chooseEntry(control<QComboBox>(display, "cmbSelect"),
                             QStringLiteral("%1年%2月分給料台帳---給与").arg(kYear, monthText(e.month)));
                 return gridFigures(*grid, ledger_grid_checks::rowCaptioned(*grid, nameOf(e)));
             },
             {}},
        }));
    }

    // The individual ledger of the year on A4, a page for each employee: a row in each month's
    // place, the bonus row, and the year's totals; then its display, whose "小計" is the year's.
    void individualLedgerShowsTheFiguresWorkedOut()
    {
        ScriptedMessages none;
        auto* form = open<ledger_individual::prtKojinDaityo>("prtKojinDaityo");
        typeAndLeave(form, "txtYear", kYear);
        chooseEveryCandidate(form->picker());
        QCOMPARE(form->picker()->rightCount(), 2);
        A4Printer a4;
        form->handleFunctionKey(5);
        QCOMPARE(a4.printer().finishedDocuments(), 1);
        QCOMPARE(a4.printer().pages().size(), 2);

        form->handleFunctionKey(2);
        auto* display = qobject_cast<ledger_individual::dspKojinDaityo*>(
            platform::existingWindow(QStringLiteral("dspKojinDaityo")));
        QVERIFY(display);
        auto* grid = control<platform::ListGrid>(display, "grdDisplay");

        const auto page = [&a4](const QString& code) {
            return testing_support::pageTexts(a4.printer(), code == kMonthly ? 1 : 2);
        };
        const auto shownFor = [&](const QString& code, const QString& caption) {
            chooseEntry(control<QComboBox>(display, "cmbSelect"), code);
            return gridFigures(*grid, ledger_grid_checks::rowCaptioned(*grid, caption));
        };
        verifyNone(read({
            {QStringLiteral("個人別賃金台帳印刷"),
             [&](const Entry& e) {
                 return printedFigures(page(e.code), kIndividualRowSpots, kA4X + 800, kA4Y + 1416 + 400 * (e.month - 1));
             },
             [&](const QString& code) { return printedFigures(page(code), kIndividualTotalSpots, kA4X, kA4Y + 8870); }},
            {QStringLiteral("個人別賃金台帳表示"), [&](const Entry& e) { return shownFor(e.code, monthText(e.month)); },
             [&](const QString& code) { return shownFor(code, QStringLiteral("小計")); }},
        }));
    }

    // The year-end screen sums each employee's statements of the year: salaries, bonuses and
    // the social insurance withheld from both.
    void yearEndScreenSumsTheFiguresWorkedOut()
    {
        ScriptedMessages none;
        auto* form = open<year_end::inpNentyo>("inpNentyo");
        typeAndLeave(form, "txtYear", kYear);
        auto* totals = control<platform::ListGrid>(form, "flxNentyo");
        verifyNone(read({{QStringLiteral("年末調整"),
                          {},
                          [&](const QString& code) -> Figures {
                              chooseEntry(control<QComboBox>(form, "cmbJyugyoin"), code);
                              if (form->ShownCode() != code)
                                  return {{kSalaryPay, std::nullopt}};
                              return {{kSalaryPay, shownYen(totals->text(1, 1))},
                                      {kSalaryTax, shownYen(totals->text(1, 2))},
                                      {kBonusPay, shownYen(totals->text(2, 1))},
                                      {kBonusTax, shownYen(totals->text(2, 2))},
                                      {kYearInsurance, wholeYen(numberField(form, "txtKojyo(6)")->value())}};
                          }}}));
    }

    // Each employee's year-end record saved from the screen, then the withholding slips printed
    // from the stored records on plain paper: 支払金額 on each of the four copies.
    void withholdingSlipPaysTheYearWorkedOut()
    {
        ScriptedMessages none;
        auto* yearEnd = open<year_end::inpNentyo>("inpNentyo");
        typeAndLeave(yearEnd, "txtYear", kYear);
        for (const Year& y : kYears) {
            chooseEntry(control<QComboBox>(yearEnd, "cmbJyugyoin"), y.code);
            // The record is saved; with no December statement yet there is nothing to write back.
            ScriptedMessages december;
            december.expect(QStringLiteral("12月分の給与明細が登録されていないため"));
            pressKey(Qt::Key_F1);
            QVERIFY(december.allShown());
        }
        QCOMPARE(m_scene->count(QStringLiteral("NENTYO"), kCid), 2);
        platform::destroyAllWindows();

        auto* form = open<withholding_slip::prtGensen>("prtGensen");
        typeAndLeave(form, "txtYear", kYear);
        chooseEveryCandidate(form->picker());
        QCOMPARE(form->picker()->rightCount(), 2);
        QVERIFY(form->opYousi(1)->isChecked());
        platform::RecordingPrinterScope printer;
        form->handleFunctionKey(5);
        QCOMPARE(printer->finishedDocuments(), 1);
        QCOMPARE(printer->pages().size(), 8);
        // Four copies for each employee in code order; 支払金額 a digit a cell, the last at
        // x + 2710, across its box from x + 1310.
        const double x = withholding_slip::GensenValues::kPlainX, y = withholding_slip::GensenValues::kPlainY;
        QList<Place> copies;
        for (int copy = 1; copy <= 4; ++copy)
            copies.append({QStringLiteral("源泉徴収票（写%1）").arg(copy),
                           {},
                           [&printer, copy, x, y](const QString& code) -> Figures {
                               const int page = (code == kMonthly ? 0 : 4) + copy;
                               const QString digits = testing_support::joined(
                                   testing_support::row(testing_support::pageTexts(printer.printer(), page), y + 2040),
                                   x + 1310, x + 2900);
                               return {{kPaid, shownYen(digits)}};
                           }});
        verifyNone(read(copies));
    }

    // The bonus rate comes from the previous month's pay after social insurance as statement E
    // worked it out: 79,000, the first yen of the 4.084 % band (78,999.5 had the overtime kept its
    // fraction, which the bonus read as 78,999 and taxed at 2.042 %); the bonus's tax at that rate
    // is checked with the bonus screen.
    void bonusRateTakesThePreviousMonthWorkedOut()
    {
        const std::optional<qint32> previous =
            bonus::BonusRepository::get_zengetu_kyuyo(kCid, kYear + QStringLiteral("03"), kHourly);
        verifyNone(compare(QStringLiteral("賞与明細登録（前月の給与）"), QStringLiteral("E"),
                           {{kAfterInsurance, previous ? std::optional<qint64>(*previous) : std::nullopt}}));
        QCOMPARE(bonus::bonusTaxRate(bonus::bonusTaxRateTableFor(kYear + kBonusMonth), 0, 79000), 0.04084);
        QCOMPARE(bonus::bonusTaxRate(bonus::bonusTaxRateTableFor(kYear + kBonusMonth), 0, 78999), 0.02042);
    }
};

ARDO_QTEST_MAIN(OnePaymentOneFigureTest)
#include "OnePaymentOneFigureTest.moc"
