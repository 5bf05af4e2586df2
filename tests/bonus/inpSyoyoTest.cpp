#include "../masters/MastersScene.h"
#include "../masters/WindowTestHelpers.h"
#include "support/PdfTextChecks.h"
#include "support/QTestMain.h"
#include "support/SceneRows.h"
#include "support/TestDatabase.h"
#include "support/UnreadTexts.h"
#include "support/WindowScene.h"

#include "bonus/BonusRules.h"
#include "bonus/inpSyoyo.h"
#include "common/Log.h"
#include "platform/WindowRegistry.h"

#include <QComboBox>
#include <QDate>
#include <QPointer>
#include <QPushButton>

using namespace masters_test;
using platform::MsgAnswer;
using testing_support::ScriptedMessages;
using testing_support::PdfPrinterScope;
using testing_support::TestDatabase;
using testing_support::tableSnapshot;

namespace {

using testing_support::kMendCompany;
using testing_support::kMendEmployee;
using testing_support::kMendStatement;
using testing_support::refusalToPrint;
using testing_support::refusalToStore;

const QString kCid = QStringLiteral("51");

QString thisMonth()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMM"));
}

QString lastMonth()
{
    return QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyyMM"));
}

// Every column of the stored bonus row of the employee, numbers in their shortest form.
QStringList storedBonus(const QString& code, const QString& month = thisMonth())
{
    return testing_support::readRow(
        QStringLiteral("SELECT * FROM MEISAI WHERE CID = ? AND SIKYUBI = ? AND JGICODE = ? AND SIKYUKBN = '2'"),
        {kCid, month, code});
}

// "2026年11月": a pay month as the refusals name it.
QString monthWords(const QString& payMonth)
{
    return payMonth.left(4) + QStringLiteral("年") + QString::number(payMonth.mid(4).toInt()) + QStringLiteral("月");
}

const QString kMendPreviousSalary =
    QStringLiteral("前月の給与明細を削除して入力し直してから、この画面を開き直して下さい。");
const QString kCannotCalculate = QStringLiteral("金額が大きすぎるため、計算できません。入力内容を確認して下さい。");

// Every file a print run left where the PDF printer writes: under the test's own folder, and
// under the data folder where a slip's page set-up points it.
QStringList printFiles(const PdfPrinterScope& pdf)
{
    return pdf.filesLeft(QDir(common::shared().DataFolder).filePath(QStringLiteral("印刷")));
}

int bonusRows()
{
    return readValue(QStringLiteral("SELECT COUNT(*) FROM MEISAI WHERE SIKYUKBN = '2'")).toInt();
}

// The stored bonus row the round trip expects: every column 0 or empty but the bonus's own.
QStringList expectedRow(const QList<QPair<int, QString>>& filled)
{
    QStringList row(73, QStringLiteral("0"));
    for (int name : {31, 33, 35, 37, 39, 41, 43, 45, 47, 61, 63, 65})
        row[name - 1] = QString();
    for (const auto& [column, value] : filled)
        row[column - 1] = value;
    return row;
}

} // namespace

class inpSyoyoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_scene;
    QPointer<bonus::inpSyoyo> m_form;

    bonus::inpSyoyo* open()
    {
        m_form = testing_support::showActive(new bonus::inpSyoyo);
        return m_form;
    }

    void addEmployee(const QString& code, const QString& name, const QList<QPair<QString, QString>>& values)
    {
        QList<QPair<QString, QString>> row{{QStringLiteral("JGINAME"), name}};
        row.append(values);
        QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, code, row));
    }

    void addStatement(const QString& code, const QString& month, const QString& kind,
                      const QList<QPair<QString, QString>>& values)
    {
        QList<QPair<QString, QString>> row{{QStringLiteral("SIKYUBI"), month}, {QStringLiteral("SIKYUKBN"), kind}};
        row.append(values);
        QVERIFY(addRow(QStringLiteral("MEISAI"), kCid, code, row));
    }

    platform::NumberField* amount(const char* name) { return numberField(m_form, name); }
    double value(const char* name) { return numberField(m_form, name)->value(); }
    QComboBox* employees() { return control<QComboBox>(m_form, "cmbJyugyoin"); }

    void choose(int index)
    {
        employees()->setCurrentIndex(index);
        Q_EMIT employees()->activated(index);
    }

    // The user types into an amount field (replacing what it holds).
    void typeAmount(const char* name, const QString& digits)
    {
        auto* field = amount(name);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, digits);
    }

    // The amounts on screen, in the order of the chain.
    QList<double> chain()
    {
        QList<double> v;
        for (const char* name : {"txtHealth", "txtNenkin", "txtKoyoHoken", "txtSyakaiKei", "txtSasiQyoKojo",
                                 "txtSyotoku", "txtKojoKei", "txtSasiSiq"})
            v.append(value(name));
        return v;
    }

