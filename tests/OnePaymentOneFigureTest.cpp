// One payment shows one figure everywhere it is read. Statements whose pay from hours came to a
// fraction of a yen are typed on the real salary screen and saved; then every place that shows
// them reads them from the same database: the slip printed from the screen, the batch slip, the
// monthly ledger printed and shown, the individual ledger printed and shown, the year-end
// screen's year totals, the withholding slip's 支払金額 from the stored year-end record and the
// previous month's pay that picks the bonus tax rate. Each must show the gross pay, the
// deductions and the net pay the salary screen showed, in whole yen, and the same year totals.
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
#include <optional>

using platform::RecordingPrinter;
using testing_support::addRow;
using testing_support::control;
using testing_support::numberField;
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
// What a screen holds, each amount as its field holds it.
using Held = QMap<QString, double>;

// One statement typed on the salary screen: the hours, as the user types them, whose pay came
// to a fraction of a yen before each amount was rounded where it is computed.
struct Entry {
    const char* name;
    QString code;
    int month;
    QList<QPair<const char*, const char*>> typed;
};

// The coefficients 1.25 (overtime), 0.25 (late night) and 1.5 (beyond 60 hours), the wage 1,313.
const Entry kEntries[] = {
    // 10 h x 1,313 x 1.25 = 16,412.5.
    {"A", kMonthly, 1, {{"txtGTime", "10"}}},
    // 3 h overtime 4,923.75, 0.5 h absent 656.5.
    {"B", kMonthly, 2, {{"txtGTime", "3"}, {"txtKTSTime", "0.5"}}},
    // 80.5 h worked 105,696.5, 2 h overtime 3,282.5.
    {"C", kHourly, 1, {{"txtBTime", "80.5"}, {"txtGTime", "2"}}},
    // 90.5 h worked 118,826.5.
    {"D", kHourly, 2, {{"txtBTime", "90.5"}}},
    // 66 h worked 86,658 and 2 h overtime 3,282.5: gross 89,940.5 and pay after social
    // insurance 78,999.5, half a yen under the bonus tax band that starts at 79,000.
    {"E", kHourly, 3, {{"txtBTime", "66"}, {"txtGTime", "2"}}},
    // 1.5 h late at night 492.375, 2.5 h beyond 60 hours 4,923.75.
    {"F", kMonthly, 3, {{"txtJTime", "1.5"}, {"txtGTime60", "2.5"}}},
};

const QString kBonusMonth = QStringLiteral("04");
const QString kBonusTotal = QStringLiteral("100000");

// The stored columns of a statement that must hold whole yen (and that the figures list).
const char* const kStoredColumns[] = {"KIHONKYU",  "TUKINTEATE", "STEATE1", "TIMETEATE1", "SINYATEATE",
                                      "TIMETEATE60", "KEKINMONEY", "HEALTH",  "NENKIN",     "KOYOHOKEN",
                                      "TAX",       "SIMIZEI",    "SKOJYO1"};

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

// An amount a field holds, as yen when it is whole.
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

QString shown(double amount)
{
    return QLocale(QLocale::English).toString(amount, 'f', QLocale::FloatingPointShortest);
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

// A place's differences from the screens, one a line.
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

// A figure printed on a line of a page, right-aligned in its field: the text that starts within
// `slack` twips left of x (a smaller size of the size rule starts a little further left).
std::optional<qint64> printedAt(const QList<testing_support::PrintedOp>& page, double x, double y, double slack = 40)
{
    return shownYen(testing_support::joined(testing_support::row(page, y), x - slack, x));
}

// The salary and bonus slips: where their figures stand from the slip's origin (100, 2000).
Figures slipFigures(const QList<testing_support::PrintedOp>& page)
{
    const double x = 100, y = 2000;
    return {{kGross, printedAt(page, x + 12445, y + 2376, 0)},
            {kAllDeductions, printedAt(page, x + 8980, y + 3780, 0)},
            {kNet, printedAt(page, x + 12445, y + 3780, 0)}};
}

// A row of a display grid of the wage ledgers: the figures A, C, D, E, F and H.
Figures ledgerGridFigures(const platform::ListGrid* grid, int row)
{
    return {{kGross, shownYen(grid->text(row, 24))},         {kTaxable, shownYen(grid->text(row, 26))},
            {kInsurance, shownYen(grid->text(row, 30))},     {kAfterInsurance, shownYen(grid->text(row, 31))},
            {kDeductions, shownYen(grid->text(row, 39))},    {kNet, shownYen(grid->text(row, 41))}};
}

} // namespace

class OnePaymentOneFigureTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_scene;
    // What the salary screen held of each statement (A to F) when it was saved: the figures the
    // places compare with, the amounts it computed, the stored columns and the slip it printed.
    QMap<QString, Held> m_screen;
    QMap<QString, Held> m_computed;
    QMap<QString, Held> m_stored;
    QMap<QString, Figures> m_screenSlips;
    // The bonus screen's statement of the hourly employee.
    Held m_bonus;
    // What each place read, in the order read: place, statement, figures.
    struct Reading {
        QString place;
        QString statement;
        Figures figures;
    };
    QList<Reading> m_readings;
    bool m_mismatch = false;

    static QString statementOf(const QString& code, int month)
    {
        for (const Entry& e : kEntries)
            if (e.code == code && e.month == month)
                return QString::fromLatin1(e.name);
        return QString();
    }
    static QString yearOf(const QString& code) { return code + QStringLiteral(" 年計"); }

    // A year's figures summed from the screens: the ledgers' totals of the salaries and the
    // bonus, and the adjustment's pay and tax of each kind.
    Held yearExpected(const QString& code) const
    {
        Held year{{kBonusPay, 0}, {kBonusTax, 0}};
        for (const Entry& e : kEntries) {
            if (e.code != code)
                continue;
            const Held& s = m_screen.value(QString::fromLatin1(e.name));
            for (const QString& term : {kGross, kTaxable, kInsurance, kAfterInsurance, kDeductions, kNet})
                year[term] += s.value(term);
            year[kSalaryPay] += s.value(kTaxable);
            year[kSalaryTax] += s.value(kIncomeTax);
            year[kYearInsurance] += s.value(kInsurance);
            year[kPaid] += s.value(kTaxable);
        }
        if (code == kHourly) {
            // A bonus has no non-taxable part; its deductions in the ledgers' sense are the tax
            // and the other deductions, without the premiums.
            const Held& b = m_bonus;
            year[kGross] += b.value(kGross);
            year[kTaxable] += b.value(kGross);
            year[kInsurance] += b.value(kInsurance);
            year[kAfterInsurance] += b.value(kAfterInsurance);
            year[kDeductions] += b.value(kIncomeTax);
            year[kNet] += b.value(kNet);
            year[kBonusPay] += b.value(kGross);
            year[kBonusTax] += b.value(kIncomeTax);
            year[kYearInsurance] += b.value(kInsurance);
            year[kPaid] += b.value(kGross);
        }
        return year;
    }

    // Records what a place read of a statement (or a year) and lists where it differs from what
    // the screens held.
    QStringList compare(const QString& place, const QString& statement, const Figures& figures)
    {
        m_readings.append({place, statement, figures});
        const Held expected = statement.endsWith(QStringLiteral("年計")) ? yearExpected(statement.left(5))
                                                                          : m_screen.value(statement);
        QStringList differences;
        for (auto it = figures.cbegin(); it != figures.cend(); ++it) {
            if (!expected.contains(it.key()))
                qFatal("no expected %s", qPrintable(it.key()));
            const double held = expected.value(it.key());
            if (!it.value() || double(*it.value()) != held)
                differences.append(QStringLiteral("%1 %2 %3: shows %4, the screen held %5")
                                       .arg(place, statement, it.key(), shown(it.value()), shown(held)));
        }
        if (!differences.isEmpty())
            m_mismatch = true;
        return differences;
    }

    // The salary screen on the year: each statement typed and saved with F1, then its slip
    // printed with F5.
    void enterSalaries()
    {
        auto* form = open<salary::inpKyuyo>("inpKyuyo");
        typeAndLeave(form, "txtYear", kYear);
        for (const Entry& e : kEntries) {
            const QString name = QString::fromLatin1(e.name);
            typeAndLeave(form, "txtMonth", QString::number(e.month));
            chooseEntry(control<QComboBox>(form, "cmbJyugyoin"), e.code);
            for (const auto& [field, hours] : e.typed)
                typeAndLeave(form, field, QString::fromLatin1(hours));
            pressKey(Qt::Key_F1);
            QCOMPARE(form->payMonth(), kYear + monthText(e.month));
            QCOMPARE(form->employeeCode(), e.code);

            const auto field = [form](const char* n) { return numberField(form, n)->value(); };
            m_screen[name] = {{kGross, field("txtQyoSogaku")},      {kTaxable, field("txtKazeiQyo")},
                              {kInsurance, field("txtSyakaiKei")},   {kAfterInsurance, field("txtSasiQyoKojo")},
                              {kDeductions, field("txtKojoKei")},    {kNet, field("txtSasiSiq")},
                              {kIncomeTax, field("txtSyotoku")},
                              {kAllDeductions, field("txtSyakaiKei") + field("txtKojoKei")}};
            for (const char* amount : {"txtKihonQ", "txtGTMoney", "txtJTMoney", "txtGTMoney60", "txtKTSTMoney"})
                m_computed[name][QString::fromLatin1(amount)] = field(amount);

            auto rs = common::db().query(QStringLiteral("SELECT * FROM MEISAI WHERE CID = ? AND SIKYUBI = ? AND JGICODE = ? "
                                                        "AND SIKYUKBN = '1'"),
                                         {kCid, kYear + monthText(e.month), e.code});
            QVERIFY2(rs && rs->next(), qPrintable(name));
            for (const char* column : kStoredColumns)
                m_stored[name][QString::fromLatin1(column)] = rs->value(QString::fromLatin1(column)).toDouble();

            platform::RecordingPrinterScope slip;
            pressKey(Qt::Key_F5);
            QCOMPARE(slip->finishedDocuments(), 1);
            m_screenSlips[name] = slipFigures(testing_support::pageTexts(slip.printer(), 1));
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
        const auto field = [form](const char* n) { return numberField(form, n)->value(); };
        m_bonus = {{kGross, field("txtQyoSogaku")},          {kInsurance, field("txtSyakaiKei")},
                   {kAfterInsurance, field("txtSasiQyoKojo")}, {kIncomeTax, field("txtSyotoku")},
                   {kDeductions, field("txtKojoKei")},        {kNet, field("txtSasiSiq")}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_scene = std::make_unique<TestDatabase>();
        m_scene->addCurrentCompany(kCid, QStringLiteral("テスト商事"));
        QVERIFY(common::db().execute(
            QStringLiteral("UPDATE COMPANY SET JKGNOMAL = 1.25, JKGNOMALSINYA = 0.25, JKGNOMAL60 = 1.5, "
                           "KOYOHOKENRITU = 0.004, KEKOHOKEN = 10, KONEHOKEN = 18.3 WHERE CID = ?"),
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
        // premiums make statement E's pay after social insurance end on half a yen.
        QVERIFY(employee(kHourly, kHourlyName,
                         {{QStringLiteral("JGIKBN"), QStringLiteral("3")}, {QStringLiteral("HEALTH"), QStringLiteral("3881")},
                          {QStringLiteral("NENKIN"), QStringLiteral("6700")}, {QStringLiteral("FAMINUM"), QStringLiteral("0")}}));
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
            const auto line = [](const Held& held) {
                QStringList items;
                for (auto it = held.cbegin(); it != held.cend(); ++it)
                    items.append(it.key() + QLatin1Char(' ') + shown(it.value()));
                return items.join(QStringLiteral(", "));
            };
            for (auto it = m_screen.cbegin(); it != m_screen.cend(); ++it) {
                qInfo().noquote() << it.key() << "stored:" << line(m_stored.value(it.key()));
                qInfo().noquote() << it.key() << "給与明細登録" << line(it.value());
            }
            qInfo().noquote() << kHourly << "賞与 賞与明細登録" << line(m_bonus);
            for (const Reading& r : m_readings) {
                QStringList figures;
                for (auto f = r.figures.cbegin(); f != r.figures.cend(); ++f)
                    figures.append(f.key() + QLatin1Char(' ') + shown(f.value()));
                qInfo().noquote() << r.statement << r.place << figures.join(QStringLiteral(", "));
            }
        }
        platform::destroyAllWindows();
        m_scene.reset();
    }

    // Every amount the screens computed and showed is whole yen, and so is every amount stored.
    void everyAmountIsWholeYen()
    {
        QStringList fractions;
        const auto check = [&fractions](const QString& where, const Held& held) {
            for (auto it = held.cbegin(); it != held.cend(); ++it)
                if (!wholeYen(it.value()))
                    fractions.append(QStringLiteral("%1 %2 %3").arg(where, it.key(), shown(it.value())));
        };
        for (const QString& name : m_screen.keys()) {
            check(name + QStringLiteral(" on the screen"), m_screen.value(name));
            check(name + QStringLiteral(" on the screen"), m_computed.value(name));
            check(name + QStringLiteral(" stored"), m_stored.value(name));
        }
        check(QStringLiteral("the bonus on the screen"), m_bonus);
        QCOMPARE(m_screen.size(), qsizetype(std::size(kEntries)));
        QVERIFY2(fractions.isEmpty(), qPrintable(fractions.join(QLatin1Char('\n'))));
    }

    // The slip printed from the salary screen as each statement was saved.
    void salarySlipShowsTheScreensFigures()
    {
        QStringList differences;
        for (auto it = m_screenSlips.cbegin(); it != m_screenSlips.cend(); ++it)
            differences += compare(QStringLiteral("給与明細書（画面から）"), it.key(), it.value());
        QCOMPARE(m_screenSlips.size(), qsizetype(std::size(kEntries)));
        verifyNone(differences);
    }

    // The batch slips of each month, one page per chosen employee in code order.
    void batchSlipShowsTheScreensFigures()
    {
        ScriptedMessages none;
        auto* form = open<bonus::prtKyuyoSyoyo>("prtKyuyoSyoyo");
        QStringList differences;
        for (int month = 1; month <= 3; ++month) {
            typeAndLeave(form, "txtYear", kYear);
            typeAndLeave(form, "txtMonth", monthText(month));
            chooseEveryCandidate(form->picker());
            QCOMPARE(form->picker()->rightCount(), 2);
            platform::RecordingPrinterScope printer;
            form->handleFunctionKey(5);
            QCOMPARE(printer->finishedDocuments(), 1);
            for (int page = 1; page <= 2; ++page) {
                const QString code = page == 1 ? kMonthly : kHourly;
                differences += compare(QStringLiteral("給与・賞与明細票印刷"), statementOf(code, month),
                                       slipFigures(testing_support::pageTexts(printer.printer(), page)));
            }
        }
        verifyNone(differences);
    }

    // The monthly ledger printed on A4: a page for each month, a row for each statement, and
    // the display of each month from the print screen's display key.
    void monthlyLedgerShowsTheScreensFigures()
    {
        ScriptedMessages none;
        auto* form = open<ledger_monthly::prtGetuDaityo>("prtGetuDaityo");
        typeAndLeave(form, "txtYear1", kYear);
        typeAndLeave(form, "txtMonth1", QStringLiteral("01"));
        typeAndLeave(form, "txtYear2", kYear);
        typeAndLeave(form, "txtMonth2", QStringLiteral("03"));
        A4Printer a4;
        form->handleFunctionKey(5);
        QCOMPARE(a4.printer().finishedDocuments(), 1);
        QCOMPARE(a4.printer().pages().size(), 3);
        QCOMPARE(a4.printer().pages()[0].paperCode, 9);

        // A4: origin (1400, 500); a row's name at -800 and its figures on its base line.
        const double x = 1400;
        QStringList differences;
        for (int month = 1; month <= 3; ++month) {
            const QList<testing_support::PrintedOp> page = testing_support::pageTexts(a4.printer(), month);
            for (const QString& name : {kMonthlyName, kHourlyName}) {
                const QString code = name == kMonthlyName ? kMonthly : kHourly;
                double y = -1;
                for (const auto& op : page)
                    if (op.text == name && op.x1 == x - 800)
                        y = op.y1;
                QVERIFY2(y >= 0, qPrintable(QStringLiteral("%1 on page %2").arg(name).arg(month)));
                differences += compare(QStringLiteral("月別賃金台帳印刷"), statementOf(code, month),
                                       {{kGross, printedAt(page, x + 5824, y)},
                                        {kTaxable, printedAt(page, x + 7144, y)},
                                        {kInsurance, printedAt(page, x + 9472, y)},
                                        {kAfterInsurance, printedAt(page, x + 10024, y)},
                                        {kDeductions, printedAt(page, x + 12408, y)},
                                        {kNet, printedAt(page, x + 13728, y)}});
            }
        }

        form->handleFunctionKey(2);
        auto* display = qobject_cast<ledger_monthly::dspGetuDaityo*>(
            platform::existingWindow(QStringLiteral("dspGetuDaityo")));
        QVERIFY(display);
        auto* grid = control<platform::ListGrid>(display, "grdDisplay");
        for (int month = 1; month <= 3; ++month) {
            chooseEntry(control<QComboBox>(display, "cmbSelect"),
                        QStringLiteral("%1年%2月分給料台帳---給与").arg(kYear, monthText(month)));
            for (const QString& name : {kMonthlyName, kHourlyName}) {
                const int row = ledger_grid_checks::rowCaptioned(*grid, name);
                QVERIFY2(row > 0, qPrintable(name));
                const QString code = name == kMonthlyName ? kMonthly : kHourly;
                differences += compare(QStringLiteral("月別賃金台帳表示"), statementOf(code, month),
                                       ledgerGridFigures(grid, row));
            }
        }
        verifyNone(differences);
    }

    // The individual ledger of the year on A4, a page for each employee: a row in each month's
    // place, the bonus row, and the year's totals; then its display, whose "小計" is the year's.
    void individualLedgerShowsTheScreensFiguresAndYearTotals()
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

        // A4: origin (540, 1500); the rows from x + 800, month m's at y + 1416 + 400 (m - 1);
        // the year's totals at y + 8870.
        const double x = 540 + 800, y = 1500;
        QStringList differences;
        for (int page = 1; page <= 2; ++page) {
            const QString code = page == 1 ? kMonthly : kHourly;
            const QList<testing_support::PrintedOp> ops = testing_support::pageTexts(a4.printer(), page);
            for (const Entry& e : kEntries) {
                if (e.code != code)
                    continue;
                const double r = y + 1416 + 400 * (e.month - 1);
                differences += compare(QStringLiteral("個人別賃金台帳印刷"), QString::fromLatin1(e.name),
                                       {{kGross, printedAt(ops, x + 5680 + 32, r)},
                                        {kTaxable, printedAt(ops, x + 7000 + 32, r)},
                                        {kInsurance, printedAt(ops, x + 9360 - 8, r)},
                                        {kAfterInsurance, printedAt(ops, x + 9880 + 32, r)},
                                        {kDeductions, printedAt(ops, x + 12240 - 8, r)},
                                        {kNet, printedAt(ops, x + 13600 + 194, r)}});
            }
            const double totals = y + 8870;
            differences += compare(QStringLiteral("個人別賃金台帳印刷（年計）"), yearOf(code),
                                   {{kGross, printedAt(ops, 540 + 6256, totals, 0)},
                                    {kTaxable, printedAt(ops, 540 + 7576, totals, 0)},
                                    {kInsurance, printedAt(ops, 540 + 9640, totals, 0)},
                                    {kAfterInsurance, printedAt(ops, 540 + 10460, totals, 0)},
                                    {kDeductions, printedAt(ops, 540 + 12940, totals, 0)},
                                    {kNet, printedAt(ops, 540 + 14355, totals, 0)}});
        }

        form->handleFunctionKey(2);
        auto* display = qobject_cast<ledger_individual::dspKojinDaityo*>(
            platform::existingWindow(QStringLiteral("dspKojinDaityo")));
        QVERIFY(display);
        auto* grid = control<platform::ListGrid>(display, "grdDisplay");
        for (const QString& code : {kMonthly, kHourly}) {
            chooseEntry(control<QComboBox>(display, "cmbSelect"), code);
            for (const Entry& e : kEntries) {
                if (e.code != code)
                    continue;
                const int row = ledger_grid_checks::rowCaptioned(*grid, monthText(e.month));
                QVERIFY2(row > 0, qPrintable(QString::fromLatin1(e.name)));
                differences += compare(QStringLiteral("個人別賃金台帳表示"), QString::fromLatin1(e.name),
                                       ledgerGridFigures(grid, row));
            }
            const int subtotal = ledger_grid_checks::rowCaptioned(*grid, QStringLiteral("小計"));
            QVERIFY(subtotal > 0);
            differences += compare(QStringLiteral("個人別賃金台帳表示（小計）"), yearOf(code),
                                   ledgerGridFigures(grid, subtotal));
        }
        verifyNone(differences);
    }

    // The year-end screen sums each employee's statements of the year: salaries, bonuses and
    // the social insurance withheld from both.
    void yearEndScreenSumsTheScreensFigures()
    {
        ScriptedMessages none;
        auto* form = open<year_end::inpNentyo>("inpNentyo");
        typeAndLeave(form, "txtYear", kYear);
        auto* totals = control<platform::ListGrid>(form, "flxNentyo");
        QStringList differences;
        for (const QString& code : {kMonthly, kHourly}) {
            chooseEntry(control<QComboBox>(form, "cmbJyugyoin"), code);
            QCOMPARE(form->ShownCode(), code);
            differences += compare(QStringLiteral("年末調整"), yearOf(code),
                                   {{kSalaryPay, shownYen(totals->text(1, 1))},
                                    {kSalaryTax, shownYen(totals->text(1, 2))},
                                    {kBonusPay, shownYen(totals->text(2, 1))},
                                    {kBonusTax, shownYen(totals->text(2, 2))},
                                    {kYearInsurance, wholeYen(numberField(form, "txtKojyo(6)")->value())}});
        }
        verifyNone(differences);
    }

    // Each employee's year-end record saved from the screen, then the withholding slips printed
    // from the stored records on plain paper: 支払金額 on each of the four copies.
    void withholdingSlipPaysTheScreensYear()
    {
        ScriptedMessages none;
        auto* yearEnd = open<year_end::inpNentyo>("inpNentyo");
        typeAndLeave(yearEnd, "txtYear", kYear);
        for (const QString& code : {kMonthly, kHourly}) {
            chooseEntry(control<QComboBox>(yearEnd, "cmbJyugyoin"), code);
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
        const double x = withholding_slip::GensenValues::kPlainX, y = withholding_slip::GensenValues::kPlainY;
        QStringList differences;
        for (int page = 1; page <= 8; ++page) {
            // 支払金額 a digit a cell, the last at x + 2710, across its box from x + 1310.
            const QString digits = testing_support::joined(
                testing_support::row(testing_support::pageTexts(printer.printer(), page), y + 2040), x + 1310, x + 2900);
            const QString copy = QStringLiteral("源泉徴収票（写%1）").arg((page - 1) % 4 + 1);
            differences += compare(copy, yearOf(page <= 4 ? kMonthly : kHourly), {{kPaid, shownYen(digits)}});
        }
        verifyNone(differences);
    }

    // The bonus rate comes from the previous month's pay after social insurance as the salary
    // screen showed it: in March 79,000, the first yen of the 4.084 % band (78,999.5 before each
    // amount was rounded where it is computed, which the bonus read as 78,999 and taxed at
    // 2.042 %).
    void bonusRateTakesThePreviousMonthAsShown()
    {
        const std::optional<qint32> previous =
            bonus::BonusRepository::get_zengetu_kyuyo(kCid, kYear + QStringLiteral("03"), kHourly);
        QStringList differences = compare(QStringLiteral("賞与明細登録（前月の給与）"), QStringLiteral("E"),
                                          {{kAfterInsurance, previous ? std::optional<qint64>(*previous) : std::nullopt}});
        const double rate = bonus::bonusTaxRate(bonus::bonusTaxRateTableFor(kYear + kBonusMonth), 0, 79000);
        QCOMPARE(rate, 0.04084);
        // The tax is the bonus after its premiums at that rate, to whole yen (no half yen here).
        const std::optional<qint64> after = wholeYen(m_bonus.value(kAfterInsurance));
        QVERIFY(after && *after > 0 && *after * 4084 % 100000 != 50000);
        const double tax = double((*after * 4084 + 50000) / 100000);
        if (m_bonus.value(kIncomeTax) != tax)
            differences.append(QStringLiteral("賞与明細登録 所得税: shows %1, 4.084 % of %2 is %3")
                                   .arg(shown(m_bonus.value(kIncomeTax)), shown(*after), shown(tax)));
        verifyNone(differences);
        QCOMPARE(m_screen.value(QStringLiteral("E")).value(kAfterInsurance), 79000.0);
    }
};

ARDO_QTEST_MAIN(OnePaymentOneFigureTest)
#include "OnePaymentOneFigureTest.moc"
