// The printed monthly wage ledger on the recording printer: the frame, the header, the rows and
// their figures, the page and month flow with its totals, on A4 and B4.
#include "LedgerScene.h"

#include "ledger_monthly/LedgerPrint.h"
#include "ledger_monthly/StatementCursor.h"

#include "common/PrintHelpers.h"
#include "common/SharedState.h"
#include "platform/PrintSurface.h"
#include "support/PdfTextChecks.h"
#include "support/PrintCellChecks.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace ledger_monthly;
using namespace ledger_test;
using platform::RecordingPrinter;

namespace {

class LedgerPrint : public ::testing::Test {
protected:
    void SetUp() override { common::shared().CompanyName = QStringLiteral("株式会社 山田商店"); }

    // A whole run as the print screen makes it: first frame and header, then the body, then the
    // end of the document.
    void run(Paper paper, const QList<LedgerStatement>& statements)
    {
        m_run = std::make_unique<LedgerPrintRun>(paper);
        m_run->start();
        StatementList rs(statements);
        QString sikyubi = rs.current().SIKYUBI;
        m_run->print_frame();
        m_run->print_headings(sikyubi);
        ASSERT_TRUE(m_run->print_data(rs, sikyubi));
        EXPECT_EQ(sikyubi, statements.last().SIKYUBI);
        platform::currentPrinter().endDoc();
    }

    // The ledger run on a cleared printer set up as a print of its paper is.
    void runOnItsPaper(Paper paper, const QList<LedgerStatement>& statements)
    {
        m_printer->clear();
        common::SetupPrinterPage(kLedgerFont, 8, paper == Paper::A4 ? platform::paper::A4 : platform::paper::B4,
                                 platform::orientation::Landscape, 0, 0);
        run(paper, statements);
    }

    // The six totals of a page's month line (y 9760 on A4) or grand line, as printed.
    QStringList totalsAt(int page, int a4y) const
    {
        const double y = m_run->OriginY + (m_run->paper() == Paper::B4 ? a4y * 5 / 4 : a4y);
        return textsAtY(*m_printer, page, y);
    }

    platform::RecordingPrinterScope m_scope;
    RecordingPrinter* m_printer = &m_scope.printer();
    std::unique_ptr<LedgerPrintRun> m_run;
};

const Op* findText(const QList<Op>& ops, const QString& text)
{
    for (const Op& op : ops)
        if (op.text.trimmed() == text)
            return &op;
    return nullptr;
}

} // namespace

TEST_F(LedgerPrint, FrameOnBothPapers)
{
    const struct {
        Paper paper;
        double outerLeft, outerRight, outerBottom;
        double boxHLeft;
        double rule3Heading, rule3Body;
    } cases[] = {
        {Paper::A4, 1400 - 880, 1400 + 14510, 500 + 9680, 1400 + 13470, 1400 + 1528, 1400 + 1520},
        // B4 is 1.25 times A4 except at the right edge: 18100, and box H from 16800.
        {Paper::B4, 1500 - 1100, 1500 + 18100, 500 + 12100, 1500 + 16800, 1500 + 1910, 1500 + 1900},
    };
    for (const auto& c : cases) {
        m_printer->clear();
        LedgerPrintRun run(c.paper);
        run.start();
        m_printer->setDrawWidth(3);
        run.print_frame();
        const auto boxes = m_printer->ops(RecordingPrinter::Kind::Box);
        ASSERT_EQ(boxes.size(), 7);
        EXPECT_EQ(boxes[0].x1, c.outerLeft);
        EXPECT_EQ(boxes[0].x2, c.outerRight);
        EXPECT_EQ(boxes[0].y2, c.outerBottom);
        EXPECT_EQ(boxes[0].drawWidth, 3);
        EXPECT_EQ(boxes[6].x1, c.boxHLeft);
        EXPECT_EQ(boxes[6].x2, c.outerRight);
        const auto lines = m_printer->ops(RecordingPrinter::Kind::Line);
        // 4 heading rules, the medium rule, 14 row rules, 15 + 15 left-column rules and their
        // heading split, and 24 column rules (23 of them in two parts).
        EXPECT_EQ(lines.size(), 4 + 1 + 14 + 15 + 1 + 15 + 1 + 23 * 2);
        bool heading = false;
        bool body = false;
        for (const Op& l : lines) {
            heading = heading || (l.x1 == c.rule3Heading && l.x2 == c.rule3Heading);
            body = body || (l.x1 == c.rule3Body && l.x2 == c.rule3Body);
        }
        EXPECT_TRUE(heading && body) << "the third rule's two parts";
        EXPECT_EQ(m_printer->drawWidth(), 1) << "the frame leaves the width thin";
        EXPECT_TRUE(m_printer->texts().isEmpty());
    }
}

