// The printed individual wage ledger on the recording printer: the frame, the captions and the
// employee's header, the rows in their months and bonus rows, the totals, the pages of a run.
#include "ledger_individual/YearLedgerPrint.h"
#include "ledger_monthly/LedgerScene.h"

#include "common/RuntimeError.h"
#include "common/SharedState.h"
#include "platform/Printers.h"
#include "platform/RecordingPrinter.h"
#include "platform/TextCharacters.h"
#include "support/PdfTextChecks.h"
#include "support/PrintCellChecks.h"
#include "support/PrintedCharacters.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QHash>
#include <QLocale>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace ledger_individual;
using ledger_monthly::LedgerStatement;
using ledger_monthly::StatementList;
using platform::RecordingPrinter;
using Op = RecordingPrinter::Op;

namespace {

// Employees and their statements in memory.
class MemoryLedger : public LedgerSource {
public:
    QHash<QString, EmployeeParticulars> people;
    QHash<QString, QList<LedgerStatement>> rows; // by code + kind

    bool particulars(const QString& code, std::optional<EmployeeParticulars>& out, common::PrintFailure&) override
    {
        if (people.contains(code))
            out = people.value(code);
        return true;
    }
    std::unique_ptr<StatementCursor> statements(const QString& code, const QString& kind, common::PrintFailure&) override
    {
        return std::make_unique<StatementList>(rows.value(code + kind));
    }

    void add(const QString& code, const QString& month, const QString& kind, double basicPay,
             double nentyo = 0)
    {
        LedgerStatement s;
        s.SIKYUBI = month;
        s.SIKYUKBN = kind;
        s.JGIKBN = QStringLiteral("1");
        s.SYUKINNUM = kind == QLatin1String("1") ? 20 : 0;
        s.amounts.KIHONKYU = basicPay;
        s.amounts.NENTYOMONEY = nentyo;
        rows[code + kind].append(s);
    }
};

class YearLedgerPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        common::shared().CompanyName = QStringLiteral("株式会社 山田商店");
        m_source.people.insert(QStringLiteral("00001"),
                               {QStringLiteral("山田 太郎"), QStringLiteral("20150401"), QStringLiteral("1"),
                                QStringLiteral("東京都千代田区"), QStringLiteral("1-2-3"), QStringLiteral("男")});
        m_source.people.insert(QStringLiteral("00002"), {QStringLiteral("鈴木 花子"), QString(), QStringLiteral("2"),
                                                         QString(), QString(), QStringLiteral("女")});
    }

    YearLedgerRun& run(Paper paper, const QStringList& codes)
    {
        m_run = std::make_unique<YearLedgerRun>(paper, QStringLiteral("2020"), m_source);
        m_run->start();
        m_run->print_employees(codes);
        platform::currentPrinter().endDoc();
        return *m_run;
    }

    QList<Op> onPage(int page, RecordingPrinter::Kind kind = RecordingPrinter::Kind::Text) const
    {
        QList<Op> out;
        for (const Op& op : m_printer->ops(kind))
            if (op.page == page)
                out.append(op);
        return out;
    }

    // The texts of a page at y, trimmed, in printing order.
    QStringList textsAt(int page, double y) const
    {
        QStringList out;
        for (const Op& op : onPage(page))
            if (op.y1 == y)
                out.append(op.text.trimmed());
        return out;
    }

    // Points into the printer's own record (texts() returns a copy, which dies with the loop).
    const Op* text(int page, const QString& t) const
    {
        for (const Op& op : m_printer->ops())
            if (op.kind == RecordingPrinter::Kind::Text && op.page == page && op.text.trimmed() == t)
                return &op;
        return nullptr;
    }

    MemoryLedger m_source;
    platform::RecordingPrinterScope m_scope;
    RecordingPrinter* m_printer = &m_scope.printer();
    std::unique_ptr<YearLedgerRun> m_run;
};

} // namespace

