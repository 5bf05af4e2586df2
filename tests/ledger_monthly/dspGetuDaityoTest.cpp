#include "LedgerDbScene.h"
#include "support/LedgerGridChecks.h"
#include "support/QTestMain.h"
#include "support/TestDatabase.h"

#include "common/Log.h"
#include "ledger_monthly/LedgerGrid.h"
#include "ledger_monthly/LedgerMonthlyWindows.h"
#include "ledger_monthly/dspGetuDaityo.h"
#include "ledger_monthly/prtGetuDaityo.h"
#include "platform/ListGrid.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QPointer>
#include <QScrollBar>
#include <QToolTip>

using namespace ledger_db;
using ledger_monthly::dspGetuDaityo;
using ledger_monthly::prtGetuDaityo;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);

} // namespace

class dspGetuDaityoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    QPointer<prtGetuDaityo> m_print;

    // The print screen with a period typed in, then its display button.
    dspGetuDaityo* openDisplay(const QString& y1, const QString& m1, const QString& y2, const QString& m2)
    {
        m_print = qobject_cast<prtGetuDaityo*>(platform::window(QStringLiteral("prtGetuDaityo")));
        m_print->show();
        m_print->findChild<platform::TextField*>(QStringLiteral("txtYear1"))->setText(y1);
        m_print->findChild<platform::TextField*>(QStringLiteral("txtMonth1"))->setText(m1);
        m_print->findChild<platform::TextField*>(QStringLiteral("txtYear2"))->setText(y2);
        m_print->findChild<platform::TextField*>(QStringLiteral("txtMonth2"))->setText(m2);
        m_print->handleFunctionKey(2);
        return qobject_cast<dspGetuDaityo*>(platform::existingWindow(QStringLiteral("dspGetuDaityo")));
    }

    static platform::ListGrid* grid(QWidget* w) { return w->findChild<platform::ListGrid*>(QStringLiteral("grdDisplay")); }
    static QComboBox* list(QWidget* w) { return w->findChild<QComboBox*>(QStringLiteral("cmbSelect")); }

    // Two employees in June and July (salary), one bonus in July.
    void addTwoMonths()
    {
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202006"), QStringLiteral("1"), QStringLiteral("300000"),
                             {{QStringLiteral("SYUKINNUM"), QStringLiteral("20")},
                              {QStringLiteral("TUKINTEATE"), QStringLiteral("10000")},
                              {QStringLiteral("HEALTH"), QStringLiteral("15000")},
                              {QStringLiteral("TAX"), QStringLiteral("7000")}}));
        QVERIFY(addStatement(QStringLiteral("00002"), QStringLiteral("202006"), QStringLiteral("1"), QStringLiteral("200000"),
                             {{QStringLiteral("SYUKINNUM"), QStringLiteral("20")},
                              {QStringLiteral("TUKINTEATE"), QStringLiteral("10000")},
                              {QStringLiteral("TAX"), QStringLiteral("3000")}}));
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202007"), QStringLiteral("1"), QStringLiteral("310000"),
                             {{QStringLiteral("NENTYOMONEY"), QStringLiteral("-2000")}}));
        QVERIFY(addStatement(QStringLiteral("00002"), QStringLiteral("202007"), QStringLiteral("2"), QStringLiteral("400000")));
    }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        common::shared().CurrentCid = kCid;
        common::shared().CompanyName = QStringLiteral("山田商店");
        ledger_monthly::registerWindows();
        QVERIFY(addEmployee(QStringLiteral("00001"), QStringLiteral("山田 太郎")));
        QVERIFY(addEmployee(QStringLiteral("00002"), QStringLiteral("鈴木 花子")));
    }

    void cleanup()
    {
        platform::destroyAllWindows();
        m_db.reset();
    }

    void allPeriodsViewWithHeadingsSubtotalsAndTotal()
    {
        addTwoMonths();
        dspGetuDaityo* w = openDisplay(QStringLiteral("2020"), QStringLiteral("06"), QStringLiteral("2020"), QStringLiteral("07"));
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(!m_print->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("月別賃金台帳表示 - 山田商店"));
        QComboBox* entries = list(w);
        QCOMPARE(entries->count(), 4);
        QCOMPARE(entries->itemText(0), QStringLiteral("2020年06月分給料台帳---給与"));
        QCOMPARE(entries->itemText(1), QStringLiteral("2020年07月分給料台帳---給与"));
        QCOMPARE(entries->itemText(2), QStringLiteral("2020年07月分給料台帳---賞与"));
        QCOMPARE(entries->currentText(), QStringLiteral("全データ一覧"));

        platform::ListGrid* g = grid(w);
        // Row 2 June's heading, 3-4 its rows, 5 its subtotal; 6 July's heading, 7 the row,
        // 8 the subtotal; 9 the bonus heading, 10 the row, 11 the subtotal; 12 the total.
        QCOMPARE(g->text(2, 0), QStringLiteral("2020年06月分給料台帳---給与"));
        QCOMPARE(g->text(2, 41), g->text(2, 0));
        QVERIFY(g->mergeRow(2));
        QCOMPARE(g->cellForeground(2, 10), kBlue);
        QVERIFY(g->cellBold(2, 10));
        QCOMPARE(g->mergedBlock(2, 5).width(), 42);
        QCOMPARE(g->text(3, 0), QStringLiteral("山田 太郎"));
        QCOMPARE(g->text(3, 1), QStringLiteral("出20日"));
        QCOMPARE(g->text(3, 3), QStringLiteral("300,000"));
        QCOMPARE(g->text(3, 24), QStringLiteral("310,000"));
        QCOMPARE(g->text(4, 0), QStringLiteral("鈴木 花子"));
        QCOMPARE(g->cellAlignment(3, 24), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(g->text(5, 0), QStringLiteral("小計"));
        QCOMPARE(g->text(5, 24), QStringLiteral("520,000"));
        QCOMPARE(g->text(5, 30), QStringLiteral("15,000"));
        QCOMPARE(g->text(5, 39), QStringLiteral("10,000"));
        // H: 310,000 - 10,000 - 15,000 - 7,000 + 10,000 and 210,000 - 10,000 - 3,000 + 10,000.
        QCOMPARE(g->text(5, 41), QStringLiteral("495,000"));
        QCOMPARE(g->cellBackground(5, 0), kBlue);
        QCOMPARE(g->cellForeground(5, 41), kWhite);
        QCOMPARE(g->cellFontSize(5, 0), 11.0);
        QCOMPARE(g->text(5, 23), QString());
        QCOMPARE(g->text(8, 0), QStringLiteral("小計"));
        QCOMPARE(g->text(8, 40), QStringLiteral("-2,000"));
        QCOMPARE(g->text(8, 41), QStringLiteral("308,000"));
        QCOMPARE(g->text(10, 3), QStringLiteral("400,000"));
        QCOMPARE(g->text(11, 41), QStringLiteral("400,000"));
        QCOMPARE(g->text(12, 0), QStringLiteral("合計"));
        QCOMPARE(g->text(12, 24), QStringLiteral("1,230,000"));
        QCOMPARE(g->text(12, 40), QStringLiteral("-2,000"));
        QCOMPARE(g->text(12, 41), QStringLiteral("1,203,000"));
        QCOMPARE(g->cellBackground(12, 41), kBlue);
        QCOMPARE(g->text(12, 10), QString());
        QCOMPARE(g->rowHeightTwips(12), 450);
        QCOMPARE(g->rowHeightTwips(1), 450);
        // Equal neighbours merge in the marked columns of the data rows too: the two "出20日".
        QCOMPARE(g->mergedBlock(3, 1).height(), 2);
        // Column 3 is left-aligned once a data row is written; its data cells stay right-aligned.
        QCOMPARE(g->columnAlignment(3), Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(g->cellAlignment(3, 3), Qt::AlignRight | Qt::AlignVCenter);
    }

    // The totalled columns 25, 26, 31 and 41 merge equal neighbours down. A "小計" equal to the
    // one row above it, or a "合計" equal to the "小計" above it, joined that cell and vanished
    // (white on the row above). Totals rows stand apart; the heading and data merges stay.
    void totalsRowsNeverMergeWithTheRowsAbove()
    {
        // June: one salary without a non-taxable amount; July: one salary with one. So July's
        // row, its subtotal and the grand total hold the same amounts in several merged columns.
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202006"), QStringLiteral("1"), QStringLiteral("300000"),
                             {{QStringLiteral("SYUKINNUM"), QStringLiteral("20")}}));
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202007"), QStringLiteral("1"), QStringLiteral("300000"),
                             {{QStringLiteral("SYUKINNUM"), QStringLiteral("20")},
                              {QStringLiteral("TUKINTEATE"), QStringLiteral("10000")}}));
        dspGetuDaityo* w = openDisplay(QStringLiteral("2020"), QStringLiteral("06"), QStringLiteral("2020"), QStringLiteral("07"));
        QVERIFY(w);
        platform::ListGrid* g = grid(w);
        // Rows: 2 June's heading, 3 its row, 4 its subtotal, 5 July's heading, 6 its row, 7 its
        // subtotal, 8 the total.
        QCOMPARE(g->text(4, 0), QStringLiteral("小計"));
        QCOMPARE(g->text(7, 0), QStringLiteral("小計"));
        QCOMPARE(g->text(8, 0), QStringLiteral("合計"));
        // The scene has what a free merge would join: equal texts straight above a totals row.
        QVERIFY(!g->text(6, 25).isEmpty());
        QCOMPARE(g->text(7, 25), g->text(6, 25));
        QCOMPARE(g->text(8, 25), g->text(7, 25));
        QCOMPARE(g->text(4, 41), g->text(3, 41));
        QCOMPARE(g->text(7, 41), g->text(6, 41));
        for (int r : {4, 7, 8}) {
            for (int c : {25, 26, 31, 41})
                QCOMPARE(g->mergedBlock(r, c), QRect(c, r, 1, 1));
        }
        QCOMPARE(g->mergedBlock(6, 25), QRect(25, 6, 1, 1));
        // The merges that stay: headings across, the two fixed heading rows down, equal data
        // cells down (the attendance of June's and July's rows is split by July's heading).
        QCOMPARE(g->mergedBlock(5, 7).width(), 42);
        QCOMPARE(g->mergedBlock(1, 25), QRect(25, 0, 1, 2));
        QCOMPARE(g->mergedBlock(0, 10).width(), 22);
    }

    void singlePeriodRebuildsTheGridFromItsLayout()
    {
        addTwoMonths();
        dspGetuDaityo* w = openDisplay(QStringLiteral("2020"), QStringLiteral("06"), QStringLiteral("2020"), QStringLiteral("07"));
        QVERIFY(w);
        QComboBox* entries = list(w);
        entries->setCurrentIndex(2);
        Q_EMIT entries->activated(2);
        platform::ListGrid* g = grid(w);
        QCOMPARE(g->rowCount(), 13);
        QCOMPARE(g->text(0, 3), QStringLiteral("給与の内訳"));
        QCOMPARE(g->text(1, 4), QStringLiteral("時間外手当\n(時間数)"));
        QCOMPARE(g->text(2, 0), QStringLiteral("鈴木 花子"));
        QCOMPARE(g->text(2, 3), QStringLiteral("400,000"));
        QCOMPARE(g->text(3, 0), QStringLiteral("小計"));
        QCOMPARE(g->text(3, 41), QStringLiteral("400,000"));
        // no total row for one period
        QCOMPARE(g->text(4, 0), QString());
        // a row marked by the earlier view is not merged any more, nor kept apart
        QVERIFY(!g->mergeRow(2));
        QVERIFY(!g->rowApart(5));
        // the subtotal equal to the one row above it stands apart
        QCOMPARE(g->text(3, 41), g->text(2, 41));
        QVERIFY(g->rowApart(3));
        QCOMPARE(g->mergedBlock(3, 41), QRect(41, 3, 1, 1));
        // formats of the earlier view are gone
        QCOMPARE(g->cellBackground(12, 0), g->cellBackground(6, 0));
        QCOMPARE(g->rowHeightTwips(11), 450);
    }

    // A range of one period: no "全データ一覧", no heading row, no total row.
    void onePeriodHasNoAllEntry()
    {
        addTwoMonths();
        dspGetuDaityo* w = openDisplay(QStringLiteral("2020"), QStringLiteral("06"), QString(), QString());
        QVERIFY(w);
        QCOMPARE(list(w)->count(), 1);
        QCOMPARE(grid(w)->text(2, 0), QStringLiteral("山田 太郎"));
        QCOMPARE(grid(w)->text(4, 0), QStringLiteral("小計"));
        QCOMPARE(grid(w)->text(5, 0), QString());
    }

    void emptyRangeShowsTheMessageAndGoesBack()
    {
        ScriptedMessages boxes;
        boxes.expect(QStringLiteral("表示可能なデータを決めた後、表示ボタンを押して下さい。"));
        QPointer<dspGetuDaityo> w = openDisplay(QStringLiteral("2020"), QStringLiteral("06"), QString(), QString());
        QVERIFY(boxes.allShown());
        QTRY_VERIFY(w.isNull());
        QVERIFY(m_print->isVisible());
    }

    void returnShowsThePrintScreenAgain()
    {
        addTwoMonths();
        QPointer<dspGetuDaityo> w = openDisplay(QStringLiteral("2020"), QStringLiteral("06"), QString(), QString());
        QVERIFY(w);
        w->handleFunctionKey(6);
        QTRY_VERIFY(w.isNull());
        QVERIFY(m_print->isVisible());
    }

    // Every heading stands whole at the grid's font: "緊急呼出手当" and "休日出勤手当" never break
    // into "緊急呼出手" over "当". A column is widened only as far as its heading needs.
    void everyHeadingShowsWhole()
    {
        addTwoMonths();
        dspGetuDaityo* w = openDisplay(QStringLiteral("2020"), QStringLiteral("06"), QStringLiteral("2020"), QStringLiteral("07"));
        QVERIFY(w);
        auto* g = qobject_cast<ledger_monthly::LedgerGrid*>(grid(w));
        QVERIFY(g);
        QCOMPARE(g->text(1, 12), QStringLiteral("緊急呼出手当"));
        QCOMPARE(g->text(1, 13), QStringLiteral("休日出勤手当"));
        QCOMPARE(ledger_grid_checks::brokenHeadings(*g), QString());
        for (int c : {12, 13})
            QVERIFY(g->cellRect(1, c).width() - g->headingPixels(1, c) <= 1);
        // A heading that fits keeps its column's width.
        QCOMPARE(g->columnWidthTwips(0), 1100);
        QCOMPARE(g->columnWidthTwips(5), 960);
        QCOMPARE(g->columnWidthTwips(24), 1150);
        // Choosing another entry lays the headings out again, still whole.
        list(w)->setCurrentIndex(0);
        w->cmbSelect_Click();
        QCOMPARE(ledger_grid_checks::brokenHeadings(*g), QString());
    }

    // A 20-character name and an other allowance "一級建築士資格手当" of 30,000 in the ledger's
    // narrow cells: each line of a cell stands on a line of its own inside the cell, never wrapped
    // over three or four lines and cut at the top and bottom, the amount with them. The
    // names are drawn smaller, then cut with "…"; the amount stays whole in the grid's size; the
    // mouse over a cell gives its whole text.
    void longNameAndAllowanceShowTheAmountWhole()
    {
        const QString longName = QStringLiteral("山田川右衛門左衛門之助太郎兵衛次郎三郎丸");
        QCOMPARE(longName.size(), 20);
        QVERIFY(addEmployee(QStringLiteral("00003"), longName));
        QVERIFY(addStatement(QStringLiteral("00003"), QStringLiteral("202006"), QStringLiteral("1"), QStringLiteral("300000"),
                             {{QStringLiteral("STEATE1NM"), QStringLiteral("一級建築士資格手当")},
                              {QStringLiteral("STEATE1"), QStringLiteral("30000")}}));
        dspGetuDaityo* w = openDisplay(QStringLiteral("2020"), QStringLiteral("06"), QString(), QString());
        QVERIFY(w);
        platform::ListGrid* g = grid(w);
        const QString allowance = QStringLiteral("一級建築士資格手当\n30,000");
        QCOMPARE(g->text(2, 0), longName);
        QCOMPARE(g->text(2, 14), allowance);
        // Column 14 in sight, as the user scrolls to it.
        g->horizontalScrollBar()->setValue(g->cellRect(2, 14).left());
        const QRect cell = g->cellRect(2, 14);
        QVERIFY(cell.intersects(g->viewport()->rect()));
        const auto inside = [](const platform::CellTextLine& line, const QRect& cell) {
            return line.rect.top() >= cell.top() && line.rect.bottom() <= cell.bottom() + 1
                && QFontMetricsF(line.font).horizontalAdvance(line.drawn) <= cell.width() - 2 * platform::ListGrid::kTextPadding;
        };
        const platform::CellTextLayout layout = g->cellTextLayout(2, 14);
        QCOMPARE(layout.lines.size(), 2);
        QCOMPARE(layout.lines[1].drawn, QStringLiteral("30,000"));
        QCOMPARE(layout.lines[1].font.pointSizeF(), 9.0);
        QVERIFY(layout.lines[0].drawn.startsWith(QStringLiteral("一級")));
        QVERIFY(layout.lines[0].font.pointSizeF() >= platform::ListGrid::kMinTextPoints);
        QVERIFY(layout.lines[0].rect.bottom() <= layout.lines[1].rect.top() + 0.01);
        for (const platform::CellTextLine& line : layout.lines)
            QVERIFY2(inside(line, cell), qPrintable(line.drawn));
        const platform::CellTextLayout name = g->cellTextLayout(2, 0);
        QCOMPARE(name.lines.size(), 1);
        QVERIFY(name.lines[0].drawn.endsWith(QChar(0x2026)));
        QCOMPARE(name.lines[0].font.pointSizeF(), platform::ListGrid::kMinTextPoints);
        QVERIFY(inside(name.lines[0], g->cellRect(2, 0)));
        // A plain amount of the row keeps its size and shows no tip.
        QCOMPARE(g->cellTextLayout(2, 3).lines[0].font.pointSizeF(), 9.0);
        QCOMPARE(g->cellToolTip(2, 3), QString());
        // The mouse resting on the cells.
        const auto hover = [g](int row, int column) {
            const QPoint pos = g->cellRect(row, column).center();
            QHelpEvent event(QEvent::ToolTip, pos, g->viewport()->mapToGlobal(pos));
            QCoreApplication::sendEvent(g->viewport(), &event);
        };
        hover(2, 14);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), allowance);
        QToolTip::hideText();
        g->horizontalScrollBar()->setValue(0);
        hover(2, 0);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), longName);
        QToolTip::hideText();
    }

    // The grid adds its amounts column by column, each addition to whole yen with halves to even:
    // tax 24,130 and other deductions 200.5, 10,800 and 600.5 give 35,730 (24,330.5 -> 24,330,
    // 35,130, 35,730.5 -> 35,730), not the printed ledger's 35,731; H, "小計" and "合計" follow.
    void deductionsAddColumnByColumn()
    {
        const Columns halfYen = {{QStringLiteral("TAX"), QStringLiteral("24130")},
                                 {QStringLiteral("SKOJYO3"), QStringLiteral("200.5")},
                                 {QStringLiteral("SKOJYO4"), QStringLiteral("10800")},
                                 {QStringLiteral("SKOJYO5"), QStringLiteral("600.5")}};
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202006"), QStringLiteral("1"), QStringLiteral("300000"),
                             halfYen));
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202007"), QStringLiteral("1"), QStringLiteral("300000"),
                             halfYen));
        dspGetuDaityo* w = openDisplay(QStringLiteral("2020"), QStringLiteral("06"), QStringLiteral("2020"), QStringLiteral("07"));
        QVERIFY(w);
        platform::ListGrid* g = grid(w);
        // Rows: 2 June's heading, 3 its row, 4 its subtotal, 5 July's heading, 6 its row, 7 its
        // subtotal, 8 the total.
        const struct {
            int row, column;
            QString text;
        } cells[] = {
            {3, 39, QStringLiteral("35,730")}, {3, 41, QStringLiteral("264,270")},
            {4, 0, QStringLiteral("小計")},    {4, 39, QStringLiteral("35,730")},
            {4, 41, QStringLiteral("264,270")}, {6, 39, QStringLiteral("35,730")},
            {8, 0, QStringLiteral("合計")},    {8, 38, QStringLiteral("1,200")},
            {8, 39, QStringLiteral("71,460")}, {8, 41, QStringLiteral("528,540")},
        };
        for (const auto& c : cells)
            QCOMPARE(g->text(c.row, c.column), c.text);
    }

    // A block with a figure beyond 32 bits is reported and left without its subtotal; the total
    // holds the blocks that were completed.
    void overflowingBlockIsReportedAndLeftOut()
    {
        addTwoMonths();
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202008"), QStringLiteral("1"), QStringLiteral("2147483647"),
                             {{QStringLiteral("YHOSYU"), QStringLiteral("1")}}));
        ScriptedMessages boxes;
        boxes.expect(kErrorReport);
        dspGetuDaityo* w = openDisplay(QStringLiteral("2020"), QStringLiteral("06"), QStringLiteral("2020"), QStringLiteral("08"));
        QVERIFY(boxes.allShown());
        platform::ListGrid* g = grid(w);
        const int totalRow = ledger_grid_checks::rowCaptioned(*g, QStringLiteral("合計"));
        QVERIFY(totalRow > 0);
        QCOMPARE(g->text(totalRow, 24), QStringLiteral("1,230,000"));
        QVERIFY(w->isVisible());
    }

    // A restored statement may hold any finite figure in any column. The attendance shows as it
    // is; a figure no row can hold is reported, its block left out, and nothing crashes.
    void extremeStoredFiguresAreShownOrReported()
    {
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202006"), QStringLiteral("1"), QStringLiteral("300000"),
                             {{QStringLiteral("SYUKINNUM"), QStringLiteral("1e300")},
                              {QStringLiteral("BATIME"), QStringLiteral("-1e300")},
                              {QStringLiteral("TIMEOUT1"), QStringLiteral("1.7976931348623157e308")},
                              {QStringLiteral("SINYATIME"), QStringLiteral("1e-300")}}));
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202007"), QStringLiteral("1"), QStringLiteral("9.3e18")));
        QVERIFY(addStatement(QStringLiteral("00002"), QStringLiteral("202008"), QStringLiteral("1"), QStringLiteral("100"),
                             {{QStringLiteral("TAX"), QStringLiteral("-1.7976931348623157e308")}}));
        ScriptedMessages boxes;
        boxes.expect(kErrorReport).expect(kErrorReport);
        dspGetuDaityo* w = openDisplay(QStringLiteral("2020"), QStringLiteral("06"), QStringLiteral("2020"), QStringLiteral("08"));
        QVERIFY(boxes.allShown());
        QVERIFY(w && w->isVisible());
        platform::ListGrid* g = grid(w);
        const int totalRow = ledger_grid_checks::rowCaptioned(*g, QStringLiteral("合計"));
        QVERIFY(totalRow > 0);
        QCOMPARE(g->text(totalRow, 24), QStringLiteral("300,000"));
    }
};

ARDO_QTEST_MAIN(dspGetuDaityoTest)
#include "dspGetuDaityoTest.moc"