TEST_F(LedgerPrint, HeaderNamesCompanyMonthAndPage)
{
    const struct {
        Paper paper;
        double x, y; // origin
        double yearX, monthX, titleY, pageX;
        int titlePoints;
        int lastPoints;
    } cases[] = {
        {Paper::A4, 1400, 500, 5780, 6556, 240, 14000, 12, 6},
        {Paper::B4, 1500, 500, 7350, 8320, 300, 17500, 14, 7},
    };
    for (const auto& c : cases) {
        m_printer->clear();
        LedgerPrintRun run(c.paper);
        run.start();
        run.print_headings(QStringLiteral("202004"));
        const auto texts = m_printer->texts();
        const Op* year = findText(texts, QStringLiteral("2020年"));
        const Op* month = findText(texts, QStringLiteral("04"));
        const Op* page = findText(texts, QStringLiteral("P.1"));
        ASSERT_TRUE(year && month && page);
        EXPECT_EQ(year->x1, c.x + c.yearX);
        EXPECT_EQ(year->y1, c.y + c.titleY);
        EXPECT_EQ(year->fontSize, c.titlePoints);
        EXPECT_EQ(month->x1, c.x + c.monthX);
        EXPECT_EQ(page->x1, c.x + c.pageX);
        EXPECT_TRUE(findText(texts, QStringLiteral("株式会社 山田商店")));
        EXPECT_TRUE(findText(texts, QStringLiteral("月 分 給 料 台 帳")));
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("出")).size(), 1 + 15) << "the heading's and each slot's";
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("日")).size(), 15);
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("　　　 ｈ")).size(), 15);
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("ｈ")).size(), 15);
        EXPECT_EQ(m_printer->ops(RecordingPrinter::Kind::Circle).size(), 19);
        EXPECT_EQ(run.PageNo, 1);
        EXPECT_EQ(m_printer->fontSize(), c.lastPoints);
        run.print_headings(QStringLiteral("202011"));
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("P.2")).size(), 1);
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("11")).size(), 1);
    }
}

// The day label of a row slot, "出" and "日" with the day count printed between them: "出" at
// the label's place, "日" where it stands in the label "出　 日" unless that would run over the
// rule at -440 (B4 -550), as on A4: there it ends on the rule, in the label's size, still clear
// of the day count's field.
TEST_F(LedgerPrint, DayLabelKeepsItsUnitLeftOfTheRule)
{
    const struct {
        Paper paper;
        double x, y; // origin
        double labelX, labelY, pitch, unitX;
        int points;
    } cases[] = {
        {Paper::A4, 1400, 500, -840, 1336, 560, -560, 6},
        // On B4 "日" fits at its place in the label, 140 twips right of -840.
        {Paper::B4, 1500, 500, -1050, 1670, 700, -700, 7},
    };
    for (const auto& c : cases) {
        m_printer->clear();
        run(c.paper, {statement(QStringLiteral("202006"))});
        QList<Op> marks, units;
        for (const Op& op : m_printer->texts()) {
            if (op.text == QStringLiteral("出") && op.x1 == c.x + c.labelX)
                marks.append(op);
            if (op.text == QStringLiteral("日"))
                units.append(op);
        }
        ASSERT_EQ(marks.size(), 15);
        ASSERT_EQ(units.size(), 15);
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ(marks[i].y1, c.y + c.labelY + c.pitch * i);
            EXPECT_EQ(marks[i].fontSize, c.points);
            EXPECT_EQ(units[i].x1, c.x + c.unitX);
            EXPECT_EQ(units[i].y1, marks[i].y1);
            EXPECT_EQ(units[i].fontSize, c.points);
        }
        EXPECT_TRUE(m_printer->textsEqual(QStringLiteral("出　 日")).isEmpty());
    }
}