TEST_F(YearLedgerPrint, FrameOf132StrokesOnBothPapers)
{
    const struct {
        Paper paper;
        double x, y, right;
        double yearTop;   // the year totals row's top
        double rule13;    // x of the first group rule right of A
    } cases[] = {
        {Paper::A4, 540, 1500, 15875, 1500 + 8720, 540 + 7240},
        // B4: 1.25 times A4, but the right end, the boxes' height and the year row's top.
        {Paper::B4, 400, 1700, 19600, 1700 + 10780, 400 + 9050},
    };
    for (const auto& c : cases) {
        m_printer->clear();
        m_printer->setDrawWidth(7);
        YearLedgerRun r(c.paper, QStringLiteral("2020"), m_source);
        r.start();
        r.print_frame();
        const auto boxes = m_printer->ops(RecordingPrinter::Kind::Box);
        const auto lines = m_printer->ops(RecordingPrinter::Kind::Line);
        EXPECT_EQ(boxes.size() + lines.size(), 132);
        ASSERT_EQ(boxes.size(), 20);
        EXPECT_EQ(boxes[0].x1, c.x);
        EXPECT_EQ(boxes[0].y1, c.y);
        EXPECT_EQ(boxes[0].x2, c.right);
        EXPECT_EQ(boxes[0].drawWidth, 3);
        // Box 1 on the year row, and box 6 ending at the right end on every row.
        EXPECT_EQ(boxes[4].y1, c.yearTop);
        EXPECT_EQ(boxes[4].y2, c.yearTop + 400);
        EXPECT_EQ(boxes[19].x2, c.right);
        // Only rule 1 crosses the formula band; a group rule starts under the header band.
        int crossing = 0;
        bool groupFromHeader = false;
        const double formulaMid = c.y + (c.paper == Paper::B4 ? 1450 : 1160);
        for (const Op& l : lines) {
            EXPECT_EQ(l.drawWidth, l.y1 == c.y + (c.paper == Paper::B4 ? 700 : 560) && l.y2 == l.y1 ? 3 : 1);
            if (l.x1 == l.x2 && l.y1 < formulaMid && l.y2 > formulaMid)
                ++crossing;
            groupFromHeader = groupFromHeader || (l.x1 == c.rule13 && l.y1 == c.y + (c.paper == Paper::B4 ? 700 : 560));
        }
        EXPECT_EQ(crossing, 1);
        EXPECT_TRUE(groupFromHeader);
        EXPECT_EQ(m_printer->drawWidth(), 1);
        EXPECT_EQ(m_printer->drawStyle(), platform::DrawStyle::Solid);

        // The origin moves every stroke but the right ends.
        m_printer->clear();
        r.OriginX = 1000;
        r.print_frame();
        EXPECT_EQ(m_printer->ops(RecordingPrinter::Kind::Box).first().x1, 1000);
        EXPECT_EQ(m_printer->ops(RecordingPrinter::Kind::Box).first().x2, c.right);
    }
}