private Q_SLOTS:
    void init()
    {
        m_scene = std::make_unique<TestDatabase>();
        m_scene->addCompany(kCid, QStringLiteral("テスト商事"));
        common::db().execute(QStringLiteral("UPDATE COMPANY SET KEKOHOKEN = 10, KEKOHOKEN2 = 11.64, KONEHOKEN = 18.3, "
                                            "KOYOHOKENRITU = 0.003 WHERE CID = ?"),
                             {kCid});
        common::shared().CurrentCid = kCid;
        common::shared().CompanyName = QStringLiteral("テスト商事");
        // A monthly employee with monthly premiums, both switches on.
        addEmployee(QStringLiteral("00001"), QStringLiteral("山田"),
                    {{QStringLiteral("JGIKBN"), QStringLiteral("1")}, {QStringLiteral("HEALTH"), QStringLiteral("9800")},
                     {QStringLiteral("NENKIN"), QStringLiteral("18300")}, {QStringLiteral("KOYOKBN"), QStringLiteral("1")},
                     {QStringLiteral("CALCUTAX"), QStringLiteral("1")}, {QStringLiteral("KEHOKBN"), QStringLiteral("0")}});
        // An officer of care category 2 with two dependants and a typed employment insurance.
        addEmployee(QStringLiteral("00002"), QStringLiteral("佐藤"),
                    {{QStringLiteral("JGIKBN"), QStringLiteral("0")}, {QStringLiteral("HEALTH"), QStringLiteral("20000")},
                     {QStringLiteral("NENKIN"), QStringLiteral("30000")}, {QStringLiteral("KOYOKBN"), QStringLiteral("0")},
                     {QStringLiteral("CALCUTAX"), QStringLiteral("1")}, {QStringLiteral("FAMINUM"), QStringLiteral("2")},
                     {QStringLiteral("KEHOKBN"), QStringLiteral("1")}});
        // A part-timer without monthly premiums whose tax is typed.
        addEmployee(QStringLiteral("00003"), QStringLiteral("鈴木"),
                    {{QStringLiteral("JGIKBN"), QStringLiteral("3")}, {QStringLiteral("KOYOKBN"), QStringLiteral("1")},
                     {QStringLiteral("CALCUTAX"), QStringLiteral("0")}});
    }

    void cleanup()
    {
        delete m_form;
        m_scene.reset();
    }

    void opensOnTheCurrentMonthWithTheFirstEmployee()
    {
        ScriptedMessages none;
        auto* form = open();
        QCOMPARE(form->windowTitle(), QStringLiteral("賞与明細登録 - テスト商事"));
        QCOMPARE(textField(form, "txtYear")->text() + textField(form, "txtMonth")->text(), thisMonth());
        QCOMPARE(employees()->count(), 3);
        QCOMPARE(employees()->currentText(), QStringLiteral("00001 山田"));
        QCOMPARE(chain(), QList<double>(8, 0.0));
        QCOMPARE(textField(form, "txtKojyoNM1")->text(), QStringLiteral("その他控除１"));
        QCOMPARE(textField(form, "txtKojyoNM2")->text(), QStringLiteral("その他控除２"));
        QCOMPARE(amount("txtKoyoHoken")->caption(), QStringLiteral("雇用保険料"));
        QVERIFY(amount("txtKoyoHoken")->isReadOnly());
        QCOMPARE(amount("txtSyotoku")->caption(), QStringLiteral("所得税"));
        QVERIFY(amount("txtHealth")->isReadOnly());
        QVERIFY(control<QPushButton>(form, "cmdPrint")->isEnabled());
    }

    void firstEmployeeOpensWithItsStoredBonusAndItsOwnRecord()
    {
        // The first employee is brought up after the screen is cleared and the company's rates
        // read: it shows its stored bonus, recalculated, with its kind, and an immediate save
        // stores that, not zeros.
        addStatement(QStringLiteral("00001"), thisMonth(), QStringLiteral("2"),
                     {{QStringLiteral("JGIKBN"), QStringLiteral("1")}, {QStringLiteral("KIHONKYU"), QStringLiteral("123456")},
                      {QStringLiteral("HEALTH"), QStringLiteral("1")}, {QStringLiteral("NENKIN"), QStringLiteral("1")},
                      {QStringLiteral("FAMINUM"), QStringLiteral("1")}});
        ScriptedMessages none;
        auto* form = open();
        QCOMPARE(value("txtQyoSogaku"), 123456.0);
        // Recalculated at once with the company's rates: 6,150 and 11,254 on 123,000.
        QCOMPARE(value("txtHealth"), 6150.0);
        QCOMPARE(value("txtNenkin"), 11254.0);
        form->handleFunctionKey(1);
        const QStringList row = storedBonus(QStringLiteral("00001"));
        QCOMPARE(row.value(4), QStringLiteral("1"));  // JGIKBN
        QCOMPARE(row.value(6), QStringLiteral("123456"));
        QCOMPARE(row.value(51), QStringLiteral("6150"));
        QCOMPARE(row.value(70), QStringLiteral("1")); // FAMINUM as stored
    }

    // An earlier version stored a code typed shorter than five characters as it was. Its entry
    // "7 古参" stands for the code "7", not for its first five characters: its bonus comes up and
    // is stored under "7".
    void shortStoredCodeIsTheEntrysWholeCode()
    {
        addEmployee(QStringLiteral("7"), QStringLiteral("古参"),
                    {{QStringLiteral("JGIKBN"), QStringLiteral("1")}, {QStringLiteral("KOYOKBN"), QStringLiteral("1")},
                     {QStringLiteral("CALCUTAX"), QStringLiteral("1")}});
        addStatement(QStringLiteral("7"), thisMonth(), QStringLiteral("2"),
                     {{QStringLiteral("JGIKBN"), QStringLiteral("1")}, {QStringLiteral("KIHONKYU"), QStringLiteral("200000")}});
        ScriptedMessages none;
        auto* form = open();
        const int entry = employees()->findText(QStringLiteral("7 古参"));
        QVERIFY(entry >= 0);
        choose(entry);
        QCOMPARE(value("txtQyoSogaku"), 200000.0);
        typeAmount("txtQyoSogaku", QStringLiteral("210000"));
        form->handleFunctionKey(1);
        QCOMPARE(storedBonus(QStringLiteral("7")).value(6), QStringLiteral("210000"));
        QCOMPARE(bonusRows(), 1);
        QVERIFY(none.shown().isEmpty());
    }

    void typingTheBonusRecalculatesEveryAmount()
    {
        ScriptedMessages none;
        open();
        typeAmount("txtQyoSogaku", QStringLiteral("123456"));
        // Premiums on 123,000, employment insurance on 123,456; with no salary last month the
        // bonus after insurance itself picks the 4.084 % band.
        QCOMPARE(chain(), (QList<double>{6150, 11254, 370, 17774, 105682, 4316, 22090, 101366}));
    }

    void lastMonthsSalaryWithItsCommutingPicksTheRate()
    {
        // 330,000 + 10,000 commuting - 40,000 premiums = 300,000: the 8.168 % band. Without the
        // commuting allowance it would be the 6.126 % band.
        addStatement(QStringLiteral("00001"), lastMonth(), QStringLiteral("1"),
                     {{QStringLiteral("KIHONKYU"), QStringLiteral("330000")},
                      {QStringLiteral("TUKINTEATE"), QStringLiteral("10000")},
                      {QStringLiteral("HEALTH"), QStringLiteral("16000")}, {QStringLiteral("NENKIN"), QStringLiteral("24000")},
                      {QStringLiteral("TAX"), QStringLiteral("8000")}});
        ScriptedMessages none;
        open();
        typeAmount("txtQyoSogaku", QStringLiteral("123456"));
        QCOMPARE(value("txtSyotoku"), 8632.0); // 105,682 x 8.168 % = 8,632.11
    }

    void eachKindOfEmployeeTakesItsOwnSwitches()
    {
        ScriptedMessages none;
        open();
        // The officer: category-2 health rate, two dependants, employment insurance typed.
        choose(1);
        QCOMPARE(amount("txtKoyoHoken")->caption(), QStringLiteral("雇用保険料（修正可）"));
        QVERIFY(!amount("txtKoyoHoken")->isReadOnly());
        QCOMPARE(chain(), QList<double>(8, 0.0)); // nothing is calculated before the bonus is typed
        typeAmount("txtQyoSogaku", QStringLiteral("1002000"));
        typeAmount("txtKoyoHoken", QStringLiteral("1234"));
        QCOMPARE(chain(), (QList<double>{58316, 91683, 1234, 151233, 850767, 225845, 377078, 624922}));

        // The part-timer: no monthly premiums, so none on the bonus; the tax is typed.
        choose(2);
        QCOMPARE(value("txtQyoSogaku"), 0.0);
        QCOMPARE(amount("txtSyotoku")->caption(), QStringLiteral("所得税（修正可）"));
        typeAmount("txtQyoSogaku", QStringLiteral("200000"));
        typeAmount("txtSyotoku", QStringLiteral("5000"));
        QCOMPARE(chain(), (QList<double>{0, 0, 600, 600, 199400, 5000, 5600, 194400}));
        QVERIFY(amount("txtHealth")->isReadOnly());
    }

    void bonusTravelsThroughSaveLoadAndDelete()
    {
        addStatement(QStringLiteral("00001"), thisMonth(), QStringLiteral("1"),
                     {{QStringLiteral("KIHONKYU"), QStringLiteral("250000")}});
        auto* form = open();
        {
            ScriptedMessages none;
            typeAmount("txtQyoSogaku", QStringLiteral("123456"));
            textField(form, "txtKojyoNM1")->setText(QStringLiteral("財形"));
            typeAmount("txtKojyo1", QStringLiteral("10000"));
            // F1 while the deduction still has the focus: its leave step recalculates first.
            form->handleFunctionKey(1);
            QCOMPARE(QApplication::focusWidget(), employees());
        }
        const QStringList expected =
            expectedRow({{1, kCid}, {2, thisMonth()}, {3, QStringLiteral("00001")}, {4, QStringLiteral("2")},
                         {5, QStringLiteral("1")}, {7, QStringLiteral("123456")}, {52, QStringLiteral("6150")},
                         {53, QStringLiteral("11254")}, {54, QStringLiteral("370")}, {55, QStringLiteral("4316")},
                         {57, QStringLiteral("財形")}, {58, QStringLiteral("10000")},
                         {59, QStringLiteral("その他控除２")}});
        QCOMPARE(storedBonus(QStringLiteral("00001")), expected);
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI"), kCid), 2); // the salary row stays beside it

        {
            ScriptedMessages none;
            choose(2);
            QCOMPARE(value("txtQyoSogaku"), 0.0);
            choose(0);
            QCOMPARE(value("txtQyoSogaku"), 123456.0);
            QCOMPARE(textField(form, "txtKojyoNM1")->text(), QStringLiteral("財形"));
            QCOMPARE(value("txtKojoKei"), 32090.0);
            // Saved again unchanged: the same row, still one.
            form->cmdWrite_Click();
            QCOMPARE(storedBonus(QStringLiteral("00001")), expected);
            QCOMPARE(bonusRows(), 1);
        }

        ScriptedMessages answers;
        answers.expect(QStringLiteral("選択されたデータを削除してもよろしいですか？"), MsgAnswer::No)
            .expect(QStringLiteral("選択されたデータを削除してもよろしいですか？"), MsgAnswer::Yes);
        form->cmdDelete_Click();
        QCOMPARE(bonusRows(), 1);
        form->handleFunctionKey(3);
        QVERIFY(answers.allShown());
        QCOMPARE(bonusRows(), 0);
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI"), kCid), 1);
        QCOMPARE(textField(form, "txtYear")->text() + textField(form, "txtMonth")->text(), thisMonth());
        QCOMPARE(value("txtQyoSogaku"), 0.0);
        QCOMPARE(QApplication::focusWidget(), employees());
    }

    void aLoadedStatementKeepsItsOwnRecordAndPremiumChoice()
    {
        // Stored without premiums, with one dependant and no care flag: the master's premiums,
        // two dependants and care flag do not come in.
        addStatement(QStringLiteral("00002"), thisMonth(), QStringLiteral("2"),
                     {{QStringLiteral("JGIKBN"), QStringLiteral("0")}, {QStringLiteral("KIHONKYU"), QStringLiteral("1002000")},
                      {QStringLiteral("KOYOHOKEN"), QStringLiteral("1234")}, {QStringLiteral("FAMINUM"), QStringLiteral("1")},
                      {QStringLiteral("KEHOKBN"), QString()}});
        ScriptedMessages none;
        auto* form = open();
        choose(1);
        QCOMPARE(value("txtHealth"), 0.0);
        QCOMPARE(value("txtNenkin"), 0.0);
        QCOMPARE(value("txtKoyoHoken"), 1234.0);
        form->cmdWrite_Click();
        const QStringList row = storedBonus(QStringLiteral("00002"));
        QCOMPARE(row.value(70), QStringLiteral("1")); // FAMINUM
        QCOMPARE(row.value(72), QStringLiteral("0")); // KEHOKBN
        QCOMPARE(row.value(51), QStringLiteral("0"));
    }

    void aRolledBackSaveIsReportedAndTheStoredBonusStays()
    {
        addStatement(QStringLiteral("00001"), thisMonth(), QStringLiteral("2"),
                     {{QStringLiteral("KIHONKYU"), QStringLiteral("100000")}});
        auto* form = open();
        failOn(QStringLiteral("INSERT"), QStringLiteral("MEISAI"));
        ScriptedMessages m;
        m.expect(kErrorReport);
        typeAmount("txtQyoSogaku", QStringLiteral("700000"));
        form->handleFunctionKey(1);
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().size(), 1);
        QCOMPARE(storedBonus(QStringLiteral("00001")).value(6), QStringLiteral("100000"));
        QVERIFY(control<QPushButton>(form, "cmdWrite")->isEnabled());
        QCOMPARE(value("txtQyoSogaku"), 700000.0); // the screen as it was
    }

    // A restored bonus or the previous month's salary may hold any finite figure. The previous
    // month the tax cannot read is reported and counts 0; a bonus the chain cannot take says so
    // and refuses the save. Nothing crashes and nothing is stored over the statement.
    void extremeStoredFiguresAreRefusedNeverCrash()
    {
        const QString month = thisMonth();
        const QString previous = bonus::previousPayMonth(month.left(4), month.mid(4, 2));
        addStatement(QStringLiteral("00001"), previous, QStringLiteral("1"),
                     {{QStringLiteral("KIHONKYU"), QStringLiteral("1e300")}, {QStringLiteral("NENKIN"), QStringLiteral("-1e17")}});
        addStatement(QStringLiteral("00001"), month, QStringLiteral("2"),
                     {{QStringLiteral("KIHONKYU"), QStringLiteral("9.3e18")},
                      {QStringLiteral("HEALTH"), QStringLiteral("-1.7976931348623157e308")},
                      {QStringLiteral("SKOJYO1"), QStringLiteral("1e-300")}});
        ScriptedMessages m;
        m.expect(kErrorReport).expect(QStringLiteral("金額が大きすぎるため、計算できません。"));
        auto* form = open();
        QVERIFY(m.allShown());
        QCOMPARE(value("txtQyoSogaku"), 9.3e18);
        // Last month's amount could not be worked out: the tax that rests on it is not stored.
        m.expect(refusalToStore(monthWords(previous) + QStringLiteral("の給与明細"), kMendPreviousSalary));
        form->handleFunctionKey(1);
        QVERIFY(m.allShown());
        QCOMPARE(storedBonus(QStringLiteral("00001")).value(6), QStringLiteral("9300000000000000000"));
    }

    void aFailedLoadBlocksTheSave()
    {
        // A statement that could not be read gets no defaults over it: the save is refused and
        // the stored statement stays.
        addStatement(QStringLiteral("00002"), thisMonth(), QStringLiteral("2"),
                     {{QStringLiteral("KIHONKYU"), QStringLiteral("300000")}});
        common::db().execute(QStringLiteral("UPDATE MEISAI SET FAMINUM = 'x'"));
        auto* form = open();
        {
            ScriptedMessages m;
            m.expect(kErrorReport)
                .expect(refusalToStore(monthWords(thisMonth()) + QStringLiteral("の賞与明細の「扶養家族人数」"),
                                       kMendStatement));
            choose(1);
            form->handleFunctionKey(1);
            QVERIFY(m.allShown());
        }
        QCOMPARE(storedBonus(QStringLiteral("00002")).value(6), QStringLiteral("300000"));
        // Another employee loads cleanly and saves again.
        ScriptedMessages none;
        choose(0);
        typeAmount("txtQyoSogaku", QStringLiteral("1000"));
        form->handleFunctionKey(1);
        QCOMPARE(storedBonus(QStringLiteral("00001")).value(6), QStringLiteral("1000"));
    }

    void oneEditRunsTheRecalculationOnce()
    {
        // Last month's salary cannot be read: every recalculation reports it once, so the reports
        // count the runs. The fourth keystroke changes the computed employment insurance, a field
        // whose change would otherwise run the chain again.
        addStatement(QStringLiteral("00001"), lastMonth(), QStringLiteral("1"),
                     {{QStringLiteral("KIHONKYU"), QStringLiteral("300000")}});
        common::db().execute(QStringLiteral("UPDATE MEISAI SET YHOSYU = 'x'"));
        {
            ScriptedMessages none;
            open();
        }
        ScriptedMessages m;
        for (int i = 0; i < 4; ++i)
            m.expect(kErrorReport);
        typeAmount("txtQyoSogaku", QStringLiteral("1000"));
        QCOMPARE(m.shown().size(), 4);
        QCOMPARE(value("txtKoyoHoken"), 3.0);
        QCOMPARE(value("txtSyotoku"), 0.0); // an unreadable month counts 0: no band
        QVERIFY(common::logState().LogLines.join(QLatin1Char('\n')).contains(QStringLiteral("InpSyoyo.get_zengetu_kyuyo")));
    }

    void nothingIsCalculatedWithoutAnEmployee()
    {
        common::db().execute(QStringLiteral("DELETE FROM JYUGYOIN"));
        ScriptedMessages none;
        auto* form = open();
        QCOMPARE(employees()->count(), 0);
        typeAmount("txtQyoSogaku", QStringLiteral("500000"));
        typeAmount("txtKojyo1", QStringLiteral("100"));
        amount("txtQyoSogaku")->setFocus();
        QCOMPARE(value("txtSasiSiq"), 0.0);
        QCOMPARE(value("txtKojoKei"), 0.0);
        Q_UNUSED(form);
    }

    void aSaveWithNothingChosenGivesThreeMessages()
    {
        common::db().execute(QStringLiteral("DELETE FROM JYUGYOIN"));
        auto* form = open();
        textField(form, "txtYear")->setText(QString());
        textField(form, "txtMonth")->setText(QString());
        ScriptedMessages m;
        m.expect(QStringLiteral("支給年を入力した後、「登録」ボタンを押して下さい。"))
            .expect(QStringLiteral("支給月を入力した後、「登録」ボタンを押して下さい。"))
            .expect(QStringLiteral("従業員を決めた後、「登録」ボタンを押して下さい。"));
        control<QPushButton>(form, "cmdWrite")->click();
        QVERIFY(m.allShown());
        QCOMPARE(QApplication::focusWidget(), employees());
        QCOMPARE(bonusRows(), 0);
    }

    void yearAndMonthAreBroughtToTheirDigits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one-digit month") << "txtMonth" << "3" << "03";
        QTest::newRow("month above twelve") << "txtMonth" << "13" << "12";
        QTest::newRow("month zero") << "txtMonth" << "0" << "01";
        QTest::newRow("month empty") << "txtMonth" << "" << "";
        QTest::newRow("two-digit year") << "txtYear" << "20" << "0020";
        QTest::newRow("year empty stays") << "txtYear" << "" << "";
    }

    void yearAndMonthAreBroughtToTheirDigits()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        ScriptedMessages none;
        auto* form = open();
        auto* f = textField(form, field.toLatin1().constData());
        f->setFocus();
        f->setText(typed);
        employees()->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(f->text(), expected);
    }

    void aFunctionKeyOverAChangedMonthOnlyBringsItUp()
    {
        addStatement(QStringLiteral("00001"), QStringLiteral("201912"), QStringLiteral("2"),
                     {{QStringLiteral("KIHONKYU"), QStringLiteral("800000")}});
        ScriptedMessages none;
        auto* form = open();
        typeAmount("txtQyoSogaku", QStringLiteral("1000"));
        auto* year = textField(form, "txtYear");
        year->setFocus();
        year->setText(QStringLiteral("2019"));
        auto* month = textField(form, "txtMonth");
        month->setFocus();
        month->setText(QStringLiteral("12"));
        form->handleFunctionKey(1);
        QCOMPARE(value("txtQyoSogaku"), 800000.0);
        QCOMPARE(bonusRows(), 1);
        QCOMPARE(storedBonus(QStringLiteral("00001"), QStringLiteral("201912")).value(6), QStringLiteral("800000"));
        // The next F1 stores what is then typed.
        typeAmount("txtQyoSogaku", QStringLiteral("810000"));
        form->handleFunctionKey(1);
        QCOMPARE(storedBonus(QStringLiteral("00001"), QStringLiteral("201912")).value(6), QStringLiteral("810000"));
        // An emptied year brings nothing up: the key goes on to its message.
        ScriptedMessages m;
        m.expect(QStringLiteral("支給年を入力した後、「登録」ボタンを押して下さい。"));
        year->setFocus();
        year->setText(QString());
        form->handleFunctionKey(1);
        QVERIFY(m.allShown());
    }

    // A key pressed in the year or month field that still names the statement shown stores the
    // bonus typed over it, instead of bringing the stored one up again. A click on 登録 straight
    // after another year is typed brings that statement up and stores nothing; the next click
    // stores it.
    void keysAndClicksActOnTheScreenUnlessAnotherStatementCameUp()
    {
        addStatement(QStringLiteral("00001"), thisMonth(), QStringLiteral("2"),
                     {{QStringLiteral("KIHONKYU"), QStringLiteral("800000")}});
        ScriptedMessages none;
        auto* form = open();
        QCOMPARE(value("txtQyoSogaku"), 800000.0);
        for (const char* name : {"txtYear", "txtMonth"}) {
            const QString total = name == QByteArray("txtYear") ? QStringLiteral("810000") : QStringLiteral("820000");
            typeAmount("txtQyoSogaku", total);
            auto* key = textField(form, name);
            key->setFocus();
            QCoreApplication::processEvents();
            form->handleFunctionKey(1);
            QCOMPARE(storedBonus(QStringLiteral("00001")).value(6), total);
            QCOMPARE(value("txtQyoSogaku"), total.toDouble());
        }

        auto* year = textField(form, "txtYear");
        testing_support::typeOver(year, QStringLiteral("2019"));
        auto* write = control<QPushButton>(form, "cmdWrite");
        QTest::mouseClick(write, Qt::LeftButton);
        QCOMPARE(bonusRows(), 1);
        QCOMPARE(year->text() + textField(form, "txtMonth")->text(), QStringLiteral("2019") + thisMonth().mid(4));
        QCOMPARE(value("txtQyoSogaku"), 0.0);
        typeAmount("txtQyoSogaku", QStringLiteral("300000"));
        QTest::mouseClick(write, Qt::LeftButton);
        QCOMPARE(bonusRows(), 2);
        QCOMPARE(storedBonus(QStringLiteral("00001"), QStringLiteral("2019") + thisMonth().mid(4)).value(6),
                 QStringLiteral("300000"));
    }

    void anAmountBeyondTheCalculationIsRefusedAndNotStored()
    {
        common::db().execute(QStringLiteral("UPDATE COMPANY SET KEKOHOKEN = 3e30"));
        {
            ScriptedMessages none;
            open();
        }
        ScriptedMessages m;
        m.expect(QStringLiteral("金額が大きすぎるため、計算できません。"))
            .expect(QStringLiteral("金額が大きすぎるため、計算できません。"));
        typeAmount("txtQyoSogaku", QStringLiteral("1000")); // the premium base reaches 1,000 at the last key
        m_form->handleFunctionKey(1);
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().size(), 2);
        QCOMPARE(bonusRows(), 0);
    }

    // The screen never saves, nor prints as the month's slip, a bonus it could not read in full:
    // the company's premium or employment-insurance rates, last month's salary statement that the
    // tax rate rests on, or the bonus itself. Before, the first two stored premiums or a tax of 0.
    // Each refuses the register and print keys and buttons with a message naming what could not be
    // read and how to mend it; every stored row stays as it was and no slip is begun. A rate far
    // out of range still says it cannot be calculated.
    void unreadOrUncomputedBonusIsNeverSavedOrPrinted()
    {
        const QString previous = bonus::previousPayMonth(thisMonth().left(4), thisMonth().mid(4, 2));
        const auto company = [](const QString& items) {
            return refusalToStore(QStringLiteral("会社情報の") + items, kMendCompany);
        };
        const struct {
            const char* name;
            QStringList setup;
            QStringList onOpen; // boxes as the screen opens on the first employee's bonus
            QString onRegister; // the register's box (the print's is its print form)
        } roads[] = {
            {"HealthRateInfinite", {"UPDATE COMPANY SET KEKOHOKEN = 9e999"}, {kErrorReport},
             company(QStringLiteral("「健康保険料率(介護２号該当なし)」"))},
            {"CareAndPensionRatesUnread", {"UPDATE COMPANY SET KEKOHOKEN2 = 'abc', KONEHOKEN = -9e999"}, {kErrorReport},
             company(QStringLiteral("「健康保険料率(介護２号該当)」「厚生年金保険料率」"))},
            {"EmploymentRateInfinite", {"UPDATE COMPANY SET KOYOHOKENRITU = 9e999"}, {kErrorReport},
             company(QStringLiteral("「雇用保険料率」"))},
            {"EmploymentRateText", {"UPDATE COMPANY SET KOYOHOKENRITU = 'abc'"}, {kErrorReport},
             company(QStringLiteral("「雇用保険料率」"))},
            {"LastMonthsHealthInfinite", {"UPDATE MEISAI SET HEALTH = 9e999 WHERE SIKYUKBN = '1'"}, {kErrorReport},
             refusalToStore(monthWords(previous) + QStringLiteral("の給与明細の「健康保険料」"), kMendPreviousSalary)},
            {"OwnBonusInfinite", {"UPDATE MEISAI SET KIHONKYU = 9e999 WHERE SIKYUKBN = '2'"}, {kErrorReport},
             refusalToStore(monthWords(thisMonth()) + QStringLiteral("の賞与明細の「賞与総額」"), kMendStatement)},
            // A new bonus (none stored): the employee's row, read for the monthly premiums.
            {"EmployeeHealthInfinite",
             {"DELETE FROM MEISAI WHERE SIKYUKBN = '2'", "UPDATE JYUGYOIN SET HEALTH = 9e999 WHERE JGICODE = '00001'"},
             {kErrorReport}, refusalToStore(QStringLiteral("従業員マスタ（00001）の「健康保険料」"), kMendEmployee)},
            {"HealthRateBeyondTheCalculation", {"UPDATE COMPANY SET KEKOHOKEN = 3e30"}, {kCannotCalculate},
             kCannotCalculate},
        };
        for (const auto& road : roads) {
            const QByteArray name(road.name);
            cleanup();
            init();
            // The first employee's bonus of this month, and last month's salary.
            addStatement(QStringLiteral("00001"), thisMonth(), QStringLiteral("2"),
                         {{QStringLiteral("JGIKBN"), QStringLiteral("1")}, {QStringLiteral("KIHONKYU"), QStringLiteral("500000")},
                          {QStringLiteral("HEALTH"), QStringLiteral("25000")}, {QStringLiteral("NENKIN"), QStringLiteral("45750")}});
            addStatement(QStringLiteral("00001"), previous, QStringLiteral("1"),
                         {{QStringLiteral("KIHONKYU"), QStringLiteral("300000")}, {QStringLiteral("HEALTH"), QStringLiteral("15000")}});
            for (const QString& sql : road.setup)
                QVERIFY2(common::db().execute(sql), name.constData());
            const QStringList before = tableSnapshot(QStringLiteral("MEISAI"));
            PdfPrinterScope pdf;
            ScriptedMessages m;
            const QString onPrint = refusalToPrint(road.onRegister);
            const QStringList expected = road.onOpen + QStringList{road.onRegister, road.onRegister, onPrint, onPrint};
            for (const QString& t : expected)
                m.expect(t);
            auto* form = open();
            form->handleFunctionKey(1);
            control<QPushButton>(form, "cmdWrite")->click();
            form->handleFunctionKey(5);
            control<QPushButton>(form, "cmdPrint")->click();
            QVERIFY2(m.allShown() && m.shownTexts() == expected, qPrintable(name + ": " + m.shownTexts().join(u'|')));
            QVERIFY2(tableSnapshot(QStringLiteral("MEISAI")) == before, name.constData());
            QVERIFY2(pdf.files.isEmpty() && printFiles(pdf).isEmpty(), name.constData());
        }
    }

    // On ordinary data the screen saves and prints as it always has, without a box; and once
    // last month's salary reads again and the screen is opened again, the bonus saves.
    void ordinaryAndMendedBonusSavesAndPrints()
    {
        const QString previous = bonus::previousPayMonth(thisMonth().left(4), thisMonth().mid(4, 2));
        addStatement(QStringLiteral("00001"), previous, QStringLiteral("1"),
                     {{QStringLiteral("KIHONKYU"), QStringLiteral("300000")}});
        common::db().execute(QStringLiteral("UPDATE MEISAI SET HEALTH = 9e999"));
        {
            ScriptedMessages m;
            m.expect(kErrorReport);
            open();
            typeAmount("txtQyoSogaku", QStringLiteral("5")); // one key, one recalculation
            QVERIFY(m.allShown());
            m.expect(refusalToStore(monthWords(previous) + QStringLiteral("の給与明細の「健康保険料」"), kMendPreviousSalary));
            m_form->handleFunctionKey(1);
            QVERIFY(m.allShown());
            QCOMPARE(bonusRows(), 0);
            delete m_form;
        }
        common::db().execute(QStringLiteral("UPDATE MEISAI SET HEALTH = 15000 WHERE SIKYUKBN = '1'"));
        PdfPrinterScope pdf;
        ScriptedMessages none;
        auto* form = open();
        typeAmount("txtQyoSogaku", QStringLiteral("500000"));
        form->handleFunctionKey(1);
        QCOMPARE(storedBonus(QStringLiteral("00001")).value(6), QStringLiteral("500000"));
        form->handleFunctionKey(5);
        QCOMPARE(pdf.files.size(), 1);
        QCOMPARE(printFiles(pdf), pdf.files);
    }

    void closingShowsTheInputOutputMenu()
    {
        auto* menu = new QWidget;
        platform::registerWindow(QStringLiteral("InOutMenu"), [menu] { return menu; });
        ScriptedMessages none;
        auto* form = open();
        form->handleFunctionKey(6);
        QCoreApplication::processEvents();
        QVERIFY(m_form.isNull());
        QVERIFY(menu->isVisible());
        delete menu;
    }
};

ARDO_QTEST_MAIN(inpSyoyoTest)
#include "inpSyoyoTest.moc"