// The rows of a page sit 560 twips apart from OriginY + 1576 (B4: 700 from 1970); name, figures
// and labels are placed from the row's base line.
TEST_F(LedgerPrint, RowsOnBothPapers)
{
    LedgerStatement s = statement(QStringLiteral("202006"));
    s.amounts.FOODTEATE = 100000;
    s.amounts.NENTYOMONEY = -5000;
    LedgerStatement hourly = statement(QStringLiteral("202006"), QStringLiteral("1"), 90000, 0, QStringLiteral("パート 花子"));
    hourly.JGIKBN = QStringLiteral("3");
    hourly.BATIME = 96.5;
    LedgerStatement bonus = statement(QStringLiteral("202006"), QStringLiteral("2"), 450000, 20000, QStringLiteral("賞与 一郎"));
    const struct {
        Paper paper;
        double firstBase, pitch, nameX, hX, foodX;
        int points, foodPoints;
    } cases[] = {
        {Paper::A4, 500 + 1576, 560, 1400 - 800, 1400 + 13728, 1400 + 1540, 8, 7},
        {Paper::B4, 500 + 1970, 700, 1500 - 1000, 1500 + 17160, 1500 + 1905, 10, 9},
    };
    for (const auto& c : cases) {
        m_printer->clear();
        run(c.paper, {s, hourly, bonus});
        const auto names = m_printer->textsEqual(QStringLiteral("山田 太郎"));
        ASSERT_EQ(names.size(), 1);
        EXPECT_EQ(names[0].x1, c.nameX);
        EXPECT_EQ(names[0].y1, c.firstBase);
        EXPECT_EQ(names[0].fontSize, c.points);
        // H = 300,000 + 100,000 - 7,000 - 5,000.
        const auto h = m_printer->textsEqual(QStringLiteral("  388,000"));
        ASSERT_EQ(h.size(), 1);
        EXPECT_EQ(h[0].x1, c.hX);
        EXPECT_EQ(h[0].y1, c.firstBase);
        const auto food = m_printer->textsEqual(QStringLiteral("100,000"));
        ASSERT_EQ(food.size(), 1);
        EXPECT_EQ(food[0].x1, c.foodX);
        EXPECT_EQ(food[0].fontSize, c.foodPoints);
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral(" -5,000")).size(), 1) << "G prints with its sign";
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("パート 花子"))[0].y1, c.firstBase + c.pitch);
        // Salary rows show the days and the marker; the hourly kind shows hours worked.
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("給与")).size(), 2);
        // The header's caption and the row's marker (and "出" of the fifteen day labels).
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("欠")).size(), 2);
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("出")).size(), 2 + 15);
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("  96.5")).size(), 1);
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("20")).size(), 2);
        // The bonus row: "賞与", its total under basic pay, no days, marker or hours.
        const auto label = m_printer->textsEqual(QStringLiteral("賞与"));
        ASSERT_EQ(label.size(), 1);
        EXPECT_EQ(label[0].y1, c.firstBase + 2 * c.pitch - (c.paper == Paper::A4 ? 240 : 300));
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("  450,000")).size(), 4) << "basic pay, A, C and E";
    }
}