TEST_F(YearLedgerPrint, CaptionsAndTheEmployeeHeader)
{
    const struct {
        Paper paper;
        double x, y;
        double pageX, pageY;
        int pagePoints;
        double month10X;
        double codeX, codeY;
        int codePoints;
        double titleX;
        int titlePoints;
    } cases[] = {
        {Paper::A4, 540, 1500, 14800, -364, 8, -32, 14400, 208, 10, 5816, 6},
        {Paper::B4, 400, 1700, 18500, -480, 10, -40, 18000, 260, 12, 7270, 8},
    };
    for (const auto& c : cases) {
        m_printer->clear();
        run(c.paper, {QStringLiteral("00001")});
        const Op* page = text(1, QStringLiteral("P.1"));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->x1, c.x + c.pageX);
        EXPECT_EQ(page->y1, c.y + c.pageY);
        EXPECT_EQ(page->fontSize, c.pagePoints);
        EXPECT_EQ(page->fontName, QStringLiteral("ＭＳ 明朝"));
        ASSERT_TRUE(text(1, QStringLiteral("株式会社 山田商店")));
        ASSERT_TRUE(text(1, QStringLiteral("2020")));
        ASSERT_TRUE(text(1, QStringLiteral("源 泉 徴 収 簿")));
        const Op* october = text(1, QStringLiteral("10"));
        ASSERT_TRUE(october);
        EXPECT_EQ(october->text, QStringLiteral(" 10"));
        EXPECT_EQ(october->x1, c.x + c.month10X);
        EXPECT_EQ(onPage(1, RecordingPrinter::Kind::Circle).size(), 19);
        // The particulars: joining date as stored, the job title of kind 1, the code.
        const Op* code = text(1, QStringLiteral("00001"));
        ASSERT_TRUE(code);
        EXPECT_EQ(code->x1, c.x + c.codeX);
        EXPECT_EQ(code->y1, c.y + c.codeY);
        EXPECT_EQ(code->fontSize, c.codePoints);
        ASSERT_TRUE(text(1, QStringLiteral("04")));
        ASSERT_TRUE(text(1, QStringLiteral("01")));
        const Op* title = text(1, QStringLiteral("正社員"));
        ASSERT_TRUE(title);
        EXPECT_EQ(title->x1, c.x + c.titleX);
        EXPECT_EQ(title->fontSize, c.titlePoints);
        ASSERT_TRUE(text(1, QStringLiteral("東京都千代田区")));
        ASSERT_TRUE(text(1, QStringLiteral("山田 太郎")));
    }
    // No birth date, age or insurance number is ever printed: the cells keep their captions.
    EXPECT_FALSE(text(1, QStringLiteral("歳")));
}

// A stored date of joining is cut into its year, month and day by whole characters: a character
// beyond the basic plane (a surrogate pair) at any place of the date, on either side of a cut,
// prints whole in its part and never as two halves.
TEST_F(YearLedgerPrint, DateOfJoiningIsCutInWholeCharacters)
{
    const QString pair = QStringLiteral("𠮷");
    QStringList dates;
    for (qsizetype at = 0; at < 8; ++at) {
        QStringList chars = platform::splitCharacters(QStringLiteral("20150401"));
        chars[at] = pair;
        dates << chars.join(QString());
    }
    dates << pair.repeated(8) << pair.repeated(3) << pair.repeated(5) << pair.repeated(7);
    for (const QString& date : dates) {
        m_source.people[QStringLiteral("00001")].NYUSYABI = date;
        for (const Paper paper : {Paper::A4, Paper::B4}) {
            SCOPED_TRACE((date + (paper == Paper::A4 ? QStringLiteral(" A4") : QStringLiteral(" B4"))).toStdString());
            m_printer->clear();
            run(paper, {QStringLiteral("00001")});
            const QStringList halves = testing_support::textsWithHalfCharacters(*m_printer);
            EXPECT_TRUE(halves.isEmpty()) << halves.join(u' ').toStdString();
            const QString year = platform::firstCharacters(date, 4);
            const QString month = platform::middleCharacters(date, 4, 2);
            const QString day = platform::middleCharacters(date, 6, 2);
            EXPECT_EQ(year + month + day, date);
            for (const QString& part : {year, month, day}) {
                if (!part.isEmpty()) {
                    EXPECT_TRUE(text(1, part)) << part.toStdString();
                }
            }
        }
    }
}

