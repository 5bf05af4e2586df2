#include "../masters/MastersScene.h"
#include "../masters/WindowTestHelpers.h"
#include "support/PdfTextChecks.h"
#include "support/QTestMain.h"
#include "support/SceneRows.h"
#include "support/TestDatabase.h"
#include "support/UnreadTexts.h"
#include "support/WindowScene.h"

#include "common/Log.h"
#include "common/ScreenHelpers.h"
#include "platform/FormBase.h"
#include "platform/ListGrid.h"
#include "salary/inpKyuyo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QPointer>
#include <QPushButton>

using namespace masters_test;
using platform::MsgAnswer;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;
using testing_support::tableSnapshot;

using testing_support::PdfPrinterScope;

namespace {

using testing_support::kMendCompany;
using testing_support::kMendEmployee;
using testing_support::kMendStatement;
using testing_support::refusalToPrint;
using testing_support::refusalToStore;

const QString kCid = QStringLiteral("51");
const QString kCannotCalculate = QStringLiteral("金額が大きすぎるため、計算できません。入力内容を確認して下さい。");

QStringList storedRow(const QString& payMonth, const QString& code, const QString& kind = QStringLiteral("1"))
{
    return testing_support::readRow(
        QStringLiteral("SELECT * FROM MEISAI WHERE CID = ? AND SIKYUBI = ? AND JGICODE = ? AND SIKYUKBN = ?"),
        {kCid, payMonth, code, kind});
}

QString today(const char* format)
{
    return QDate::currentDate().toString(QString::fromLatin1(format));
}

// Every file a print run left where the PDF printer writes: under the test's own folder, and
// under the data folder where a slip's page set-up points it.
QStringList printFiles(const PdfPrinterScope& pdf)
{
    return pdf.filesLeft(QDir(common::shared().DataFolder).filePath(QStringLiteral("印刷")));
}


} // namespace

class inpKyuyoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_scene;
    QPointer<salary::inpKyuyo> m_form;

    salary::inpKyuyo* open()
    {
        m_form = testing_support::showActive(new salary::inpKyuyo);
        return m_form;
    }

    platform::NumberField* num(const char* name) { return numberField(m_form, name); }
    double value(const char* name) { return num(name)->value(); }
    QComboBox* employees() { return control<QComboBox>(m_form, "cmbJyugyoin"); }
    platform::ListGrid* grid() { return control<platform::ListGrid>(m_form, "flxTeate"); }
    QString payMonthShown() { return m_form->payMonth(); }
    // One column of the stored April 2024 statement of the first employee.
    QVariant storedColumn(const char* column)
    {
        auto rs = common::db().query(QStringLiteral("SELECT ") + QString::fromLatin1(column)
                                         + QStringLiteral(" FROM MEISAI WHERE CID = ? AND SIKYUBI = '202404' "
                                                          "AND JGICODE = '00001' AND SIKYUKBN = '1'"),
                                     {kCid});
        return rs && rs->next() ? rs->value(0) : QVariant();
    }

    // The user types a value into a field and leaves it with Tab.
    void enter(const char* name, double v)
    {
        platform::NumberField* f = num(name);
        testing_support::typeOver(f, QString::number(v, 'f', QLocale::FloatingPointShortest));
        QTest::keyClick(f, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    void typeText(const char* name, const QString& text)
    {
        platform::TextField* f = textField(m_form, name);
        testing_support::typeOver(f, text);
        QTest::keyClick(f, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    void choose(int index)
    {
        employees()->setCurrentIndex(index);
        Q_EMIT employees()->activated(index);
        QCoreApplication::processEvents();
    }

    // Pay month April 2024 (rate table B), typed and left.
    void april2024()
    {
        typeText("txtYear", QStringLiteral("2024"));
        typeText("txtMonth", QStringLiteral("4"));
    }

    void addEmployee(const QString& code, const QString& name, const QString& kind,
                     const QList<QPair<QString, QString>>& more = {})
    {
        QList<QPair<QString, QString>> values{{QStringLiteral("JGINAME"), name}, {QStringLiteral("JGIKBN"), kind},
                                              {QStringLiteral("KOYOKBN"), QStringLiteral("1")},
                                              {QStringLiteral("CALCUTAX"), QStringLiteral("1")}};
        values += more;
        QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, code, values));
    }

private Q_SLOTS:
    void init()
    {
        m_scene = std::make_unique<TestDatabase>();
        m_scene->addCompany(kCid, QStringLiteral("テスト商事"));
        common::db().execute(QStringLiteral("UPDATE COMPANY SET KYUJITUTANKA = 8000, KINKYUTANKA = 3000, "
                                            "KOYOHOKENRITU = 0.003 WHERE CID = ?"),
                             {kCid});
        common::shared().CurrentCid = kCid;
        common::shared().CompanyName = QStringLiteral("テスト商事");
        common::shared().CallerForm = QStringLiteral("InOutMenu");
        QVERIFY(addRow(QStringLiteral("SIKAKU"), kCid, QString(),
                       {{QStringLiteral("SIKACODE"), QStringLiteral("1")}, {QStringLiteral("SIKAMONEY"), QStringLiteral("3000")}}));
        QVERIFY(addRow(QStringLiteral("FUKAKYU"), kCid, QString(),
                       {{QStringLiteral("FUKACODE"), QStringLiteral("1")}, {QStringLiteral("FUKAMONEY"), QStringLiteral("10000")}}));
        addEmployee(QStringLiteral("00001"), QStringLiteral("山田 太郎"), QStringLiteral("1"),
                    {{QStringLiteral("KIHONKYU"), QStringLiteral("200000")}, {QStringLiteral("TUKINTEATE"), QStringLiteral("20000")},
                     {QStringLiteral("SIKACODE"), QStringLiteral("1")}, {QStringLiteral("FUKACODE"), QStringLiteral("1")},
                     {QStringLiteral("HEALTH"), QStringLiteral("9800")}, {QStringLiteral("NENKIN"), QStringLiteral("18300")},
                     {QStringLiteral("SIMIZEI"), QStringLiteral("7000")}, {QStringLiteral("FAMINUM"), QStringLiteral("1")},
                     {QStringLiteral("KEHOKBN"), QStringLiteral("1")}, {QStringLiteral("TIMEMONEY"), QStringLiteral("1250")}});
        addEmployee(QStringLiteral("00002"), QStringLiteral("役員 花子"), QStringLiteral("0"),
                    {{QStringLiteral("YHOSYU"), QStringLiteral("500000")}});
        addEmployee(QStringLiteral("00003"), QStringLiteral("パート 次郎"), QStringLiteral("3"),
                    {{QStringLiteral("TIMEMONEY"), QStringLiteral("1000")}, {QStringLiteral("KOYOKBN"), QStringLiteral("0")},
                     {QStringLiteral("CALCUTAX"), QStringLiteral("0")}});
        QVERIFY(addRow(QStringLiteral("SONOTA"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("SNTCODE"), QStringLiteral("1")}, {QStringLiteral("SNTNAME"), QStringLiteral("役職手当")},
                        {QStringLiteral("SNTMONEY"), QStringLiteral("5000")}}));
        QVERIFY(addRow(QStringLiteral("SONOTA"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("SNTCODE"), QStringLiteral("3")}, {QStringLiteral("SNTNAME"), QStringLiteral("皆勤手当")},
                        {QStringLiteral("SNTMONEY"), QStringLiteral("3000")}}));
        QVERIFY(addRow(QStringLiteral("SONOTAKOJYO"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("SNTCODE"), QStringLiteral("1")}, {QStringLiteral("SNTNAME"), QStringLiteral("社宅")},
                        {QStringLiteral("SNTMONEY"), QStringLiteral("15000")}}));
        QVERIFY(addRow(QStringLiteral("SONOTAKOJYO"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("SNTCODE"), QStringLiteral("2")}, {QStringLiteral("SNTNAME"), QStringLiteral("互助会")},
                        {QStringLiteral("SNTMONEY"), QStringLiteral("1000")}}));
    }

    void cleanup()
    {
        delete m_form;
        m_scene.reset();
    }

    // The first employee comes up with their master defaults, not the cleared zeros, so an
    // immediate register stores what the screen shows.
    void opensOnTheFirstEmployeeWithTheMasterDefaults()
    {
        ScriptedMessages none;
        auto* form = open();
        QCOMPARE(form->windowTitle(), QStringLiteral("給与明細登録 - テスト商事"));
        QVERIFY(control<QPushButton>(form, "cmdPrint")->isEnabled());
        QCOMPARE(textField(form, "txtYear")->text(), today("yyyy"));
        QCOMPARE(textField(form, "txtMonth")->text(), today("MM"));
        QCOMPARE(employees()->count(), 3);
        QCOMPARE(employees()->currentText(), QStringLiteral("00001 山田 太郎"));
        QCOMPARE(value("txtKihonQ"), 200000.0);
        QCOMPARE(value("txtSikaku"), 3000.0);
        QCOMPARE(value("txtFukaQ"), 10000.0);
        QCOMPARE(value("txtQ"), 8000.0);
        QCOMPARE(value("txtY"), 3000.0);
        QCOMPARE(num("txtGTime")->caption(), QStringLiteral("×1.25×時間数"));
        QCOMPARE(num("txtHTime")->caption(), QStringLiteral("×1.35×時間数"));
        QCOMPARE(grid()->text(1, 0), QStringLiteral("役職手当"));
        QCOMPARE(grid()->text(2, 0), QStringLiteral("皆勤手当")); // packed: code 3 in row 2
        QCOMPARE(grid()->text(2, 1), QStringLiteral("3,000"));
        // The allowance grid's cells fill it: no empty band beside them.
        const int cells = platform::FormBase::twipsToPixelsX(grid()->columnWidthTwips(0) + grid()->columnWidthTwips(1));
        QVERIFY2(qAbs(grid()->viewport()->width() - cells) <= 2,
                 qPrintable(QStringLiteral("%1 %2").arg(grid()->viewport()->width()).arg(cells)));
        QCOMPARE(grid()->cellAlignment(0, 1), Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(num("txtKojyo1")->caption(), QStringLiteral("社宅"));
        QCOMPARE(num("txtKojyo3")->caption(), QStringLiteral("その他控除３"));
        QCOMPARE(form->employeeKind(), QStringLiteral("1"));
        QCOMPARE(form->dependantCount(), 1);
        // Gross 241,000; premium 241,000 x 0.003 = 723.
        QCOMPARE(value("txtQyoSogaku"), 241000.0);
        QCOMPARE(value("txtKoyoHoken"), 723.0);

        form->handleFunctionKey(1);
        const QStringList row = storedRow(today("yyyyMM"), QStringLiteral("00001"));
        QCOMPARE(row.value(6), QStringLiteral("200000"));
        QCOMPARE(row.value(72), QStringLiteral("1")); // the care flag held for the employee
    }

    void statementIsEnteredSavedReloadedChangedAndDeleted()
    {
        ScriptedMessages m;
        auto* form = open();
        april2024();
        QCOMPARE(textField(form, "txtMonth")->text(), QStringLiteral("04"));
        enter("txtGTime", 7.5);
        enter("txtQjituDay", 2);
        enter("txtYobidasiKai", 1);
        enter("txtKTSTime", 2);
        enter("txtKinmuDay", 21);
        enter("txtYuQDay", 1);
        enter("txtFusyunum", 1);
        enter("txtFusyutime", 1.5);
        // 7.5 h x 1,250 x 1.25 is 11,718.75: paid as 11,719.
        QCOMPARE(value("txtGTMoney"), 11719.0);
        QCOMPARE(value("txtQjitu"), 16000.0);
        QCOMPARE(value("txtYobidasi"), 3000.0);
        QCOMPARE(value("txtKTSTMoney"), 2500.0);
        // 241,000 + 11,719 + 16,000 + 3,000 - 2,500
        QCOMPARE(value("txtQyoSogaku"), 269219.0);
        // base 269,219 x 0.003 = 807.657: 808.
        QCOMPARE(value("txtKoyoHoken"), 808.0);
        QCOMPARE(value("txtSyakaiKei"), 9800.0 + 18300 + 808);
        const double x = 269219.0 - 20000 - (9800 + 18300 + 808);
        QCOMPARE(value("txtSasiQyoKojo"), x);
        // D = 81,094 (x 0.3 + 15,000 rounded up), T = 81,094 + 2 x 31,667, y = 75,883:
        // 3,873.83 to 3,874, to tens 3,870.
        QCOMPARE(value("txtSyotoku"), 3870.0);
        QCOMPARE(value("txtKojoKei"), 3870.0 + 7000 + 15000 + 1000);
        QCOMPARE(value("txtSasiSiq"), x - (3870 + 7000 + 16000) + 20000);

        QVERIFY(control<QPushButton>(form, "cmdWrite")->isEnabled());
        form->handleFunctionKey(1);
        QVERIFY(employees()->hasFocus()); // saved without a message
        const QStringList expected{
            "51", "202404", "00001", "1", "1", "0", "200000", "0", "0", "20000", "3000", "0", "0", "10000",
            "1", "3000", "2", "16000", "7.5", "11719", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
            "役職手当", "5000", "皆勤手当", "3000", "", "0", "", "0", "", "0", "", "0", "", "0", "", "0", "", "0",
            "2", "2500", "1250", "9800", "18300", "808", "3870", "7000",
            "社宅", "15000", "互助会", "1000", "その他控除３", "0", "その他控除４", "0", "その他控除５", "0",
            "21", "1", "1", "1.5", "1", "0", "1"};
        QCOMPARE(storedRow(QStringLiteral("202404"), QStringLiteral("00001")), expected);

        // Away to another employee and back: the stored statement comes up again, column for column.
        choose(1);
        QCOMPARE(value("txtGTime"), 0.0);
        choose(0);
        QCOMPARE(value("txtGTime"), 7.5);
        QCOMPARE(value("txtFusyutime"), 1.5);
        QCOMPARE(value("txtKoyoHoken"), 808.0);
        QCOMPARE(value("txtSyotoku"), 3870.0);
        QCOMPARE(num("txtKojyo4")->caption(), QStringLiteral("その他控除４"));
        QCOMPARE(grid()->text(2, 1), QStringLiteral("3,000"));
        form->handleFunctionKey(1);
        QCOMPARE(storedRow(QStringLiteral("202404"), QStringLiteral("00001")), expected);

        // Changed and saved again: one row with the new contents.
        enter("txtGTime", 0);
        form->handleFunctionKey(1);
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI")), 1);
        QCOMPARE(storedRow(QStringLiteral("202404"), QStringLiteral("00001")).value(19), QStringLiteral("0"));

        m.expect(QStringLiteral("選択されたデータを削除してもよろしいですか？"), MsgAnswer::No);
        form->handleFunctionKey(3);
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI")), 1);
        m.expect(QStringLiteral("選択されたデータを削除してもよろしいですか？"), MsgAnswer::Yes);
        choose(2);
        choose(0);
        form->handleFunctionKey(3);
        QVERIFY(m.allShown());
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI")), 0);
        // Cleared in full: today's pay month and the first employee's defaults.
        QCOMPARE(textField(form, "txtYear")->text(), today("yyyy"));
        QCOMPARE(employees()->currentIndex(), 0);
        QCOMPARE(value("txtKihonQ"), 200000.0);
        QVERIFY(employees()->hasFocus());
    }

    void modesFollowTheEmployeeKindAndSwitches()
    {
        ScriptedMessages none;
        open();
        // Monthly staff with both switches computed.
        const auto xOf = [this](const char* name) { return num(name)->mapTo(m_form, QPoint()).x(); };
        const int middleX = xOf("txtGTime");
        const int rightX = xOf("txtHealth");
        QVERIFY(!num("txtBTime")->isVisible());
        QVERIFY(!num("txtJiq0")->isVisible());
        QVERIFY(!num("txtYHosyu")->isVisible());
        QCOMPARE(num("txtKihonQ")->caption(), QStringLiteral("基本給"));
        QVERIFY(num("txtKoyoHoken")->isReadOnly());
        QCOMPARE(num("txtKoyoHoken")->caption(), QStringLiteral("雇用保険料"));
        QVERIFY(num("txtSyotoku")->isReadOnly());
        QCOMPARE(num("txtSyotoku")->caption(), QStringLiteral("所得税"));

        // Officer: the officer pay shows and is out of the premium base.
        choose(1);
        QVERIFY(num("txtYHosyu")->isVisible());
        QVERIFY(!num("txtBTime")->isVisible());
        QCOMPARE(value("txtQyoSogaku"), 500000.0);
        QCOMPARE(value("txtKoyoHoken"), 0.0);

        // Part-time: wage and hours show; typed hours make the basic pay before the field is left.
        choose(2);
        QCoreApplication::processEvents();
        // The wage line fits the left column as it stands: the columns beside it stay put.
        QCOMPARE(xOf("txtGTime"), middleX);
        QCOMPARE(xOf("txtHealth"), rightX);
        QVERIFY(num("txtBTime")->isVisible());
        QVERIFY(num("txtJiq0")->isVisible());
        QVERIFY(!num("txtYHosyu")->isVisible());
        QCOMPARE(num("txtKihonQ")->caption(), QStringLiteral("= 基本給"));
        QVERIFY(!num("txtKoyoHoken")->isReadOnly());
        QCOMPARE(num("txtKoyoHoken")->caption(), QStringLiteral("雇用保険料（修正可）"));
        QCOMPARE(num("txtSyotoku")->caption(), QStringLiteral("所得税（修正可）"));
        auto* hours = num("txtBTime");
        testing_support::typeOver(hours, QStringLiteral("120"));
        QCOMPARE(value("txtKihonQ"), 120000.0);
        QCOMPARE(value("txtQyoSogaku"), 120000.0);

        // Typed premium and tax survive every recalculation.
        enter("txtKoyoHoken", 1234);
        enter("txtSyotoku", 12345);
        enter("txtTukin", 5000);
        QCOMPARE(value("txtKoyoHoken"), 1234.0);
        QCOMPARE(value("txtSyotoku"), 12345.0);
        QCOMPARE(value("txtSasiSiq"), 125000.0 - 1234 - 12345);
    }

    // Loading puts the hours in while the wage is still 0; the stored basic pay follows and stays.
    void storedHourlyStatementKeepsItsStoredBasicPay()
    {
        QVERIFY(addRow(QStringLiteral("MEISAI"), kCid, QStringLiteral("00003"),
                       {{QStringLiteral("SIKYUBI"), QStringLiteral("202404")}, {QStringLiteral("SIKYUKBN"), QStringLiteral("1")},
                        {QStringLiteral("JGIKBN"), QStringLiteral("3")}, {QStringLiteral("BATIME"), QStringLiteral("120")},
                        {QStringLiteral("KIHONKYU"), QStringLiteral("119000")}, {QStringLiteral("TIMEMONEY"), QStringLiteral("1000")},
                        {QStringLiteral("KOYOHOKEN"), QStringLiteral("400")}, {QStringLiteral("TAX"), QStringLiteral("900")},
                        {QStringLiteral("FAMINUM"), QStringLiteral("2")}}));
        ScriptedMessages none;
        auto* form = open();
        april2024();
        choose(2);
        QCOMPARE(value("txtBTime"), 120.0);
        QCOMPARE(value("txtKihonQ"), 119000.0);
        QCOMPARE(value("txtJiq0"), 1000.0);
        QCOMPARE(value("txtJiq7"), 1000.0);
        QCOMPARE(value("txtKoyoHoken"), 400.0); // typed switches keep the stored amounts
        QCOMPARE(value("txtSyotoku"), 900.0);
        QCOMPARE(form->dependantCount(), 2);
        QCOMPARE(num("txtKojyo1")->caption(), QString()); // an empty stored name stays empty
        // The hours rule still works afterwards.
        auto* hours = num("txtBTime");
        hours->setFocus();
        QCoreApplication::processEvents();
        hours->selectAll();
        const int runs = form->calculationCount();
        QTest::keyClicks(hours, QStringLiteral("9"));
        QCOMPARE(value("txtKihonQ"), 9000.0);
        QCOMPARE(form->calculationCount(), runs + 1);
    }

    // A statement an earlier version stored with the fractions of its products (the hourly basic
    // pay, overtime, the absence deduction) comes up in the whole yen that was paid, and a save
    // stores those; typed hours then make a basic pay in whole yen too.
    void statementStoredWithFractionsIsShownAndSavedInWholeYen()
    {
        QVERIFY(addRow(QStringLiteral("MEISAI"), kCid, QStringLiteral("00003"),
                       {{QStringLiteral("SIKYUBI"), QStringLiteral("202404")}, {QStringLiteral("SIKYUKBN"), QStringLiteral("1")},
                        {QStringLiteral("JGIKBN"), QStringLiteral("3")}, {QStringLiteral("BATIME"), QStringLiteral("90.5")},
                        {QStringLiteral("KIHONKYU"), QStringLiteral("118826.5")}, {QStringLiteral("TIMEMONEY"), QStringLiteral("1313")},
                        {QStringLiteral("TIMEOUT1"), QStringLiteral("2")}, {QStringLiteral("TIMETEATE1"), QStringLiteral("3282.5")},
                        {QStringLiteral("KEKINTIME"), QStringLiteral("0.5")}, {QStringLiteral("KEKINMONEY"), QStringLiteral("656.5")}}));
        ScriptedMessages none;
        auto* form = open();
        april2024();
        choose(2);
        QCOMPARE(value("txtKihonQ"), 118827.0);  // 90.5 h x 1,313 = 118,826.5
        QCOMPARE(value("txtGTMoney"), 3283.0);   // 2 h x 1,313 x 1.25 = 3,282.5
        QCOMPARE(value("txtKTSTMoney"), 656.0);  // 0.5 h x 1,313 = 656.5, the fraction not deducted
        QCOMPARE(value("txtQyoSogaku"), 118827.0 + 3283 - 656);
        form->handleFunctionKey(1);
        const QStringList row = storedRow(QStringLiteral("202404"), QStringLiteral("00003"));
        QCOMPARE(row.value(6), QStringLiteral("118827"));
        QCOMPARE(row.value(19), QStringLiteral("3283"));
        QCOMPARE(row.value(49), QStringLiteral("656"));

        testing_support::typeOver(num("txtBTime"), QStringLiteral("80.5"));
        QCOMPARE(value("txtKihonQ"), 105697.0); // 105,696.5
        QCOMPARE(value("txtQyoSogaku"), 105697.0 + 3283 - 656);
    }

    // A stored statement keeps the kind and dependants stored with it, and its time pay is worked
    // out again at the coefficients the screen read when it opened.
    void storedStatementKeepsItsKindAndTakesTodaysCoefficients()
    {
        QVERIFY(addRow(QStringLiteral("MEISAI"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("SIKYUBI"), QStringLiteral("202404")}, {QStringLiteral("SIKYUKBN"), QStringLiteral("1")},
                        {QStringLiteral("JGIKBN"), QStringLiteral("4")}, {QStringLiteral("TIMEOUT1"), QStringLiteral("10")},
                        {QStringLiteral("TIMETEATE1"), QStringLiteral("999")}, {QStringLiteral("TIMEMONEY"), QStringLiteral("1000")},
                        {QStringLiteral("KIHONKYU"), QStringLiteral("150000")}, {QStringLiteral("FAMINUM"), QStringLiteral("3")},
                        {QStringLiteral("KEHOKBN"), QString()}, {QStringLiteral("NENTYOMONEY"), QStringLiteral("-3000")}}));
        common::db().execute(QStringLiteral("UPDATE COMPANY SET JKGNOMAL = 1.5 WHERE CID = ?"), {kCid});
        ScriptedMessages none;
        auto* form = open();
        QCOMPARE(num("txtGTime")->caption(), QStringLiteral("×1.5×時間数"));
        april2024();
        QCOMPARE(form->employeeKind(), QStringLiteral("4"));
        QVERIFY(num("txtBTime")->isVisible());
        QCOMPARE(form->dependantCount(), 3);
        QCOMPARE(form->kehoKbn(), QStringLiteral("0"));
        QCOMPARE(value("txtGTMoney"), 15000.0);
        QCOMPARE(value("txtNentyo"), -3000.0);
        // Saved again, the stored kind, dependants and year-end amount go back unchanged.
        form->handleFunctionKey(1);
        const QStringList row = storedRow(QStringLiteral("202404"), QStringLiteral("00001"));
        QCOMPARE(row.value(4), QStringLiteral("4"));
        QCOMPARE(row.value(19), QStringLiteral("15000"));
        QCOMPARE(row.value(70), QStringLiteral("3"));
        QCOMPARE(row.value(71), QStringLiteral("-3000"));
        QCOMPARE(row.value(72), QStringLiteral("0"));
    }

    // A restored statement may hold any finite figure in any column. One the chain cannot take
    // says so and refuses the save; dependants beyond 32 bits fail the load, which is reported.
    // Nothing crashes and nothing is stored over the statement.
    void extremeStoredFiguresAreRefusedNeverCrash()
    {
        QVERIFY(addRow(QStringLiteral("MEISAI"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("SIKYUBI"), QStringLiteral("202404")}, {QStringLiteral("SIKYUKBN"), QStringLiteral("1")},
                        {QStringLiteral("JGIKBN"), QStringLiteral("1")}, {QStringLiteral("KIHONKYU"), QStringLiteral("1e300")},
                        {QStringLiteral("TIMEOUT1"), QStringLiteral("-1e300")},
                        {QStringLiteral("TIMEMONEY"), QStringLiteral("9.3e18")},
                        {QStringLiteral("KEKINTIME"), QStringLiteral("1e-300")},
                        {QStringLiteral("HEALTH"), QStringLiteral("-1.7976931348623157e308")},
                        {QStringLiteral("NENTYOMONEY"), QStringLiteral("1.7976931348623157e308")}}));
        QVERIFY(addRow(QStringLiteral("MEISAI"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("SIKYUBI"), QStringLiteral("202405")}, {QStringLiteral("SIKYUKBN"), QStringLiteral("1")},
                        {QStringLiteral("JGIKBN"), QStringLiteral("1")}, {QStringLiteral("KIHONKYU"), QStringLiteral("100")},
                        {QStringLiteral("FAMINUM"), QStringLiteral("-1e17")}}));
        ScriptedMessages m;
        auto* form = open();
        typeText("txtYear", QStringLiteral("2024"));
        m.expect(kCannotCalculate);
        typeText("txtMonth", QStringLiteral("04"));
        QVERIFY(m.allShown());
        QCOMPARE(value("txtKihonQ"), 1e300);
        m.expect(kCannotCalculate);
        form->handleFunctionKey(1);
        QVERIFY(m.allShown());
        m.expect(kErrorReport);
        typeText("txtMonth", QStringLiteral("05"));
        QVERIFY(m.allShown());
        QCOMPARE(readValue(QStringLiteral("SELECT KIHONKYU FROM MEISAI WHERE SIKYUBI = '202404'")).toDouble(), 1e300);
    }

    // One edit runs the chain once, however many fields the chain itself writes.
    void oneEditRunsTheChainOnce()
    {
        ScriptedMessages none;
        auto* form = open();
        auto* basic = num("txtKihonQ");
        basic->setFocus();
        QCoreApplication::processEvents();
        int runs = form->calculationCount();
        basic->selectAll();
        QTest::keyClicks(basic, QStringLiteral("210000"));
        QTest::keyClick(basic, Qt::Key_Tab);
        QCOMPARE(value("txtQyoSogaku"), 251000.0);
        QCOMPARE(form->calculationCount(), runs + 1);
        runs = form->calculationCount();
        auto* absence = num("txtKTSTime");
        testing_support::typeOver(absence, QStringLiteral("3"));
        QCOMPARE(form->calculationCount(), runs + 1);
        QCOMPARE(value("txtKTSTMoney"), 3750.0);
        runs = form->calculationCount();
        choose(1);
        QCOMPARE(form->calculationCount(), runs + 1);
    }

    // Each field takes what its format and range take, and refuses the rest keystroke by keystroke.
    void fieldsRefuseWhatTheirRangeAndFormatRefuse_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("expected");
        QTest::newRow("basic pay, eight digits") << "txtKihonQ" << "123456789" << 12345678.0;
        // The digits after a refused point are refused too: 12.5 never becomes 125.
        QTest::newRow("basic pay, no decimals") << "txtKihonQ" << "12.5" << 12.0;
        QTest::newRow("commuting, six digits") << "txtTukin" << "1234567" << 123456.0;
        QTest::newRow("hours below 1000") << "txtGTime" << "1000" << 100.0;
        QTest::newRow("hours, two decimals") << "txtGTime" << "7.555" << 7.55;
        QTest::newRow("absence hours") << "txtKTSTime" << "12.25" << 12.25;
        QTest::newRow("holiday days, two digits") << "txtQjituDay" << "123" << 12.0;
        QTest::newRow("working days") << "txtKinmuDay" << "31" << 31.0;
        QTest::newRow("non-working hours") << "txtFusyutime" << "1.5" << 1.5;
    }

    void fieldsRefuseWhatTheirRangeAndFormatRefuse()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(double, expected);
        ScriptedMessages none;
        open();
        auto* f = num(field.toLatin1().constData());
        testing_support::typeOver(f, typed);
        QTest::keyClick(f, Qt::Key_Tab);
        QCOMPARE(f->value(), expected);
    }

    void payMonthFieldsAreNormalisedAndReload_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("shownYear");
        QTest::addColumn<QString>("shownMonth");
        QTest::newRow("short year") << "12" << "7" << "0012" << "07";
        QTest::newRow("month above 12") << "2024" << "13" << "2024" << "12";
        QTest::newRow("month 0") << "2024" << "0" << "2024" << "01";
    }

    void payMonthFieldsAreNormalisedAndReload()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, shownYear);
        QFETCH(QString, shownMonth);
        ScriptedMessages none;
        open();
        typeText("txtYear", year);
        typeText("txtMonth", month);
        QCOMPARE(textField(m_form, "txtYear")->text(), shownYear);
        QCOMPARE(textField(m_form, "txtMonth")->text(), shownMonth);
    }

    // An empty year does not reload; an empty month reloads the master defaults.
    void emptyYearKeepsTheScreenEmptyMonthReloads()
    {
        ScriptedMessages none;
        open();
        enter("txtKihonQ", 1);
        typeText("txtYear", QString());
        QCOMPARE(value("txtKihonQ"), 1.0);
        typeText("txtMonth", QString());
        QCOMPARE(value("txtKihonQ"), 200000.0);
    }

    void checkInputShowsEachMissingPartAndFocusesTheLast()
    {
        common::db().execute(QStringLiteral("DELETE FROM JYUGYOIN"));
        ScriptedMessages m;
        auto* form = open();
        QCOMPARE(employees()->count(), 0);
        QCOMPARE(value("txtKihonQ"), 0.0);
        // Without an employee nothing is calculated, so no switch error appears.
        enter("txtGTime", 3);
        QCOMPARE(m.shown().size(), 0);
        typeText("txtYear", QString());
        textField(form, "txtMonth")->setText(QString());
        m.expect(QStringLiteral("支給年を入力した後、「登録」ボタンを押して下さい。"))
            .expect(QStringLiteral("支給月を入力した後、「登録」ボタンを押して下さい。"))
            .expect(QStringLiteral("従業員を決めた後、「登録」ボタンを押して下さい。"));
        QTest::mouseClick(control<QPushButton>(form, "cmdWrite"), Qt::LeftButton);
        QVERIFY(m.allShown());
        QVERIFY(employees()->hasFocus());
        m.expect(QStringLiteral("従業員を決めた後、「削除」ボタンを押して下さい。"));
        textField(form, "txtYear")->setText(QStringLiteral("2024"));
        textField(form, "txtMonth")->setText(QStringLiteral("04"));
        control<QPushButton>(form, "cmdDelete")->click();
        QVERIFY(m.allShown());
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI")), 0);
    }

    // A function key first runs the leave step of the field being typed in: the typed basic pay
    // is recalculated before it is stored. With Shift held the key does nothing.
    void functionKeysSettleTheFieldAndNeedNoModifier()
    {
        auto* form = open();
        april2024();
        auto* basic = num("txtKihonQ");
        testing_support::typeOver(basic, QStringLiteral("300000"));
        QTest::keyClick(basic, Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI")), 0);
        QTest::keyClick(basic, Qt::Key_F1);
        const QStringList row = storedRow(QStringLiteral("202404"), QStringLiteral("00001"));
        QCOMPARE(row.value(6), QStringLiteral("300000"));
        // Gross 341,000 x 0.003 = 1,023.
        QCOMPARE(row.value(53), QStringLiteral("1023"));

        // F1 over a year typed in the year field brings up that pay month and stores nothing;
        // the next F1 stores what is shown.
        auto* year = textField(form, "txtYear");
        testing_support::typeOver(year, QStringLiteral("2023"));
        QTest::keyClick(year, Qt::Key_F1);
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI")), 1);
        QCOMPARE(value("txtKihonQ"), 200000.0);
        QTest::keyClick(year, Qt::Key_F1);
        QCOMPARE(storedRow(QStringLiteral("202304"), QStringLiteral("00001")).value(6), QStringLiteral("200000"));

        // An emptied year reloads nothing, so F1 goes on to say what is missing.
        QVERIFY(employees()->hasFocus()); // where the save left it
        year->setFocus();
        QCoreApplication::processEvents();
        year->selectAll();
        QTest::keyClick(year, Qt::Key_Delete);
        ScriptedMessages m;
        m.expect(QStringLiteral("支給年を入力した後、「登録」ボタンを押して下さい。"));
        QTest::keyClick(year, Qt::Key_F1);
        QVERIFY(m.allShown());
        QVERIFY(year->hasFocus());
    }

    // Edits on the screen, then the cursor put in the year or month field and F1 pressed with
    // the field naming the pay month shown (as it was, or retyped unnormalised): the edits are
    // stored, not dropped by a reload of the stored statement. Leaving the field by Tab still
    // brings the stored statement up again.
    void functionKeyInAnUnchangedKeyFieldKeepsTheEdits()
    {
        const struct {
            const char* field;
            QString typed; // empty: the field is only entered
        } cases[] = {
            {"txtYear", QString()},
            {"txtYear", QStringLiteral("2024")},
            {"txtMonth", QString()},
            {"txtMonth", QStringLiteral("4")},
        };
        ScriptedMessages none;
        auto* form = open();
        april2024();
        form->handleFunctionKey(1);
        for (const auto& c : cases) {
            const QString label = QString::fromLatin1(c.field) + QLatin1Char('/') + c.typed;
            enter("txtGTime", 9);
            const double overtimePay = value("txtGTMoney");
            QVERIFY2(overtimePay > 0, qPrintable(label));
            auto* key = textField(form, c.field);
            key->setFocus();
            QCoreApplication::processEvents();
            if (!c.typed.isEmpty()) {
                key->selectAll();
                QTest::keyClicks(key, c.typed);
            }
            QTest::keyClick(key, Qt::Key_F1);
            QCOMPARE(payMonthShown(), QStringLiteral("202404"));
            QVERIFY2(storedColumn("TIMEOUT1").toDouble() == 9.0, qPrintable(label));
            QVERIFY2(storedColumn("TIMETEATE1").toDouble() == overtimePay, qPrintable(label));
            QCOMPARE(value("txtGTime"), 9.0);
            // Back to no overtime, stored, for the next case.
            enter("txtGTime", 0);
            form->handleFunctionKey(1);
        }
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI")), 1);

        enter("txtGTime", 9);
        typeText("txtYear", QStringLiteral("2024"));
        QCOMPARE(value("txtGTime"), 0.0);
    }

    // The mouse road: another year typed and 登録 clicked at once. The press moves the focus to
    // the button, which brings up that pay month; the click stores nothing of a statement the
    // user never saw. The next click stores what is shown. The same year typed over edits brings
    // up nothing, so the click stores the edits.
    void clickAfterAChangedYearStopsAtTheNewStatement()
    {
        ScriptedMessages none;
        auto* form = open();
        april2024();
        auto* write = control<QPushButton>(form, "cmdWrite");
        auto* year = textField(form, "txtYear");
        enter("txtKihonQ", 300000);
        testing_support::typeOver(year, QStringLiteral("2027"));
        QTest::mouseClick(write, Qt::LeftButton);
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI")), 0);
        QCOMPARE(payMonthShown(), QStringLiteral("202704"));
        QCOMPARE(value("txtKihonQ"), 200000.0);
        QTest::mouseClick(write, Qt::LeftButton);
        QCOMPARE(storedRow(QStringLiteral("202704"), QStringLiteral("00001")).value(6), QStringLiteral("200000"));

        enter("txtKihonQ", 300000);
        testing_support::typeOver(year, QStringLiteral("2027"));
        QTest::mouseClick(write, Qt::LeftButton);
        QCOMPARE(storedRow(QStringLiteral("202704"), QStringLiteral("00001")).value(6), QStringLiteral("300000"));
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI")), 1);
    }

    // A statement that failed to load is never replaced by the defaults shown over it.
    void failedLoadBlocksTheSave()
    {
        common::db().execute(QStringLiteral("INSERT INTO MEISAI (CID, SIKYUBI, JGICODE, SIKYUKBN, KIHONKYU) "
                                            "VALUES (?, '202404', '00001', '1', 'abc')"),
                             {kCid});
        ScriptedMessages m;
        auto* form = open();
        typeText("txtYear", QStringLiteral("2024"));
        m.expect(kErrorReport);
        typeText("txtMonth", QStringLiteral("04"));
        QVERIFY(m.allShown());
        QCOMPARE(value("txtKihonQ"), 200000.0); // the master defaults over it
        m.expect(refusalToStore(QStringLiteral("2024年4月の給与明細の「基本給」"), kMendStatement));
        form->handleFunctionKey(1);
        QVERIFY(m.allShown());
        QCOMPARE(readValue(QStringLiteral("SELECT KIHONKYU FROM MEISAI")).toString(), QStringLiteral("abc"));
        // Another month loads cleanly and can be stored again.
        typeText("txtMonth", QStringLiteral("05"));
        form->handleFunctionKey(1);
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI")), 2);
    }

    // The screen never saves, nor prints as the month's slip, a statement it could not read in
    // full or could not compute: a company row whose prices, coefficients or employment-insurance
    // rate the read cannot take, a stored infinite number (as unreadable as its text), and an
    // hourly basic pay beyond reach, loaded or typed. Each says so: the register key and button
    // and the print key and button are refused with a message that names what could not be read
    // and how to mend it, every stored row stays as it was, and no slip is begun.
    void unreadOrUncomputedStatementIsNeverSavedOrPrinted()
    {
        // April 2024 of the first employee, with time pay at the company's coefficients.
        const QString timePay = QStringLiteral(
            "INSERT INTO MEISAI (CID, SIKYUBI, JGICODE, SIKYUKBN, JGIKBN, KIHONKYU, TIMEMONEY, TIMEOUT1, "
            "TIMETEATE1, TIMEOUT2, TIMETEATE2, SINYATIME, SINYATEATE) VALUES ('51', '202404', '00001', '1', '1', "
            "200000, 1000, 2, 2500, 1, 1350, 10, 2500)");
        // April 2024 of the hourly employee (no computed premium or tax).
        const auto hourly = [](const char* hours, const char* wage) {
            return QStringLiteral("INSERT INTO MEISAI (CID, SIKYUBI, JGICODE, SIKYUKBN, JGIKBN, BATIME, KIHONKYU, "
                                  "TIMEMONEY) VALUES ('51', '202404', '00003', '1', '3', %1, 100, %2)")
                .arg(QString::fromLatin1(hours), QString::fromLatin1(wage));
        };
        const auto company = [](const char* item) {
            return refusalToStore(QStringLiteral("会社情報の「") + QString::fromUtf8(item) + QStringLiteral("」"),
                                  kMendCompany);
        };
        const auto april = [](const char* item) {
            return refusalToStore(QStringLiteral("2024年4月の給与明細の「") + QString::fromUtf8(item) + QStringLiteral("」"),
                                  kMendStatement);
        };
        // The rate is read at every computed premium: as the screen opens on the first employee,
        // and as the year and then the month bring up April 2024.
        const QStringList rateRead{kErrorReport, kErrorReport, kErrorReport};
        const struct {
            const char* name;
            QStringList setup;
            QStringList onOpen;   // boxes as the screen opens
            int employee;         // then April 2024 of this employee
            QStringList onLoad;   // boxes as that statement comes up
            double typedHours;    // hours then typed (0: none), and the commuting allowance after them
            QStringList onTyping; // boxes while typing
            QString onRegister;   // the one box of the register key (the print key's is its print form)
        } roads[] = {
            {"CompanyCoefficientNaN", {timePay, QStringLiteral("UPDATE COMPANY SET JKGNOMAL = 'NaN'")}, {kErrorReport},
             0, {}, 0, {}, company("時間外手当係数(法定休日以外)")},
            {"CompanyHolidayPriceTooLarge", {timePay, QStringLiteral("UPDATE COMPANY SET KYUJITUTANKA = 1e14")},
             {kErrorReport}, 0, {}, 0, {}, company("休日出勤単価")},
            {"CompanyCallOutPriceText", {timePay, QStringLiteral("UPDATE COMPANY SET KINKYUTANKA = 'abc'")},
             {kErrorReport}, 0, {}, 0, {}, company("緊急呼出単価")},
            {"CompanyCoefficientBeyondASingle", {timePay, QStringLiteral("UPDATE COMPANY SET JKGSINYA60 = 1e300")},
             {kErrorReport}, 0, {}, 0, {}, company("月60時間超割増手当係数（深夜）")},
            // Two values of the row, each named, after one error box.
            {"CompanyTwoValues",
             {timePay, QStringLiteral("UPDATE COMPANY SET KYUJITUTANKA = 9e999, JKGHOTEQ = 'x'")}, {kErrorReport}, 0, {},
             0, {},
             refusalToStore(QStringLiteral("会社情報の「休日出勤単価」「時間外手当係数（法定休日）」"), kMendCompany)},
            // Before, a premium of 0 was stored after the error boxes.
            {"CompanyRateInfinite", {timePay, QStringLiteral("UPDATE COMPANY SET KOYOHOKENRITU = 9e999")}, {kErrorReport},
             0, {kErrorReport, kErrorReport}, 0, {}, company("雇用保険料率")},
            {"CompanyRateText", {timePay, QStringLiteral("UPDATE COMPANY SET KOYOHOKENRITU = 'abc'")}, {kErrorReport}, 0,
             {kErrorReport, kErrorReport}, 0, {}, company("雇用保険料率")},
            // The master defaults of April 2024, as the screen opens and as the year and the month
            // bring them up.
            {"QualificationAmountInfinite", {QStringLiteral("UPDATE SIKAKU SET SIKAMONEY = 9e999")}, {kErrorReport}, 0,
             {kErrorReport, kErrorReport}, 0, {},
             refusalToStore(QStringLiteral("資格マスタの「コード1の金額」"),
                            QStringLiteral("資格マスタで入力し直してから、この画面を開き直して下さい。"))},
            {"ExtraPayAmountInfinite", {QStringLiteral("UPDATE FUKAKYU SET FUKAMONEY = 9e999")}, {kErrorReport}, 0,
             {kErrorReport, kErrorReport}, 0, {},
             refusalToStore(QStringLiteral("付加給マスタの「コード1の金額」"),
                            QStringLiteral("付加給マスタで入力し直してから、この画面を開き直して下さい。"))},
            // Codes 1 and 3 stored: code 3 is the second row, on this screen and in the list.
            {"OtherAllowanceInfinite", {QStringLiteral("UPDATE SONOTA SET SNTMONEY = -9e999 WHERE SNTCODE = '3'")},
             {kErrorReport}, 0, {kErrorReport, kErrorReport}, 0, {},
             refusalToStore(QStringLiteral("その他手当（00001）の「2行目の金額」"),
                            QStringLiteral("従業員マスタの「その他手当設定」で入力し直してから、この画面を開き直して下さい。"))},
            {"OtherDeductionText", {QStringLiteral("UPDATE SONOTAKOJYO SET SNTMONEY = 'abc' WHERE SNTCODE = '2'")},
             {kErrorReport}, 0, {kErrorReport, kErrorReport}, 0, {},
             refusalToStore(QStringLiteral("その他控除（00001）の「2行目の金額」"),
                            QStringLiteral("従業員マスタの「その他控除設定」で入力し直してから、この画面を開き直して下さい。"))},
            {"StoredHoursInfinite", {timePay, QStringLiteral("UPDATE MEISAI SET TIMEOUT1 = 9e999")}, {}, 0,
             {kErrorReport}, 0, {}, april("時間外手当（法定休日以外）の時間数")},
            {"StoredWageMinusInfinite", {timePay, QStringLiteral("UPDATE MEISAI SET TIMEMONEY = -9e999")}, {}, 0,
             {kErrorReport}, 0, {}, april("時間割賃金")},
            {"StoredHourlyWageInfinite", {hourly("10", "9e999")}, {}, 2, {kErrorReport}, 0, {}, april("時間割賃金")},
            {"MasterHourlyWageInfinite", {QStringLiteral("UPDATE JYUGYOIN SET TIMEMONEY = 9e999 WHERE JGICODE = '00003'")},
             {}, 2, {kErrorReport}, 0, {},
             refusalToStore(QStringLiteral("従業員マスタ（00003）の「時間割賃金」"), kMendEmployee)},
            // 10^12 hours x 10,000 yen, as stored: loaded as if typed.
            {"StoredHourlyPayBeyondReach", {hourly("1e12", "1e4")}, {}, 2, {kCannotCalculate}, 0, {}, kCannotCalculate},
            // 5 hours typed at 2 x 10^14 yen, over a statement of no hours and a basic pay of 100:
            // the hours say so, and so does every later run of the chain (the field after the
            // hours left for the commuting allowance, and that allowance left in turn).
            {"TypedHourlyPayBeyondReach", {hourly("0", "2e14")}, {}, 2, {}, 5,
             {kCannotCalculate, kCannotCalculate, kCannotCalculate}, kCannotCalculate},
        };
        for (const auto& road : roads) {
            const QByteArray name(road.name);
            cleanup();
            init();
            for (const QString& sql : road.setup)
                QVERIFY2(common::db().execute(sql), name.constData());
            const QStringList before = tableSnapshot(QStringLiteral("MEISAI"));
            PdfPrinterScope pdf;
            ScriptedMessages m;
            // The boxes a step shows, in order, and no other.
            QStringList expected;
            const auto expectBoxes = [&](const QStringList& texts) {
                for (const QString& t : texts)
                    m.expect(t);
                expected += texts;
            };
            const auto checkBoxes = [&] {
                QVERIFY2(m.allShown() && m.shownTexts() == expected,
                         qPrintable(name + ": " + m.shownTexts().join(u'|')));
            };
            expectBoxes(road.onOpen);
            auto* form = open();
            checkBoxes();
            expectBoxes(road.onLoad);
            april2024();
            if (road.employee != 0)
                choose(road.employee);
            checkBoxes();
            if (road.typedHours != 0) {
                expectBoxes(road.onTyping);
                enter("txtBTime", road.typedHours);
                enter("txtTukin", 0);
                checkBoxes();
            }
            // The keys and the buttons alike.
            const QString onPrint = refusalToPrint(road.onRegister);
            expectBoxes({road.onRegister, road.onRegister, onPrint, onPrint});
            form->handleFunctionKey(1);
            control<QPushButton>(form, "cmdWrite")->click();
            form->handleFunctionKey(5);
            control<QPushButton>(form, "cmdPrint")->click();
            checkBoxes();
            QVERIFY2(tableSnapshot(QStringLiteral("MEISAI")) == before, name.constData());
            QVERIFY2(pdf.files.isEmpty() && printFiles(pdf).isEmpty(), name.constData());
        }
    }

    // On ordinary data the screen saves and prints as it always has, without a box.
    void ordinaryStatementSavesAndPrints()
    {
        PdfPrinterScope pdf;
        ScriptedMessages none;
        auto* form = open();
        april2024();
        form->handleFunctionKey(1);
        QCOMPARE(storedRow(QStringLiteral("202404"), QStringLiteral("00001")).value(6), QStringLiteral("200000"));
        form->handleFunctionKey(5);
        QCOMPARE(pdf.files.size(), 1);
        QCOMPARE(printFiles(pdf), pdf.files);
    }

    // Once what could not be read reads again, the screen behaves as before: the company's rate
    // mended and the screen opened again, or the statement deleted and entered again.
    void mendedDataSavesAndPrintsAgain()
    {
        common::db().execute(QStringLiteral("UPDATE COMPANY SET KOYOHOKENRITU = 9e999"));
        {
            ScriptedMessages m;
            m.expect(kErrorReport).expect(refusalToStore(QStringLiteral("会社情報の「雇用保険料率」"), kMendCompany));
            auto* form = open();
            form->handleFunctionKey(1);
            QVERIFY(m.allShown());
            QCOMPARE(m_scene->count(QStringLiteral("MEISAI")), 0);
            delete form;
        }
        common::db().execute(QStringLiteral("UPDATE COMPANY SET KOYOHOKENRITU = 0.003"));
        common::db().execute(QStringLiteral("INSERT INTO MEISAI (CID, SIKYUBI, JGICODE, SIKYUKBN, JGIKBN, KIHONKYU) "
                                            "VALUES ('51', '202404', '00001', '1', '1', 9e999)"));
        PdfPrinterScope pdf;
        ScriptedMessages m;
        auto* form = open();
        typeText("txtYear", QStringLiteral("2024"));
        m.expect(kErrorReport)
            .expect(refusalToPrint(refusalToStore(QStringLiteral("2024年4月の給与明細の「基本給」"), kMendStatement)));
        typeText("txtMonth", QStringLiteral("04"));
        form->handleFunctionKey(5);
        QVERIFY(m.allShown());
        QVERIFY(pdf.files.isEmpty());
        // Deleted and entered again: it saves and prints.
        m.expect(QStringLiteral("選択されたデータを削除してもよろしいですか？"), MsgAnswer::Yes);
        form->handleFunctionKey(3);
        QVERIFY(m.allShown());
        april2024();
        enter("txtKihonQ", 210000);
        form->handleFunctionKey(1);
        form->handleFunctionKey(5);
        QCOMPARE(m.shown().size(), 3);
        QCOMPARE(storedRow(QStringLiteral("202404"), QStringLiteral("00001")).value(6), QStringLiteral("210000"));
        QCOMPARE(storedRow(QStringLiteral("202404"), QStringLiteral("00001")).value(53), QStringLiteral("753"));
        QCOMPARE(pdf.files.size(), 1);
    }

    // Every failed save is reported once and leaves the stored statement as it was; the button
    // is disabled while the save runs.
    void failedSavesAreReportedOnceAndRollBack()
    {
        ScriptedMessages none;
        auto* form = open();
        april2024();
        form->handleFunctionKey(1);
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI")), 1);
        auto* write = control<QPushButton>(form, "cmdWrite");
        enter("txtKihonQ", 1);

        // The writer fails: it reports, the row stays; the button was disabled meanwhile.
        failOn(QStringLiteral("INSERT"), QStringLiteral("MEISAI"));
        QList<bool> enabledDuringBox;
        auto previous = platform::setMessageHandler([&](const platform::MessageRequest&) {
            enabledDuringBox.append(write->isEnabled());
            return MsgAnswer::Ok;
        });
        form->handleFunctionKey(1);
        QCOMPARE(enabledDuringBox, QList<bool>{false});
        QVERIFY(write->isEnabled());
        QCOMPARE(readValue(QStringLiteral("SELECT KIHONKYU FROM MEISAI")).toDouble(), 200000.0);
        common::db().execute(QStringLiteral("DROP TRIGGER fail_INSERT_MEISAI"));

        // A transaction that cannot begin is reported under the screen's place.
        enabledDuringBox.clear();
        QVERIFY(common::db().beginTrans());
        form->handleFunctionKey(1);
        common::db().rollbackTrans();
        QCOMPARE(enabledDuringBox.size(), 1);
        QVERIFY(common::logState().LogLines.join(QLatin1Char('\n')).contains(QStringLiteral("InpKyuyo.cmdWrite_Click")));
        QCOMPARE(readValue(QStringLiteral("SELECT KIHONKYU FROM MEISAI")).toDouble(), 200000.0);

        // An allowance amount that reads as no number is reported too, and nothing is written.
        enabledDuringBox.clear();
        grid()->setText(1, 1, QStringLiteral("abc"));
        form->handleFunctionKey(1);
        QCOMPARE(enabledDuringBox.size(), 1);
        QCOMPARE(readValue(QStringLiteral("SELECT KIHONKYU FROM MEISAI")).toDouble(), 200000.0);
        platform::setMessageHandler(previous);
    }

    void bonusRowOfTheMonthIsLeftAlone()
    {
        QVERIFY(addRow(QStringLiteral("MEISAI"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("SIKYUBI"), QStringLiteral("202404")}, {QStringLiteral("SIKYUKBN"), QStringLiteral("2")},
                        {QStringLiteral("KIHONKYU"), QStringLiteral("500000")}}));
        ScriptedMessages m;
        auto* form = open();
        april2024();
        QCOMPARE(value("txtKihonQ"), 200000.0); // the bonus row is not loaded
        form->handleFunctionKey(1);
        m.expect(QStringLiteral("選択されたデータを削除してもよろしいですか？"), MsgAnswer::Yes);
        april2024();
        form->handleFunctionKey(3);
        QCOMPARE(storedRow(QStringLiteral("202404"), QStringLiteral("00001"), QStringLiteral("2")).value(6),
                 QStringLiteral("500000"));
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI")), 1);
    }

    void hugeHoursStopTheChainAndTheSave()
    {
        ScriptedMessages m;
        auto* form = open();
        common::db().execute(QStringLiteral("UPDATE JYUGYOIN SET TIMEMONEY = 999999 WHERE JGICODE = '00001'"));
        choose(0);
        // 999.99 hours at 999,999 yen: gross pay still fits; a second such line does not.
        enter("txtGTime", 999.99);
        QCOMPARE(m.shown().size(), 0);
        m.expect(QStringLiteral("金額が大きすぎるため、計算できません。"));
        enter("txtHTime", 999.99);
        QVERIFY(m.allShown());
        // F1 recalculates the field it leaves, which says so once, and stores nothing.
        m.expect(QStringLiteral("金額が大きすぎるため、計算できません。"));
        form->handleFunctionKey(1);
        QVERIFY(m.allShown());
        // The same from the button: one message for one press.
        m.expect(QStringLiteral("金額が大きすぎるため、計算できません。"));
        control<QPushButton>(form, "cmdWrite")->click();
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().size(), 3);
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI")), 0);
    }

    // An earlier version stored a code typed shorter than five characters as it was. Its entry
    // "7 古参 一郎" stands for the code "7", not for its first five characters ("7 古参 "): the
    // employee's master defaults come up, and the statement is stored under "7".
    void shortStoredCodeIsTheEntrysWholeCode()
    {
        addEmployee(QStringLiteral("7"), QStringLiteral("古参 一郎"), QStringLiteral("1"),
                    {{QStringLiteral("KIHONKYU"), QStringLiteral("123456")}});
        ScriptedMessages none;
        auto* form = open();
        april2024();
        const int entry = employees()->findText(QStringLiteral("7 古参 一郎"));
        QVERIFY(entry >= 0);
        choose(entry);
        QCOMPARE(form->employeeCode(), QStringLiteral("7"));
        QCOMPARE(value("txtKihonQ"), 123456.0);
        form->handleFunctionKey(1);
        QCOMPARE(storedRow(QStringLiteral("202404"), QStringLiteral("7")).value(6), QStringLiteral("123456"));
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI")), 1);
        // Chosen again, the stored statement comes back.
        choose(0);
        choose(entry);
        QCOMPARE(value("txtKihonQ"), 123456.0);
        QVERIFY(none.shown().isEmpty());
    }

    // A stored name far longer than the name field takes (100,000 characters, from a database
    // edited outside the program) shows cut in the employee list. The list keeps its width and
    // the pay month's fields keep theirs: the list does not run across the row and squeeze the
    // year to "202".
    void longStoredNameLeavesTheListAndTheFieldsTheirWidths()
    {
        auto* form = open();
        const auto widths = [this] {
            return QList<int>{employees()->width(), textField(m_form, "txtYear")->width(),
                              textField(m_form, "txtMonth")->width(), m_form->width()};
        };
        const QList<int> usual = widths();
        // The list is as wide as an entry of the longest name the employee master takes.
        const QString longestEntry = QStringLiteral("00009 ") + QString(20, QChar(0x9F8D));
        QVERIFY(employees()->width() >= employees()->fontMetrics().horizontalAdvance(longestEntry));
        delete form;

        const QString name(100000, QChar(0x540D));
        addEmployee(QStringLiteral("00004"), name, QStringLiteral("1"),
                    {{QStringLiteral("KIHONKYU"), QStringLiteral("250000")}});
        ScriptedMessages none;
        form = open();
        QCOMPARE(employees()->count(), 4);
        QCOMPARE(widths(), usual);
        choose(3);
        QCOMPARE(widths(), usual);
        QCOMPARE(value("txtKihonQ"), 250000.0);
        // The open list is as wide as its entries, not the screen.
        employees()->showPopup();
        QTRY_VERIFY(employees()->view()->isVisible());
        QVERIFY(employees()->view()->window()->width()
                <= employees()->width() + employees()->fontMetrics().horizontalAdvance(QStringLiteral("龍…")) + 40);
        employees()->hidePopup();
        // The entry shows the name cut to what the name field takes, and keeps the whole name.
        QCOMPARE(employees()->currentText(), QStringLiteral("00004 ") + QString(20, QChar(0x540D)) + QStringLiteral("…"));
        QCOMPARE(common::listedEmployeeName(employees()), name);
        // The year shows whole in its field.
        platform::TextField* year = textField(form, "txtYear");
        QVERIFY(year->width() - year->labelWidth() > year->fontMetrics().horizontalAdvance(year->text()));
        QVERIFY(none.shown().isEmpty());
    }

    void closingStoresNothing()
    {
        ScriptedMessages none;
        open();
        enter("txtKihonQ", 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        QTRY_VERIFY(!m_form);
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI")), 0);
    }
};

ARDO_QTEST_MAIN(inpKyuyoTest)
#include "inpKyuyoTest.moc"