// Choosing the size on the absolute value: 100,000 and -100,000 both take the smaller font and
// the wider field; the income tax on B4 has fields of its own.
TEST_F(LedgerPrint, SizeRuleAtOneHundredThousand)
{
    const struct {
        const char* name;
        double value;
        Paper paper;
        bool tax;
        FigureField field;
    } cases[] = {
        {"A4Below", 99999, Paper::A4, false, {8, 6, 1552}},
        {"A4From", 100000, Paper::A4, false, {7, 7, 1540}},
        {"A4NegativeFrom", -100000, Paper::A4, false, {7, 7, 1540}},
        {"A4NegativeBelow", -99999, Paper::A4, false, {8, 6, 1552}},
        {"B4Below", 99999, Paper::B4, false, {10, 6, 1940}},
        {"B4From", 100000, Paper::B4, false, {9, 7, 1905}},
        {"B4TaxBelow", 99999, Paper::B4, true, {10, 7, 13380}},
        {"B4TaxFrom", 100000, Paper::B4, true, {9, 8, 13360}},
        {"A4TaxFrom", 100000, Paper::A4, true, {7, 7, 10780}},
    };
    for (const auto& c : cases) {
        const FigureField f = sizedField(c.value, c.tax ? 10792 : 1552, c.paper, c.tax);
        EXPECT_EQ(f.fontSize, c.field.fontSize) << c.name;
        EXPECT_EQ(f.width, c.field.width) << c.name;
        EXPECT_EQ(f.x, c.field.x) << c.name;
    }
}

// No figure is ever cut: an eight-figure amount in a row and a month's D total of more than
// 10,000,000 print whole, in a smaller size of the same font.
TEST_F(LedgerPrint, FiguresWiderThanTheirFieldPrintWhole)
{
    LedgerStatement big = statement(QStringLiteral("202012"), QStringLiteral("1"), 12345678, 0);
    big.amounts.FUKAKYU = 1234567;
    big.amounts.HEALTH = 5500000;
    big.amounts.NENKIN = 5500000;
    big.amounts.SIMIZEI = -250000;
    run(Paper::A4, {big});
    const auto basic = m_printer->textsEqual(QStringLiteral("12,345,678"));
    ASSERT_EQ(basic.size(), 1);
    EXPECT_LT(basic[0].fontSize, 8);
    EXPECT_EQ(basic[0].fontName, kLedgerFont);
    EXPECT_EQ(m_printer->textsEqual(QStringLiteral("1,234,567")).size(), 1) << "FUKAKYU in its width-7 field";
    EXPECT_EQ(m_printer->textsEqual(QStringLiteral("-250,000")).size(), 2) << "SIMIZEI and F keep their sign";
    // D = 11,000,000 in the month line and the grand line.
    const auto d = m_printer->textsEqual(QStringLiteral("11,000,000"));
    ASSERT_EQ(d.size(), 3);
    int inMonthLine = 0;
    for (const Op& op : d) {
        EXPECT_EQ(op.fontName, kLedgerFont);
        // A smaller size keeps the line's baseline, so its top moves down a little.
        inMonthLine += std::abs(op.y1 - (500 + 9760)) < 60 ? 1 : 0;
    }
    EXPECT_EQ(inMonthLine, 1);
}