// The day label of a month row, "出" and "日" with the day count printed between them: "出" at
// the label's place, "日" where it stands in the label "出　   日" unless that would run over the
// rule at 760 (B4 950), as on A4: there it ends on the rule, in the label's size, still clear of
// the day count's field.
TEST_F(YearLedgerPrint, DayLabelKeepsItsUnitLeftOfTheRule)
{
    const struct {
        Paper paper;
        double x, y; // origin
        double labelX, labelY, pitch, unitX;
        int points;
    } cases[] = {
        {Paper::A4, 540, 1500, 241, 1280 + 64, 400, 640, 6},
        // On B4 "日" fits at its place in the label, 490 twips right of 320.
        {Paper::B4, 400, 1700, 320, 1600 + 80, 500, 810, 7},
    };
    for (const auto& c : cases) {
        m_printer->clear();
        run(c.paper, {QStringLiteral("00001")});
        for (int k = 0; k < 12; ++k) {
            SCOPED_TRACE(k + 1);
            const double y = c.y + c.labelY + c.pitch * k;
            QList<Op> marks, units;
            for (const Op& op : onPage(1)) {
                if (op.y1 == y && op.text == QStringLiteral("出"))
                    marks.append(op);
                if (op.y1 == y && op.text == QStringLiteral("日"))
                    units.append(op);
            }
            ASSERT_EQ(marks.size(), 1);
            ASSERT_EQ(units.size(), 1);
            EXPECT_EQ(marks[0].x1, c.x + c.labelX);
            EXPECT_EQ(marks[0].fontSize, c.points);
            EXPECT_EQ(units[0].x1, c.x + c.unitX);
            EXPECT_EQ(units[0].fontSize, c.points);
        }
        EXPECT_TRUE(m_printer->textsEqual(QStringLiteral("出　   日")).isEmpty());
    }
}

// Salary statements land in their month's row whatever their order; a bonus row carries its
// month; the totals rows sum A, C, D, E, F and H.
TEST_F(YearLedgerPrint, RowsInTheirMonthsAndTheTotals)
{
    m_source.add(QStringLiteral("00001"), QStringLiteral("202003"), QStringLiteral("1"), 300000);
    m_source.add(QStringLiteral("00001"), QStringLiteral("202001"), QStringLiteral("1"), 280000);
    m_source.add(QStringLiteral("00001"), QStringLiteral("202012"), QStringLiteral("1"), 300000, -12000);
    m_source.add(QStringLiteral("00001"), QStringLiteral("202006"), QStringLiteral("2"), 500000);
    const YearLedgerRun& r = run(Paper::A4, {QStringLiteral("00001")});
    const double x = r.OriginX + 800;
    const double y = r.OriginY + 1416;
    // March: basic pay on the upper line of the third month row; A on the middle line.
    const QStringList march = textsAt(1, y + 2 * 400 - 96);
    ASSERT_FALSE(march.isEmpty());
    EXPECT_EQ(march.first(), QStringLiteral("300,000"));
    const Op* basic = text(1, QStringLiteral("280,000"));
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->x1, x + 32);
    EXPECT_EQ(basic->y1, y - 96);
    // December: the year-end collection keeps its minus and lowers H.
    const QStringList december = textsAt(1, y + 11 * 400);
    EXPECT_TRUE(december.contains(QStringLiteral("-12,000")));
    EXPECT_TRUE(december.contains(QStringLiteral("288,000")));
    // The bonus in the first bonus row, labelled with its month.
    const double bonusY = r.OriginY + 6826;
    EXPECT_EQ(textsAt(1, bonusY).first(), QStringLiteral("06月"));
    // Totals: salary A 880,000 and H 868,000; bonus 500,000; year 1,380,000 and 1,368,000.
    const QStringList salary = textsAt(1, r.OriginY + 6210);
    ASSERT_EQ(salary.size(), 6);
    EXPECT_EQ(salary.at(0), QStringLiteral("880,000"));
    EXPECT_EQ(salary.at(5), QStringLiteral("868,000"));
    EXPECT_EQ(textsAt(1, r.OriginY + 8370).at(0), QStringLiteral("500,000"));
    const QStringList year = textsAt(1, r.OriginY + 8870);
    EXPECT_EQ(year.at(0), QStringLiteral("1,380,000"));
    EXPECT_EQ(year.at(2), QString()) << "no social insurance: blanks";
    EXPECT_EQ(year.at(5), QStringLiteral("1,368,000"));
    const Op* yearA = text(1, QStringLiteral("1,380,000"));
    ASSERT_TRUE(yearA);
    EXPECT_EQ(yearA->x1, r.OriginX + 6256);
}

