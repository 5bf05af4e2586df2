#include "KojinScene.h"
#include "support/LedgerGridChecks.h"
#include "support/QTestMain.h"
#include "support/TestDatabase.h"

#include "common/EmployeePicker.h"
#include "ledger_individual/LedgerIndividualWindows.h"
#include "ledger_individual/dspKojinDaityo.h"
#include "ledger_individual/prtKojinDaityo.h"
#include "platform/ListGrid.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>

using namespace kojin_db;
using ledger_individual::dspKojinDaityo;
using ledger_individual::prtKojinDaityo;
using testing_support::TestDatabase;

namespace {

const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);

} // namespace

class dspKojinDaityoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    QPointer<prtKojinDaityo> m_print;

    // The print screen with the year 2020 and the candidates up to endCode chosen, then F2.
    dspKojinDaityo* openDisplay(const QString& endCode)
    {
        m_print = qobject_cast<prtKojinDaityo*>(platform::window(QStringLiteral("prtKojinDaityo")));
        m_print->show();
        m_print->findChild<platform::TextField*>(QStringLiteral("txtYear"))->setText(QStringLiteral("2020"));
        m_print->read_data();
        auto* left = m_print->picker()->gdLeft();
        int last = 0;
        for (int r = 1; r <= m_print->picker()->leftCount(); ++r)
            if (left->text(r, 0) <= endCode)
                last = r;
        left->setCurrentCell(1, 0);
        left->setSelectionEnd(last, 0);
        m_print->picker()->cmdTORIGHT()->click();
        m_print->handleFunctionKey(2);
        return qobject_cast<dspKojinDaityo*>(platform::existingWindow(QStringLiteral("dspKojinDaityo")));
    }

    static platform::ListGrid* grid(QWidget* w) { return w->findChild<platform::ListGrid*>(QStringLiteral("grdDisplay")); }
    static QComboBox* list(QWidget* w) { return w->findChild<QComboBox*>(QStringLiteral("cmbSelect")); }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        common::shared().CurrentCid = kCid;
        common::shared().CompanyName = QStringLiteral("山田商店");
        ledger_individual::registerWindows();
        QVERIFY(addEmployee(QStringLiteral("00001"), QStringLiteral("山田 太郎 "), QStringLiteral("20150401"), QStringLiteral("1")));
        QVERIFY(addEmployee(QStringLiteral("00002"), QStringLiteral("鈴木 花子"), QString(), QStringLiteral("5"),
                            QStringLiteral("女")));
        // A bonus in June listed after the salaries of March and April; December 2019 and
        // January 2021 stay out.
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202006"), QStringLiteral("2"), QStringLiteral("500000")));
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202004"), QStringLiteral("1"), QStringLiteral("300000"),
                             {{QStringLiteral("SYUKINNUM"), QStringLiteral("21")},
                              {QStringLiteral("KEKINTIME"), QStringLiteral("7.5")},
                              {QStringLiteral("TUKINTEATE"), QStringLiteral("10000")}}));
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202003"), QStringLiteral("1"), QStringLiteral("300000"),
                             {{QStringLiteral("SYUKINNUM"), QStringLiteral("9")},
                              {QStringLiteral("NENTYOMONEY"), QStringLiteral("-2000")}}));
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("201912"), QStringLiteral("1"), QStringLiteral("111111")));
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202101"), QStringLiteral("1"), QStringLiteral("222222")));
        QVERIFY(addStatement(QStringLiteral("00002"), QStringLiteral("202005"), QStringLiteral("1"), QStringLiteral("180000")));
    }

    void cleanup()
    {
        platform::destroyAllWindows();
        m_db.reset();
    }

    // One employee: no all-entry, the rows from row 2 (salary by month, then the bonus), then
    // "小計"; no title row and no "合計".
    void oneEmployeesYear()
    {
        dspKojinDaityo* w = openDisplay(QStringLiteral("00001"));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("源泉徴収簿兼賃金台帳表示 - 山田商店 - 2020年度"));
        QCOMPARE(list(w)->count(), 1);
        QCOMPARE(list(w)->itemText(0), QStringLiteral("00001 山田 太郎"));
        platform::ListGrid* g = grid(w);
        QCOMPARE(g->text(0, 0), QStringLiteral("月別"));
        QCOMPARE(g->text(1, 0), QStringLiteral("月別"));
        QCOMPARE(g->columnWidthTwips(0), 600);
        const struct {
            int row, column;
            QString text;
        } cells[] = {
            {2, 0, QStringLiteral("03")},         {2, 1, QStringLiteral("出 9日")},
            {2, 2, QStringLiteral("欠    h")},    {2, 40, QStringLiteral("-2,000")},
            {2, 41, QStringLiteral("298,000")},   {3, 0, QStringLiteral("04")},
            {3, 1, QStringLiteral("出21日")},     {3, 2, QStringLiteral("欠7.5h")},
            {3, 25, QStringLiteral("10,000")},    {4, 0, QStringLiteral("06\n賞与")},
            {4, 1, QString()},                    {4, 2, QString()},
            {4, 3, QStringLiteral("500,000")},    {5, 0, QStringLiteral("小計")},
            {5, 24, QStringLiteral("1,110,000")}, {5, 41, QStringLiteral("1,108,000")},
            {6, 0, QString()},
        };
        for (const auto& c : cells)
            QCOMPARE(g->text(c.row, c.column), c.text);
        QCOMPARE(g->cellBackground(5, 0), kBlue);
        QCOMPARE(g->cellForeground(5, 41), kWhite);
        QCOMPARE(g->cellAlignment(2, 1), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(g->rowHeightTwips(3), 450);
    }

    // Two employees: "全データ一覧" chosen at load; a blue bold title row with the particulars for
    // each, then the "合計" row summing the "小計" rows.
    void allEmployeesWithTitleRowsAndTheTotal()
    {
        dspKojinDaityo* w = openDisplay(QStringLiteral("00002"));
        QVERIFY(w);
        QCOMPARE(list(w)->count(), 3);
        QCOMPARE(list(w)->currentText(), QStringLiteral("全データ一覧"));
        platform::ListGrid* g = grid(w);
        QCOMPARE(g->text(2, 0), QStringLiteral("00001 山田 太郎　入社年月日：2015年4月1日　職名：正社員　住所：東京都千代田区 1-2-3　性別：男"));
        QCOMPARE(g->cellForeground(2, 10), kBlue);
        QVERIFY(g->cellBold(2, 10));
        QCOMPARE(g->text(6, 0), QStringLiteral("小計"));
        // An empty hire date gives 0 for month and day; an overseas kind no job title.
        QCOMPARE(g->text(7, 0), QStringLiteral("00002 鈴木 花子　入社年月日：年0月0日　住所：東京都千代田区 1-2-3　性別：女"));
        QCOMPARE(g->text(8, 0), QStringLiteral("05"));
        QCOMPARE(g->text(9, 0), QStringLiteral("小計"));
        QCOMPARE(g->text(10, 0), QStringLiteral("合計"));
        QCOMPARE(g->text(10, 24), QStringLiteral("1,290,000"));
        QCOMPARE(g->text(10, 40), QStringLiteral("-2,000"));
        // The shared grid keeps its merges: the title rows across, the fixed headings down; a
        // "小計" equal to the one row above it stays a cell of its own.
        QCOMPARE(g->mergedBlock(7, 5).width(), 42);
        QCOMPARE(g->mergedBlock(1, 41), QRect(41, 0, 1, 2));
        QCOMPARE(g->text(9, 41), g->text(8, 41));
        QCOMPARE(g->mergedBlock(9, 41), QRect(41, 9, 1, 1));
        // Choosing one employee rebuilds the grid from its layout.
        list(w)->setCurrentIndex(1);
        w->cmbSelect_Click();
        QCOMPARE(g->text(2, 0), QStringLiteral("05"));
        QCOMPARE(g->text(3, 0), QStringLiteral("小計"));
        QCOMPARE(g->rowCount(), 13);
    }

    // Every heading stands whole at the grid's font, "緊急呼出手当" and "休日出勤手当" among them,
    // and the narrow month column's "月別" too.
    void everyHeadingShowsWhole()
    {
        dspKojinDaityo* w = openDisplay(QStringLiteral("00002"));
        QVERIFY(w);
        platform::ListGrid* g = grid(w);
        QCOMPARE(g->text(1, 12), QStringLiteral("緊急呼出手当"));
        QCOMPARE(ledger_grid_checks::brokenHeadings(*g), QString());
        QCOMPARE(g->columnWidthTwips(0), 600);
    }

    // The year's rows add column by column: tax 24,130 and other deductions 200.5, 10,800 and
    // 600.5 give 35,730, not the printed ledger's 35,731; H and "小計" follow.
    void deductionsAddColumnByColumn()
    {
        QVERIFY(addEmployee(QStringLiteral("00003"), QStringLiteral("佐藤 一郎"), QStringLiteral("20180401"), QStringLiteral("1")));
        QVERIFY(addStatement(QStringLiteral("00003"), QStringLiteral("202002"), QStringLiteral("1"), QStringLiteral("300000"),
                             {{QStringLiteral("TAX"), QStringLiteral("24130")},
                              {QStringLiteral("SKOJYO3"), QStringLiteral("200.5")},
                              {QStringLiteral("SKOJYO4"), QStringLiteral("10800")},
                              {QStringLiteral("SKOJYO5"), QStringLiteral("600.5")}}));
        dspKojinDaityo* w = openDisplay(QStringLiteral("00003"));
        QVERIFY(w);
        // Everyone up to 00003 is chosen; show 00003 alone.
        list(w)->setCurrentIndex(2);
        w->cmbSelect_Click();
        platform::ListGrid* g = grid(w);
        QCOMPARE(g->text(2, 0), QStringLiteral("02"));
        QCOMPARE(g->text(2, 39), QStringLiteral("35,730"));
        QCOMPARE(g->text(2, 41), QStringLiteral("264,270"));
        QCOMPARE(g->text(3, 0), QStringLiteral("小計"));
        QCOMPARE(g->text(3, 39), QStringLiteral("35,730"));
        QCOMPARE(g->text(3, 41), QStringLiteral("264,270"));
    }

    // An earlier version stored a code typed shorter than five characters as it was. Its entry
    // "7 古参 一郎" stands for the code "7", not for its first five characters: the employee's year
    // and particulars are shown, alone and in the list of all.
    void shortStoredCodeIsTheEntrysWholeCode()
    {
        QVERIFY(addEmployee(QStringLiteral("7"), QStringLiteral("古参 一郎"), QStringLiteral("20100401"), QStringLiteral("1")));
        QVERIFY(addStatement(QStringLiteral("7"), QStringLiteral("202008"), QStringLiteral("1"), QStringLiteral("250000")));
        dspKojinDaityo* w = openDisplay(QStringLiteral("7"));
        QVERIFY(w);
        platform::ListGrid* g = grid(w);
        QCOMPARE(list(w)->itemText(2), QStringLiteral("7 古参 一郎"));
        QVERIFY2(g->text(10, 0).startsWith(QStringLiteral("7 古参 一郎　入社年月日：2010年4月1日")), qPrintable(g->text(10, 0)));
        QCOMPARE(g->text(11, 0), QStringLiteral("08"));
        list(w)->setCurrentIndex(2);
        w->cmbSelect_Click();
        QCOMPARE(g->text(2, 0), QStringLiteral("08"));
        QCOMPARE(g->text(3, 0), QStringLiteral("小計"));
    }

    void returnShowsThePrintScreenAgain()
    {
        dspKojinDaityo* w = openDisplay(QStringLiteral("00001"));
        QVERIFY(!m_print->isVisible());
        w->handleFunctionKey(6);
        QCoreApplication::processEvents();
        QVERIFY(m_print->isVisible());
    }

    // A restored statement or employee may hold any finite figure. The attendance shows as it is;
    // a figure no row can hold is reported and its employee's block left out; nothing crashes.
    void extremeStoredFiguresAreShownOrReported()
    {
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202007"), QStringLiteral("1"), QStringLiteral("1000"),
                             {{QStringLiteral("SYUKINNUM"), QStringLiteral("1e300")},
                              {QStringLiteral("KEKINTIME"), QStringLiteral("-1e17")},
                              {QStringLiteral("TIME60"), QStringLiteral("1.7976931348623157e308")}}));
        QVERIFY(common::db().execute(QStringLiteral("UPDATE MEISAI SET TAX = -9.3e18 WHERE JGICODE = '00002'")));
        QVERIFY(common::db().execute(QStringLiteral("UPDATE JYUGYOIN SET JGIKBN = '1e300' WHERE JGICODE = '00002'")));
        testing_support::ScriptedMessages boxes;
        boxes.expect(testing_support::kErrorReport);
        dspKojinDaityo* w = openDisplay(QStringLiteral("00002"));
        QVERIFY(boxes.allShown());
        QVERIFY(w && w->isVisible());
        platform::ListGrid* g = grid(w);
        const int totalRow = ledger_grid_checks::rowCaptioned(*g, QStringLiteral("合計"));
        QVERIFY(totalRow > 0);
        QCOMPARE(g->text(totalRow, 24), QStringLiteral("1,111,000"));
    }
};

ARDO_QTEST_MAIN(dspKojinDaityoTest)
#include "dspKojinDaityoTest.moc"