// The income tax keeps to its column, between the rules at A4 10760 and 11280. On B4 its field
// starts left of the rule, in E's column, where a tax of seven figures in its own size would print
// over the last figures of an E of eight (reading ",234,567"). Such a tax prints whole, smaller,
// between the rules; a tax whose figures already stand right of the rule keeps its size and place.
TEST_F(LedgerPrint, IncomeTaxKeepsToItsColumn)
{
    const struct {
        const char* name;
        Paper paper;
        double tax;
        const char* text;  // as printed
        double x;          // its place where it fits as it stands; 0 where it is fitted
        int points;        // its size where it fits; the size it must come below otherwise
    } cases[] = {
        {"B4Millions", Paper::B4, 1234567, "1,234,567", 0, 9},
        {"B4NegativeSixFigures", Paper::B4, -999999, "-999,999", 0, 9},
        {"B4SixFigures", Paper::B4, 999999, " 999,999", 1500 + 13360, 9},
        {"B4Small", Paper::B4, 7000, "  7,000", 1500 + 13380, 10},
        {"A4Millions", Paper::A4, 1234567, "1,234,567", 0, 7},
        {"A4SixFigures", Paper::A4, 999999, "999,999", 1400 + 10780, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_printer->clear();
        // E = C - D = 12,000,000: a figure wider than its field, printed whole up to E's rule.
        run(c.paper, {statement(QStringLiteral("202012"), QStringLiteral("1"), 12000000, c.tax)});
        const bool b4 = c.paper == Paper::B4;
        const double origin = b4 ? 1500 : 1400;
        const double ruleLeft = origin + (b4 ? 13450 : 10760);
        const double ruleRight = origin + (b4 ? 14100 : 11280);
        const double rowBase = 500 + (b4 ? 1970 : 1576);
        QList<Op> taxes;
        for (const Op& op : m_printer->textsEqual(QString::fromLatin1(c.text))) {
            if (op.x1 > ruleLeft - 200 && op.x1 < ruleRight && std::abs(op.y1 - rowBase) < 100)
                taxes.append(op);
        }
        ASSERT_EQ(taxes.size(), 1);
        const Op& tax = taxes[0];
        RecordingPrinter ruler;
        ruler.setFont(tax.fontName, tax.fontSize);
        const double taxLeft = tax.x1 + ruler.textWidth(QString::fromLatin1(c.text).left(
                                            QString::fromLatin1(c.text).size()
                                            - QString::fromLatin1(c.text).trimmed().size()));
        EXPECT_GE(taxLeft, ruleLeft) << "the tax starts right of its column's rule";
        EXPECT_LE(tax.x1 + ruler.textWidth(tax.text), ruleRight);
        if (c.x != 0) {
            EXPECT_EQ(tax.x1, c.x);
            EXPECT_EQ(tax.fontSize, c.points);
        } else {
            EXPECT_LT(tax.fontSize, c.points);
        }
        // E ends at its rule, so the two never meet.
        bool sawE = false;
        for (const Op& e : m_printer->textsEqual(QStringLiteral("12,000,000"))) {
            if (e.x1 < ruleLeft && e.x1 > ruleLeft - (b4 ? 1250 : 1000) && std::abs(e.y1 - rowBase) < 100) {
                ruler.setFont(e.fontName, e.fontSize);
                EXPECT_LE(e.x1 + ruler.textWidth(e.text), ruleLeft);
                sawE = true;
            }
        }
        EXPECT_TRUE(sawE);
    }
}

// A year of a large company: the grand total passes 2^31 yen and prints whole.
TEST_F(LedgerPrint, GrandTotalsBeyond32Bits)
{
    run(Paper::A4, {statement(QStringLiteral("202011"), QStringLiteral("1"), 1500000000, 0),
                    statement(QStringLiteral("202012"), QStringLiteral("1"), 1500000000, 0)});
    EXPECT_EQ(m_printer->textsEqual(QStringLiteral("3,000,000,000")).size(), 4) << "A, C, E and H";
}

TEST_F(LedgerPrint, FifteenRowsFillAPageAndASixteenthOpensTheNext)
{
    run(Paper::A4, repeat(statement(QStringLiteral("202006")), 15));
    EXPECT_EQ(pageCount(*m_printer), 1);
    EXPECT_EQ(totalsAt(1, 9760), (QStringList{"4,500,000", "4,500,000", "", "4,500,000", "105,000", "4,395,000"}));
    EXPECT_EQ(totalsAt(1, 10080), totalsAt(1, 9760)) << "one month: the grand line repeats it";
    EXPECT_EQ(m_printer->textsEqual(QStringLiteral("山田 太郎")).last().y1, 500 + 9416);

    m_printer->clear();
    run(Paper::A4, repeat(statement(QStringLiteral("202006")), 16));
    EXPECT_EQ(pageCount(*m_printer), 2);
    EXPECT_TRUE(totalsAt(1, 9760).isEmpty()) << "a full page closes no month";
    EXPECT_EQ(totalsAt(2, 9760).first(), QStringLiteral("4,800,000"));
    EXPECT_EQ(m_printer->textsEqual(QStringLiteral("P.2")).size(), 1);
    EXPECT_EQ(m_printer->textsEqual(QStringLiteral("山田 太郎")).last().y1, 500 + 1576);
}

TEST_F(LedgerPrint, NewMonthOpensAPageAfterTheMonthsTotals)
{
    QList<LedgerStatement> rows = repeat(statement(QStringLiteral("202001"), QStringLiteral("1"), 100000), 2);
    rows += statement(QStringLiteral("202002"), QStringLiteral("1"), 200000);
    rows += statement(QStringLiteral("202003"), QStringLiteral("1"), 300000);
    run(Paper::B4, rows);
    EXPECT_EQ(pageCount(*m_printer), 3);
    EXPECT_EQ(totalsAt(1, 9760).first(), QStringLiteral("200,000"));
    EXPECT_EQ(totalsAt(2, 9760).first(), QStringLiteral("200,000"));
    EXPECT_EQ(totalsAt(3, 9760).first(), QStringLiteral("300,000"));
    EXPECT_TRUE(totalsAt(1, 10080).isEmpty());
    EXPECT_EQ(totalsAt(3, 10080).first(), QStringLiteral("700,000"));
    // Each page names its month; the pages are numbered through the run.
    EXPECT_EQ(textsAtY(*m_printer, 2, 500 + 300), (QStringList{"株式会社 山田商店", "2020年", "02", "月 分 給 料 台 帳"}));
    EXPECT_EQ(m_printer->textsEqual(QStringLiteral("P.3")).size(), 1);
    // The grand boxes: thick, under the frame's total boxes, only on the last page.
    int grandBoxes = 0;
    for (const Op& box : m_printer->ops(RecordingPrinter::Kind::Box))
        grandBoxes += box.y1 == 500 + 12500 && box.y2 == 500 + 12900 ? 1 : 0;
    EXPECT_EQ(grandBoxes, 6);
}

// The month alone is the group key: a bonus that follows the salaries of its month joins their
// group; a bonus whose month differs from the last salary month opens a group of its own.
TEST_F(LedgerPrint, GroupsFollowThePayMonthAlone)
{
    QList<LedgerStatement> rows = repeat(statement(QStringLiteral("202006"), QStringLiteral("1"), 100000, 0), 2);
    rows += statement(QStringLiteral("202006"), QStringLiteral("2"), 500000, 0);
    run(Paper::A4, rows);
    EXPECT_EQ(pageCount(*m_printer), 1);
    EXPECT_EQ(totalsAt(1, 9760).first(), QStringLiteral("700,000"));

    m_printer->clear();
    rows.clear();
    for (int m = 6; m <= 12; ++m)
        rows += statement(QStringLiteral("2020%1").arg(m, 2, 10, QLatin1Char('0')), QStringLiteral("1"), 100000, 0);
    rows += statement(QStringLiteral("202007"), QStringLiteral("2"), 500000, 0);
    run(Paper::A4, rows);
    EXPECT_EQ(pageCount(*m_printer), 8);
    EXPECT_EQ(totalsAt(2, 9760).first(), QStringLiteral("100,000")) << "the salary group of July";
    EXPECT_EQ(totalsAt(8, 9760).first(), QStringLiteral("500,000")) << "the bonus group of July";
    EXPECT_EQ(textsAtY(*m_printer, 8, 500 + 240).at(2), QStringLiteral("07"));
    EXPECT_EQ(totalsAt(8, 10080).first(), QStringLiteral("1,200,000"));
}

// A name or an allowance name too long for its column prints whole, smaller, from its own place
// and on its own baseline, ending at the column's rule; one that fits keeps its size and place.
TEST_F(LedgerPrint, LongNamesPrintWholeInsideTheirColumns)
{
    const struct {
        const char* name;
        Paper paper;
        const char* text;
        bool allowance;  // an other allowance's name (in column 1), else the employee's name
        bool fits;
    } cases[] = {
        {"A4LongName", Paper::A4, "長谷川左衛門次郎兵衛", false, false},
        {"A4NameUpToTheRule", Paper::A4, "パート 花子", false, true},
        {"B4LongName", Paper::B4, "長谷川左衛門次郎兵衛", false, false},
        {"A4LongAllowance", Paper::A4, "一級建築士資格手当", true, false},
        {"A4ShortAllowance", Paper::A4, "通信手当", true, true},
        {"B4LongAllowance", Paper::B4, "一級建築士資格手当", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_printer->clear();
        const QString text = QString::fromUtf8(c.text);
        LedgerStatement s = statement(QStringLiteral("202012"), QStringLiteral("1"), 450000);
        if (c.allowance)
            s.STEATENM[0] = text;
        else
            s.JGINAME = text;
        s.STEATENM[1] = QStringLiteral("通勤補助");
        run(c.paper, {s});
        const bool b4 = c.paper == Paper::B4;
        const double origin = b4 ? 1500 : 1400;
        const double base = 500 + (b4 ? 1970 : 1576) + (c.allowance ? (b4 ? -240 : -192) : 0);
        const double left = origin + (c.allowance ? (b4 ? 4640 : 3712) : (b4 ? -1000 : -800));
        const double rule = origin + (c.allowance ? (b4 ? 5250 : 4200) : (b4 ? 100 : 80));
        const int points = c.allowance ? (b4 ? 6 : 5) : (b4 ? 10 : 8);
        const auto printed = m_printer->textsEqual(text);
        ASSERT_EQ(printed.size(), 1);
        const Op& op = printed[0];
        RecordingPrinter ruler;
        ruler.setFont(op.fontName, op.fontSize);
        EXPECT_EQ(op.x1, left);
        EXPECT_LE(op.x1 + ruler.textWidth(text), rule);
        if (c.fits) {
            EXPECT_EQ(op.fontSize, points);
            EXPECT_EQ(op.y1, base);
        } else {
            EXPECT_LT(op.fontSize, points);
            ruler.setFont(op.fontName, points);
            const double baseline = base + ruler.textAscent();
            ruler.setFont(op.fontName, op.fontSize);
            EXPECT_NEAR(op.y1 + ruler.textAscent(), baseline, 1) << "on the line's baseline";
        }
        // The basic pay beside the name and the next column's name keep their size and place.
        const auto basic = m_printer->textsEqual(QStringLiteral("  450,000"));
        ASSERT_FALSE(basic.isEmpty());
        EXPECT_EQ(basic[0].x1, origin + (b4 ? 180 : 144));
        EXPECT_EQ(basic[0].fontSize, b4 ? 10 : 8);
        const auto next = m_printer->textsEqual(QStringLiteral("通勤補助"));
        ASSERT_EQ(next.size(), 1);
        EXPECT_EQ(next[0].x1, origin + (b4 ? 5290 : 4232));
        EXPECT_EQ(next[0].fontSize, b4 ? 6 : 5);
    }
}

// Two labels of the left column leave blanks for what is printed into them: the hours before "ｈ",
// the heading's "出" and "欠" before "勤時間数". The block check takes a text as one block, blanks
// included, so it would count those as overprints; their visible characters are checked by their
// ink instead. The full-width "ｈ" at the form's place ends its advance 14 twips past the rule at
// 80 (A4), but the letter stands clear of it. The day label's "出" and "日" are checked both ways:
// as blocks, and by their ink against every rule and the figures printed between them.
testing_support::OverprintOptions ledgerOverprintOptions()
{
    const auto labelWithBlanks = [](const Op& op) {
        return op.text == QStringLiteral("　　　 ｈ") || op.text == QStringLiteral("　勤時間数");
    };
    testing_support::OverprintOptions options;
    options.skip = labelWithBlanks;
    options.byInk = [labelWithBlanks](const Op& op) {
        return labelWithBlanks(op) || op.text == QStringLiteral("出") || op.text == QStringLiteral("日");
    };
    return options;
}

// Every text of the ledger stays inside its cell at the longest value its field takes: the
// company name of 60 characters, names of 20, allowance names of 12, figures as wide as the
// entry ranges and the 32-bit figures allow, on a full page, a continued page and both totals
// lines. A text that fits keeps its size and place (the other tests); a longer one prints whole
// in a smaller size.
TEST_F(LedgerPrint, LongestValuesStayInsideTheirCells)
{
    common::shared().CompanyName = longestCompanyName();
    QList<LedgerStatement> rows;
    for (int i = 0; i < 15; ++i)
        rows += i % 2 == 0 ? widestStatement(QStringLiteral("202012")) : widestSmallStatement(QStringLiteral("202012"));
    rows += widestBonusStatement(QStringLiteral("202012"));
    for (const Paper paper : {Paper::A4, Paper::B4}) {
        SCOPED_TRACE(paper == Paper::A4 ? "A4" : "B4");
        runOnItsPaper(paper, rows);
        ASSERT_EQ(pageCount(*m_printer), 2);
        const QStringList found = testing_support::overprints(*m_printer, ledgerOverprintOptions());
        EXPECT_TRUE(found.isEmpty()) << found.size() << " overprints:\n" << found.join(u'\n').toStdString();
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("　　　 ｈ")).size(), 2 * 15);
        // Nothing is cut: every name and figure prints whole.
        EXPECT_EQ(m_printer->textsEqual(longestName()).size(), 16);
        EXPECT_EQ(m_printer->textsEqual(longestItemName()).size(), 15 * 3);
        EXPECT_EQ(m_printer->textsEqual(longestCompanyName()).size(), 2);
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("-2,103,999,972")).size(), 8) << "H of the widest rows";
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("2,011,999,995")).size(), 1) << "H of the bonus row";
    }
}