// Four bonus rows fit the page. A fifth and a sixth continue on a further page of the same
// employee with frame, captions and header; the bonus and year totals stand on the last page,
// the salary totals on the first; "P." counts the pages.
TEST_F(YearLedgerPrint, BonusRowsBeyondFourContinueOnAFurtherPage)
{
    const struct {
        int bonuses;
        int pages;
    } cases[] = {{4, 1}, {5, 2}, {6, 2}};
    for (const auto& c : cases) {
        m_printer->clear();
        m_source.rows.clear();
        m_source.add(QStringLiteral("00001"), QStringLiteral("202001"), QStringLiteral("1"), 200000);
        for (int i = 0; i < c.bonuses; ++i)
            m_source.add(QStringLiteral("00001"), QStringLiteral("2020%1").arg(i + 1, 2, 10, QLatin1Char('0')),
                         QStringLiteral("2"), 100000 * (i + 1));
        m_source.add(QStringLiteral("00002"), QStringLiteral("202001"), QStringLiteral("1"), 150000);
        const YearLedgerRun& r = run(Paper::B4, {QStringLiteral("00001"), QStringLiteral("00002")});
        SCOPED_TRACE(c.bonuses);
        EXPECT_EQ(m_printer->pages().size(), c.pages + 1);
        EXPECT_EQ(m_printer->finishedDocuments(), 1);
        EXPECT_EQ(r.PageNo, c.pages + 1);
        for (int p = 1; p <= c.pages + 1; ++p)
            EXPECT_TRUE(text(p, QStringLiteral("P.%1").arg(p))) << p;
        // Each page of the first employee carries the frame and the header.
        for (int p = 1; p <= c.pages; ++p) {
            EXPECT_EQ(onPage(p, RecordingPrinter::Kind::Box).size(), 20);
            EXPECT_TRUE(text(p, QStringLiteral("山田 太郎")));
        }
        const double bonusY = r.OriginY + 8470;
        const double pitch = 500;
        // Nothing stands below the fourth bonus row but the totals.
        for (const Op& op : m_printer->texts())
            EXPECT_FALSE(op.y1 > bonusY + 3 * pitch + 150 && op.y1 < r.OriginY + 10400) << op.text.toStdString();
        if (c.bonuses > 4) {
            EXPECT_EQ(textsAt(2, bonusY).first(), QStringLiteral("05月"));
        }
        if (c.bonuses > 5) {
            EXPECT_EQ(textsAt(2, bonusY + pitch).first(), QStringLiteral("06月"));
        }
        // Salary totals on the first page only; bonus and year totals on the employee's last.
        EXPECT_EQ(textsAt(1, r.OriginY + 7700).first(), QStringLiteral("200,000"));
        const int total = c.bonuses * (c.bonuses + 1) / 2 * 100000;
        const QString bonusTotal = QLocale(QLocale::English).toString(total);
        EXPECT_EQ(textsAt(c.pages, r.OriginY + 10400).first(), bonusTotal);
        EXPECT_EQ(textsAt(c.pages, r.OriginY + 10880).first(), QLocale(QLocale::English).toString(total + 200000));
        if (c.pages > 1) {
            EXPECT_TRUE(textsAt(1, r.OriginY + 10400).isEmpty());
            EXPECT_TRUE(textsAt(2, r.OriginY + 7700).isEmpty());
        }
        // The next employee starts a page of its own.
        EXPECT_TRUE(text(c.pages + 1, QStringLiteral("鈴木 花子")));
        EXPECT_EQ(textsAt(c.pages + 1, r.OriginY + 10880).first(), QStringLiteral("150,000"));
    }
}

// The size rule looks at the absolute amount: up to 99,999 the regular size and six places, from
// 100,000 one point smaller, seven places, further left; a figure wider than its field prints
// whole in a smaller size and keeps its minus.
TEST_F(YearLedgerPrint, SizeRuleEdgesAndNegativeAmounts)
{
    const struct {
        Paper paper;
        double health;
        QString shown;
        int points;      // 0: smaller than the rule's size
        int offset;      // from the column's cursor
    } cases[] = {
        {Paper::A4, 99999, QStringLiteral("99,999"), 8, -8},
        {Paper::A4, 100000, QStringLiteral("100,000"), 7, -20},
        {Paper::B4, 99999, QStringLiteral("99,999"), 10, -10},
        {Paper::B4, 100000, QStringLiteral("100,000"), 9, -45},
        {Paper::A4, -5000, QStringLiteral("-5,000"), 8, -8},
        {Paper::A4, -150000, QStringLiteral("-150,000"), 0, -20},
    };
    for (const auto& c : cases) {
        m_printer->clear();
        m_source.rows.clear();
        LedgerStatement s;
        s.SIKYUBI = QStringLiteral("202002");
        s.SIKYUKBN = QStringLiteral("1");
        s.JGIKBN = QStringLiteral("1");
        s.amounts.KIHONKYU = 1000000;
        s.amounts.HEALTH = c.health;
        m_source.rows[QStringLiteral("000011")].append(s);
        const YearLedgerRun& r = run(c.paper, {QStringLiteral("00001")});
        const bool b4 = c.paper == Paper::B4;
        const double column = r.OriginX + (b4 ? 1000 + 9750 : 800 + 7800);
        const Op* health = text(1, c.shown);
        ASSERT_TRUE(health) << c.shown.toStdString();
        if (c.points) {
            EXPECT_EQ(health->fontSize, c.points) << c.shown.toStdString();
            EXPECT_EQ(health->x1, column + c.offset) << c.shown.toStdString();
        } else {
            EXPECT_LT(health->fontSize, 7) << "printed whole in a smaller size";
            EXPECT_GE(health->x1, column + c.offset);
        }
    }
}

// A figure beyond its range fails that employee's body: reported once under the body, the page
// as far as it was printed stays, and the run goes on with the next employee.
TEST_F(YearLedgerPrint, FailureInOneEmployeesRowsIsReportedAndTheRunGoesOn)
{
    testing_support::TestDatabase db; // the log the report writes to
    m_source.add(QStringLiteral("00001"), QStringLiteral("202001"), QStringLiteral("1"), 200000);
    m_source.add(QStringLiteral("00001"), QStringLiteral("202002"), QStringLiteral("1"), 2147483647);
    m_source.rows[QStringLiteral("000011")].last().amounts.YHOSYU = 1;
    m_source.add(QStringLiteral("00002"), QStringLiteral("202001"), QStringLiteral("1"), 150000);
    testing_support::ScriptedMessages boxes;
    boxes.expect(QStringLiteral("エラーが発生しました。ログファイルを確認してください。"));
    run(Paper::A4, {QStringLiteral("00001"), QStringLiteral("00002")});
    EXPECT_TRUE(boxes.allShown());
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(text(1, QStringLiteral("200,000")));
    EXPECT_TRUE(text(2, QStringLiteral("150,000")));
    EXPECT_EQ(m_printer->finishedDocuments(), 1);
}

// A failure outside an employee's body (here a frame beyond the page's 16-bit positions) is not
// one employee's: it goes to the run's caller, which drops the document.
TEST_F(YearLedgerPrint, FailureOfTheFrameGoesToTheRunsCaller)
{
    YearLedgerRun r(Paper::A4, QStringLiteral("2020"), m_source);
    r.start();
    r.OriginX = 32000;
    EXPECT_THROW(r.print_employees({QStringLiteral("00001")}), common::RuntimeError);
}