// Stored texts far longer than any the masters take (written outside the program, up to 100,000
// characters) fit their cells at no size: each prints at size 1 cut to its cell with "…", and no
// text crosses a rule or another text. On real PDFs each cut text, its "…" included, ends at least
// 0.4 pt short of the ink of the rule to its right, as on the slips: a cut fills its field to
// within a character, and a field that ends on the rule put the mark's last dot on it.
TEST_F(LedgerPrint, TextsFarLongerThanTheirFieldsAreCutInsideTheirCells)
{
    const QString huge = fullWidth(QStringLiteral("長谷川左衛門次郎兵衛"), 100000);
    common::shared().CompanyName = huge;
    QList<LedgerStatement> rows;
    for (int i = 0; i < 3; ++i) {
        LedgerStatement s = widestStatement(QStringLiteral("202012"));
        s.JGINAME = huge;
        for (QString& name : s.STEATENM)
            name = huge;
        rows += s;
    }
    const Paper papers[] = {Paper::A4, Paper::B4};
    QList<QList<testing_support::VerticalRule>> rules;
    for (const Paper paper : papers) {
        SCOPED_TRACE(paper == Paper::A4 ? "A4" : "B4");
        runOnItsPaper(paper, rows);
        const QStringList found = testing_support::overprints(*m_printer, ledgerOverprintOptions());
        EXPECT_TRUE(found.isEmpty()) << found.size() << " overprints:\n" << found.join(u'\n').toStdString();
        int cut = 0;
        for (const Op& op : m_printer->texts()) {
            if (op.text.endsWith(QStringLiteral("…")) && huge.startsWith(op.text.chopped(1))) {
                ++cut;
                EXPECT_EQ(op.fontSize, 1);
                EXPECT_GT(op.text.size(), 10);
            }
        }
        // The company name, and per employee the name and the three other allowances' names.
        EXPECT_EQ(cut, 1 + 3 * 4);
        EXPECT_TRUE(m_printer->textsEqual(huge).isEmpty());
        rules.append(testing_support::verticalRules(*m_printer));
    }
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The PDF printer takes the recording printer's place from here on.
    testing_support::PdfPrinterScope pdf;
    for (const Paper paper : papers) {
        common::SetupPrinterPage(kLedgerFont, 8, paper == Paper::A4 ? platform::paper::A4 : platform::paper::B4,
                                 platform::orientation::Landscape, 0, 0);
        run(paper, rows);
    }
    ASSERT_EQ(pdf.files.size(), 2);
    for (qsizetype i = 0; i < pdf.files.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "A4 PDF" : "B4 PDF");
        const auto cuts = testing_support::cutWordClearances(testing_support::pdfWords(pdf.files[i]), rules[i]);
        // Per employee the name and the three other allowances' names; the company's name has no
        // rule to its right.
        EXPECT_EQ(cuts.size(), 3 * 4);
        for (const testing_support::CutWordClearance& c : cuts)
            EXPECT_GE(c.clearance, testing_support::kLeastRoomBeforeRule)
                << "「" << c.word.text.left(10).toStdString() << "」 ends " << c.clearance / 20 << " pt before its rule";
    }
}