// These texts of the form are checked by the ink of their visible characters rather than as
// blocks: the hours label leaves blanks for the marker and the hours printed before its "ｈ"; the
// month numbers 10 to 12 keep the sign's blank in front, which stands over the frame's left edge;
// and the full-width "ｈ" of the hours label and of the overtime hours (A4) ends its advance past
// its column's rule (by 21 and 16 twips), while the narrow letter in the middle of its cell stays
// clear of it. Their characters, and the day label's "出" and "日" (checked as blocks too), stand
// clear of every rule and of the figures printed beside them.
testing_support::OverprintOptions yearLedgerOverprintOptions()
{
    const auto checkedByInk = [](const Op& op) {
        return op.text == QStringLiteral("　　   ｈ") || op.text == QStringLiteral("　　　 ｈ")
            || op.text == QStringLiteral("ｈ") || op.text == QStringLiteral(" 10") || op.text == QStringLiteral(" 11")
            || op.text == QStringLiteral(" 12");
    };
    testing_support::OverprintOptions options;
    options.skip = checkedByInk;
    options.byInk = [checkedByInk](const Op& op) {
        return checkedByInk(op) || op.text == QStringLiteral("出") || op.text == QStringLiteral("日");
    };
    return options;
}

// Every text of the ledger stays inside its cell at the longest value its field takes: the
// company name of 60 characters, names of 20, addresses of 70, allowance names of 12, each job
// title, figures as wide as the entry ranges and the 32-bit figures allow in every month row and
// in bonus rows continued on a further page, and the three totals lines. A text that fits keeps
// its size and place (the other tests); a longer one prints whole in a smaller size.
TEST_F(YearLedgerPrint, LongestValuesStayInsideTheirCells)
{
    using namespace ledger_test;
    common::shared().CompanyName = longestCompanyName();
    QStringList codes;
    for (int kind = 0; kind <= 4; ++kind) {
        const QString code = QStringLiteral("ZZZZ%1").arg(kind);
        codes += code;
        m_source.people.insert(code, {longestName(), QStringLiteral("20151231"), QString::number(kind),
                                      fullWidth(QStringLiteral("東京都千代田区神田駿河台"), 70),
                                      fullWidth(QStringLiteral("一丁目二番三号　山田ビル"), 70), QStringLiteral("女")});
        for (int m = 1; m <= 12; ++m) {
            const QString month = QStringLiteral("2020%1").arg(m, 2, 10, QLatin1Char('0'));
            m_source.rows[code + QStringLiteral("1")] += m % 2 ? widestStatement(month) : widestSmallStatement(month);
        }
        for (int m = 6; m <= 10; ++m)
            m_source.rows[code + QStringLiteral("2")] +=
                widestBonusStatement(QStringLiteral("2020%1").arg(m, 2, 10, QLatin1Char('0')));
    }
    for (const Paper paper : {Paper::A4, Paper::B4}) {
        SCOPED_TRACE(paper == Paper::A4 ? "A4" : "B4");
        m_printer->clear();
        common::SetupPrinterPage(kLedgerFont, 8, paper == Paper::A4 ? platform::paper::A4 : platform::paper::B4,
                                 platform::orientation::Landscape, 0, 0);
        run(paper, codes);
        ASSERT_EQ(m_printer->pages().size(), 10);
        const QStringList found = testing_support::overprints(*m_printer, yearLedgerOverprintOptions());
        EXPECT_TRUE(found.isEmpty()) << found.size() << " overprints:\n" << found.join(u'\n').toStdString();
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("ｈ")).size(), 10 * 12) << "the overtime hours' unit";
        // Nothing is cut: every name and figure prints whole.
        EXPECT_EQ(m_printer->textsEqual(longestName()).size(), 10) << "on each page's header";
        EXPECT_EQ(m_printer->textsEqual(longestItemName()).size(), 5 * 12 * 3);
        EXPECT_EQ(m_printer->textsEqual(longestCompanyName()).size(), 10);
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("-2,103,999,972")).size(), 5 * 6) << "H of the widest rows";
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("2,011,999,995")).size(), 5 * 5) << "H of the bonus rows";
    }
}

// Stored texts far longer than any the masters take (written outside the program, 100,000
// characters) in every text the ledger reads: the company name, the employee's code, name, date
// of joining, kind, address lines and sex, and the statements' names. The texts fit their cells at
// no size: each prints at size 1 cut to its cell with "…", measured in proportion to its cell
// (fewer characters than one such text holds), and no text crosses a rule or another text. On real
// PDFs each cut text, its "…" included, ends at least 0.4 pt short of the ink of the rule to its
// right.
TEST_F(YearLedgerPrint, TextsFarLongerThanTheirFieldsAreCutInsideTheirCells)
{
    using namespace ledger_test;
    const QString huge = fullWidth(QStringLiteral("長谷川左衛門次郎兵衛"), 100000);
    const QString hugeCode = QString(100000, u'W');
    common::shared().CompanyName = huge;
    m_source.people.insert(hugeCode, {huge, huge, huge, huge, huge, huge});
    for (int m = 1; m <= 12; ++m) {
        LedgerStatement s = widestStatement(QStringLiteral("2020%1").arg(m, 2, 10, QLatin1Char('0')));
        s.JGINAME = huge;
        s.STEATENM.fill(huge);
        s.SKOJYONM.fill(huge);
        m_source.rows[hugeCode + QStringLiteral("1")] += s;
    }
    LedgerStatement bonus = widestBonusStatement(QStringLiteral("202006"));
    bonus.JGINAME = huge;
    bonus.STEATENM.fill(huge);
    bonus.SKOJYONM.fill(huge);
    m_source.rows[hugeCode + QStringLiteral("2")] += bonus;
    const Paper papers[] = {Paper::A4, Paper::B4};
    const auto printOn = [&](Paper paper) {
        common::SetupPrinterPage(kLedgerFont, 8, paper == Paper::A4 ? platform::paper::A4 : platform::paper::B4,
                                 platform::orientation::Landscape, 0, 0);
        run(paper, {hugeCode});
    };
    QList<QList<testing_support::VerticalRule>> rules;
    for (const Paper paper : papers) {
        SCOPED_TRACE(paper == Paper::A4 ? "A4" : "B4");
        m_printer->clear();
        printOn(paper);
        rules.append(testing_support::verticalRules(*m_printer));
        ASSERT_EQ(m_printer->pages().size(), 1);
        EXPECT_LT(m_printer->measuredCharacters(), huge.size());
        const QStringList found = testing_support::overprints(*m_printer, yearLedgerOverprintOptions());
        QStringList shown;
        for (const QString& f : found.mid(0, 20))
            shown << f.left(200);
        EXPECT_TRUE(found.isEmpty()) << found.size() << " overprints:\n" << shown.join(u'\n').toStdString();
        int cut = 0;
        for (const Op& op : m_printer->texts()) {
            ASSERT_LT(op.text.size(), 1000) << "printed whole: " << op.text.left(10).toStdString();
            if (op.text.endsWith(QStringLiteral("…"))
                && (huge.startsWith(op.text.chopped(1)) || hugeCode.startsWith(op.text.chopped(1)))) {
                ++cut;
                EXPECT_EQ(op.fontSize, 1) << op.text.left(10).toStdString();
            }
        }
        // The company, code, name, address lines and sex, and the three other allowances' names of
        // each salary row and of the bonus row.
        EXPECT_EQ(cut, 6 + 13 * 3);
    }
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The PDF printer takes the recording printer's place from here on.
    testing_support::PdfPrinterScope pdf;
    for (const Paper paper : papers)
        printOn(paper);
    ASSERT_EQ(pdf.files.size(), 2);
    for (qsizetype i = 0; i < pdf.files.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "A4 PDF" : "B4 PDF");
        const auto cuts = testing_support::cutWordClearances(testing_support::pdfWords(pdf.files[i]), rules[i]);
        // All but the company's name, which has no rule to its right.
        EXPECT_EQ(cuts.size(), 5 + 13 * 3);
        for (const testing_support::CutWordClearance& c : cuts)
            EXPECT_GE(c.clearance, testing_support::kLeastRoomBeforeRule)
                << "「" << c.word.text.left(10).toStdString() << "」 ends " << c.clearance / 20 << " pt before its rule";
    }
}
