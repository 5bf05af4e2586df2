// The printed employee register on the recording printer: the frame and headings of a page, the
// seven-a-page flow, every value of a fully filled employee at its place, and the blocks that a
// missing employee, an odd kind or a failing reader leave.
#include "MastersScene.h"
#include "support/PrintCellChecks.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include "common/Log.h"
#include "common/PrintHelpers.h"
#include "masters/RegisterPrint.h"
#include "platform/PdfPrinter.h"
#include "platform/Printers.h"
#include "platform/RecordingPrinter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

// Positions in failure messages as numbers.
void PrintTo(const QPointF& p, std::ostream* os)
{
    *os << "(" << p.x() << ", " << p.y() << ")";
}

using masters::RegisterPrint;
using masters_test::addRow;
using platform::RecordingPrinter;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

const QString kCid = QStringLiteral("51");
using Values = QList<QPair<QString, QString>>;

QString codeOf(int n)
{
    return QStringLiteral("A%1").arg(n, 4, 10, QLatin1Char('0'));
}

class RegisterPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_db.addCompany(kCid, QStringLiteral("テスト商事"));
        common::shared().CurrentCid = kCid;
    }

    void addEmployee(const QString& code, const Values& values = {})
    {
        Values all{{QStringLiteral("JGINAME"), QStringLiteral("社員") + code}};
        all += values;
        ASSERT_TRUE(addRow(QStringLiteral("JYUGYOIN"), kCid, code, all));
    }
    void addItem(const char* table, const QString& code, const QString& line, const QString& name,
                 const QString& amount)
    {
        ASSERT_TRUE(addRow(QString::fromLatin1(table), kCid, code,
                           {{QStringLiteral("SNTCODE"), line}, {QStringLiteral("SNTNAME"), name},
                            {QStringLiteral("SNTMONEY"), amount}}));
    }
    QStringList employees(int n)
    {
        QStringList codes;
        for (int i = 1; i <= n; ++i) {
            addEmployee(codeOf(i));
            codes << codeOf(i);
        }
        return codes;
    }
    void print(const QStringList& codes)
    {
        RegisterPrint(QStringLiteral("テスト商事")).print(codes);
    }
    // The one drawing of this text; fails the test when there is none or more than one.
    RecordingPrinter::Op only(const QString& text) const
    {
        const auto found = m_printer->textsEqual(text);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.value(0);
    }
    QString lastLogLine() const
    {
        const common::LogState& log = common::logState();
        return log.LogIndex >= 1 ? log.LogLines.at(log.LogIndex - 1) : QString();
    }

    TestDatabase m_db;
    platform::RecordingPrinterScope m_scope;
    RecordingPrinter* m_printer = &m_scope.printer();
};

TEST_F(RegisterPrintTest, PageIsA4LandscapeWithItsRuledFrame)
{
    print(employees(1));
    ASSERT_EQ(m_printer->pages().size(), 1);
    EXPECT_EQ(m_printer->pages()[0].paperCode, platform::paper::A4);
    EXPECT_EQ(m_printer->pages()[0].orientation, platform::orientation::Landscape);

    const auto boxes = m_printer->ops(RecordingPrinter::Kind::Box);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(QRectF(QPointF(boxes[0].x1, boxes[0].y1), QPointF(boxes[0].x2, boxes[0].y2)),
              QRectF(QPointF(700, 600), QPointF(15800, 10920)));
    EXPECT_EQ(boxes[0].drawWidth, 3);

    const auto lines = m_printer->ops(RecordingPrinter::Kind::Line);
    int thick = 0;
    for (const auto& l : lines) {
        EXPECT_EQ(l.drawStyle, platform::DrawStyle::Solid);
        EXPECT_EQ(l.colour, QColor(Qt::black));
        thick += l.drawWidth == 3 ? 1 : 0;
    }
    // 7 band lines; 24 row lines, 12 full-height and 24 short column lines.
    EXPECT_EQ(thick, 7);
    EXPECT_EQ(lines.size(), 7 + 24 + 12 + 24);
    const auto has = [&lines](double x1, double y1, double x2, double y2, int width) {
        for (const auto& l : lines)
            if (l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2 && l.drawWidth == width)
                return true;
        return false;
    };
    const struct {
        const char* name;
        double x1, y1, x2, y2;
        int width;
    } strokes[] = {
        {"FirstBandBoundary", 700, 1890, 15800, 1890, 3},
        {"LastBandBoundary", 700, 9630, 15800, 9630, 3},
        {"FirstRowLineCrossesTheName", 700, 922.5, 15800, 922.5, 1},
        {"SecondRowLineStartsAfterTheName", 2000, 1245, 15800, 1245, 1},
        {"ThirdRowLineStartsAfterTheDates", 6700, 1567.5, 15800, 1567.5, 1},
        {"LastRowLine", 6700, 10597.5, 15800, 10597.5, 1},
        {"NameColumn", 2000, 600, 2000, 10920, 1},
        {"FlagColumn", 15250, 600, 15250, 10920, 1},
        {"AmountColumn", 11700, 600, 11700, 10920, 1},
        {"SexColumnOfTheHeadings", 3300, 600, 3300, 922.5, 1},
        {"KindColumnOfTheLastBand", 3900, 9630, 3900, 9952.5, 1},
        {"PostcodeColumnOfTheLastBand", 3000, 9952.5, 3000, 10275, 1},
    };
    for (const auto& s : strokes)
        EXPECT_TRUE(has(s.x1, s.y1, s.x2, s.y2, s.width)) << s.name;
}

TEST_F(RegisterPrintTest, HeaderAndHeadingsStandAtTheirPlaces)
{
    print(employees(1));
    const struct {
        const char* text;
        double x, y;
        int size;
    } cases[] = {
        {"テスト商事", 700, 300, 10},   {"P.1", 15400, 300, 10},        {"従　業　員　名　簿", 7000, 200, 14},
        {"従業員番号", 910, 670, 9},    {"外国人", 15250, 670, 9},      {"健康保険区分", 3600, 990, 9},
        {"氏　名", 1080, 1340, 10},     {"その他手当8", 13700, 990, 9}, {"雇保", 15350, 920, 8},
        {"その他手当9", 6700, 1320, 9}, {"所得税", 15280, 1250, 8},     {"厚生年金", 7850, 1560, 8},
        {"保険料", 7950, 1720, 8},      {"その他控除5", 13700, 1630, 9},
    };
    for (const auto& c : cases) {
        const auto op = only(QString::fromUtf8(c.text));
        EXPECT_EQ(QPointF(op.x1, op.y1), QPointF(c.x, c.y)) << c.text;
        EXPECT_EQ(op.fontSize, c.size) << c.text;
        EXPECT_EQ(op.fontName, QStringLiteral("ＭＳ 明朝")) << c.text;
    }
    EXPECT_EQ(m_printer->textsEqual(QStringLiteral("計算")).size(), 2);
}

// Seven blocks fill a page; the eighth begins the next page with its frame and headings in slot
// 1; fourteen end on a full second page without an empty third.
TEST_F(RegisterPrintTest, SevenEmployeesToAPage)
{
    const struct {
        int employees;
        int pages;
    } cases[] = {{7, 1}, {8, 2}, {14, 2}};
    for (const auto& c : cases) {
        ASSERT_TRUE(common::db().execute(QStringLiteral("DELETE FROM JYUGYOIN")));
        m_printer->clear();
        print(employees(c.employees));
        EXPECT_EQ(m_printer->finishedDocuments(), 1) << c.employees;
        EXPECT_EQ(m_printer->pages().size(), c.pages) << c.employees;
        for (int i = 1; i <= c.employees; ++i) {
            const auto op = only(codeOf(i));
            const int slot = (i - 1) % 7 + 1;
            EXPECT_EQ(op.page, (i - 1) / 7 + 1) << c.employees << " " << i;
            EXPECT_EQ(QPointF(op.x1, op.y1), QPointF(1100, 1290 * slot + 650)) << c.employees << " " << i;
        }
        for (int page = 1; page <= c.pages; ++page) {
            const auto number = only(QStringLiteral("P.%1").arg(page));
            EXPECT_EQ(number.page, page);
            int frames = 0;
            for (const auto& box : m_printer->ops(RecordingPrinter::Kind::Box))
                frames += box.page == page ? 1 : 0;
            EXPECT_EQ(frames, 1) << "page " << page;
        }
    }
}

TEST_F(RegisterPrintTest, FullyFilledEmployeePrintsEveryValueAtItsPlace)
{
    ASSERT_TRUE(addRow(QStringLiteral("SIKAKU"), kCid, QString(),
                       {{QStringLiteral("SIKACODE"), QStringLiteral("1")}, {QStringLiteral("SIKANAME"), QStringLiteral("簿記")},
                        {QStringLiteral("SIKAMONEY"), QStringLiteral("10000")}}));
    ASSERT_TRUE(addRow(QStringLiteral("FUKAKYU"), kCid, QString(),
                       {{QStringLiteral("FUKACODE"), QStringLiteral("2")}, {QStringLiteral("FUKANAME"), QStringLiteral("主任")},
                        {QStringLiteral("FUKAMONEY"), QStringLiteral("8000")}}));
    addEmployee(QStringLiteral("A0001"),
                {{QStringLiteral("JGINAME"), QStringLiteral("山田　太郎")}, {QStringLiteral("JGIKANA"), QStringLiteral("ヤマダ　タロウ")},
                 {QStringLiteral("SEX"), QStringLiteral("男")}, {QStringLiteral("BIRTHDAY"), QStringLiteral("19800515")},
                 {QStringLiteral("ZIP"), QStringLiteral("100-0001")}, {QStringLiteral("ADD1"), QStringLiteral("東京都千代田区")},
                 {QStringLiteral("ADD2"), QStringLiteral("一丁目1番")}, {QStringLiteral("TELNO"), QStringLiteral("03-1234-5678")},
                 {QStringLiteral("JGIKBN"), QStringLiteral("3")}, {QStringLiteral("SYOKUMU"), QStringLiteral("営業")},
                 {QStringLiteral("NYUSYABI"), QStringLiteral("20100401")}, {QStringLiteral("TAISYABI"), QStringLiteral("20231231")},
                 {QStringLiteral("KIHONKYU"), QStringLiteral("250000")}, {QStringLiteral("YHOSYU"), QStringLiteral("0")},
                 {QStringLiteral("FOODTEATE"), QStringLiteral("5000")}, {QStringLiteral("TUKINTEATE"), QStringLiteral("12000")},
                 {QStringLiteral("SIKACODE"), QStringLiteral("1")}, {QStringLiteral("HOMETEATE"), QStringLiteral("20000")},
                 {QStringLiteral("FAMITEATE"), QStringLiteral("-1500")}, {QStringLiteral("FUKACODE"), QStringLiteral("2")},
                 {QStringLiteral("HEALTH"), QStringLiteral("14000")}, {QStringLiteral("NENKIN"), QStringLiteral("25000")},
                 {QStringLiteral("SIMIZEI"), QStringLiteral("9000")}, {QStringLiteral("TIMEMONEY"), QStringLiteral("1875.6")},
                 {QStringLiteral("FAMINUM"), QStringLiteral("2")}, {QStringLiteral("HAIGUKBN"), QStringLiteral("1")},
                 {QStringLiteral("CHILD1"), QStringLiteral("1")}, {QStringLiteral("CHILD2"), QStringLiteral("1")},
                 {QStringLiteral("GAIJINKBN"), QStringLiteral("1")}, {QStringLiteral("KEHOKBN"), QStringLiteral("1")},
                 {QStringLiteral("KOYOKBN"), QStringLiteral("1")}, {QStringLiteral("CALCUTAX"), QStringLiteral("1")},
                 {QStringLiteral("MYNUMBER"), QStringLiteral("123456789012")}});
    // Allowances under codes 2 and 5 only: entries 1 and 2.
    addItem("SONOTA", QStringLiteral("A0001"), QStringLiteral("2"), QStringLiteral("皆勤手当"), QStringLiteral("3000"));
    addItem("SONOTA", QStringLiteral("A0001"), QStringLiteral("5"), QStringLiteral("役職手当"), QStringLiteral("7000"));
    addItem("SONOTAKOJYO", QStringLiteral("A0001"), QStringLiteral("3"), QStringLiteral("社宅費"), QStringLiteral("21000"));

    print({QStringLiteral("A0001")});
    // Names and amounts of ordinary length touch no rule of their rows either: the two lines of an
    // other allowance or deduction are lower than their row at the sizes the form began with.
    const QStringList overprinted = testing_support::overprints(*m_printer);
    EXPECT_TRUE(overprinted.isEmpty()) << overprinted.join(QLatin1Char('\n')).toStdString();
    const struct {
        const char* text;
        double x, y;
        int size;
    } cases[] = {
        {"A0001", 1100, 1940, 10},       {"1980/05/15", 2160, 1940, 10},    {"男", 3500, 1940, 10},
        {"パート", 4200, 1940, 10},      {"営業", 5520, 1940, 10},           {"  250,000", 6790, 1940, 10},
        {"    5,000", 8800, 1940, 10},   {"   12,000", 9800, 1940, 10},      {"   10,000", 10800, 1940, 10},
        {"   20,000", 11800, 1940, 10},  {"   -1,500", 12800, 1940, 10},     {"    8,000", 13800, 1940, 10},
        {"Yes", 15390, 1940, 10},        {"ﾔﾏﾀﾞ ﾀﾛｳ", 860, 2410, 10},       {"100-0001", 2120, 2260, 10},
        {"介護保険第2号被保険者", 3110, 2260, 10}, {"03-1234-5678", 5360, 2260, 10},
        {"皆勤手当", 6790, 2212, 7},     {"    3,000", 6790, 2335, 10},      {"役職手当", 7800, 2212, 7},
        {"    7,000", 7800, 2335, 10},   {"東京都千代田区", 2100, 2600, 10}, {"2010/04/01", 5520, 2580, 10},
        {"山田　太郎", 860, 2680, 10},   {"    1,876", 12800, 2580, 10},     {"        2", 13800, 2580, 10},
        {"一丁目1番", 2100, 2880, 10},   {"2023/12/31", 5520, 2900, 10},     {"   14,000", 6790, 2900, 10},
        {"   25,000", 7800, 2900, 10},   {"    9,000", 8800, 2900, 10},      {"社宅費", 9800, 2857, 7},
        {"   21,000", 9800, 2980, 10},
    };
    for (const auto& c : cases) {
        const auto op = only(QString::fromUtf8(c.text));
        EXPECT_EQ(QPointF(op.x1, op.y1), QPointF(c.x, c.y)) << c.text;
        EXPECT_EQ(op.fontSize, c.size) << c.text;
    }
    const struct {
        const char* text;
        QList<QPointF> at;
    } marks[] = {
        {"有", {{14890, 1940}, {14890, 2260}, {14890, 2580}}},
        {"する", {{15330, 2260}, {15330, 2580}}},
    };
    for (const auto& m : marks) {
        QList<QPointF> at;
        for (const auto& op : m_printer->textsEqual(QString::fromUtf8(m.text)))
            at << QPointF(op.x1, op.y1);
        EXPECT_EQ(at, m.at) << m.text;
    }
    // The officer pay of 0 prints as blanks, and the personal number nowhere.
    for (const auto& op : m_printer->texts()) {
        EXPECT_FALSE(op.text.contains(QStringLiteral("123456789012")));
        EXPECT_FALSE(op.x1 == 7800 && op.y1 == 1940 && !op.text.trimmed().isEmpty()) << op.text.toStdString();
    }
}

// Flags other than "1", an employee with nothing but a code: blanks and "一般" only.
TEST_F(RegisterPrintTest, EmptyEmployeePrintsBlanksAndTheGeneralInsurance)
{
    addEmployee(QStringLiteral("A0001"), {{QStringLiteral("KEHOKBN"), QStringLiteral("0")},
                                          {QStringLiteral("HAIGUKBN"), QStringLiteral("0")},
                                          {QStringLiteral("SIKACODE"), QStringLiteral("9")},
                                          {QStringLiteral("FUKACODE"), QStringLiteral("9")}});
    print({QStringLiteral("A0001")});
    const auto general = only(QStringLiteral("一般"));
    EXPECT_EQ(QPointF(general.x1, general.y1), QPointF(3820, 2260));
    EXPECT_TRUE(m_printer->textsEqual(QStringLiteral("有")).isEmpty());
    EXPECT_TRUE(m_printer->textsEqual(QStringLiteral("する")).isEmpty());
    // Codes without a master row, zero amounts and no dates: nothing but blanks.
    for (const auto& op : m_printer->texts()) {
        if (op.y1 > 1890) {
            EXPECT_TRUE(op.text.trimmed().isEmpty() || op.text == QStringLiteral("A0001") || op.text == QStringLiteral("一般")
                        || op.text == QStringLiteral("社員A0001"))
                << op.text.toStdString();
        }
    }
}

// The kind list takes typed text: a kind that is no number prints no kind name, the rest of the
// block still prints and nothing is reported; kinds 5 and 6 have names of their own.
TEST_F(RegisterPrintTest, EveryStoredKindPrintsItsNameOrNothing)
{
    const struct {
        const char* stored;
        const char* printed;
    } cases[] = {
        {"0", "役員"}, {"4", "アルバイト"}, {"5", "海外正社員"}, {"6", "海外アルバイト"},
        {"", nullptr}, {"X", nullptr},      {"7", nullptr},
    };
    QStringList codes;
    int i = 0;
    for (const auto& c : cases) {
        codes << codeOf(++i);
        addEmployee(codes.last(), {{QStringLiteral("JGIKBN"), QString::fromUtf8(c.stored)},
                                   {QStringLiteral("TELNO"), QStringLiteral("tel-") + codes.last()}});
    }
    ScriptedMessages none;
    print(codes);
    EXPECT_TRUE(none.shown().isEmpty());
    platform::RecordingPrinter ruler;
    i = 0;
    for (const auto& c : cases) {
        const int slot = i % 7 + 1;
        const int page = i / 7 + 1;
        ++i;
        QList<RecordingPrinter::Op> atKind;
        for (const auto& op : m_printer->texts())
            if (op.x1 == 4200 && op.page == page && std::abs(op.y1 - (1290 * slot + 650)) < 100)
                atKind << op;
        if (!c.printed) {
            EXPECT_TRUE(atKind.isEmpty()) << c.stored;
        } else {
            ASSERT_EQ(atKind.size(), 1) << c.stored;
            EXPECT_EQ(atKind[0].text, QString::fromUtf8(c.printed));
            // Within the kind's cell, which ends at 5300.
            ruler.setFont(RegisterPrint::kFont, atKind[0].fontSize);
            EXPECT_LE(4200 + ruler.textWidth(atKind[0].text), 5300) << c.stored;
        }
        // The block goes on after the kind.
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("tel-") + codeOf(i)).size(), 1) << c.stored;
    }
}

// The name column ends at 2000 and the address column at 5300: a name of seven characters ran
// into the address, an address of seventy across the dates and amounts. A long one prints whole,
// smaller, from its own place and within its cell, on its own line.
TEST_F(RegisterPrintTest, LongNameReadingAndAddressKeepToTheirCells)
{
    const QString name = QString(20, QChar(u'濱'));
    const QString kana = QString(20, QChar(u'ヤ'));
    const QString address1 = QString(70, QChar(u'東'));
    const QString address2 = QString(40, QChar(u'階'));
    addEmployee(QStringLiteral("A0001"), {{QStringLiteral("JGINAME"), name},
                                          {QStringLiteral("JGIKANA"), kana},
                                          {QStringLiteral("ADD1"), address1},
                                          {QStringLiteral("ADD2"), address2}});
    addEmployee(QStringLiteral("A0002"), {{QStringLiteral("JGINAME"), QStringLiteral("山田　太郎")}});
    print({QStringLiteral("A0001"), QStringLiteral("A0002")});
    const struct {
        QString text;
        double x, y, cellEnd;
    } cases[] = {
        {name, 860, 2680, 2000},
        {QString(20, QChar(u'ﾔ')), 860, 2410, 2000},
        {address1, 2100, 2600, 5300},
        {address2, 2100, 2880, 5300},
    };
    platform::RecordingPrinter ruler;
    for (const auto& c : cases) {
        const auto op = only(c.text);
        EXPECT_EQ(op.x1, c.x) << c.text.toStdString();
        EXPECT_LT(op.fontSize, 10) << c.text.toStdString();
        ruler.setFont(RegisterPrint::kFont, op.fontSize);
        EXPECT_LE(op.x1 + ruler.textWidth(op.text), c.cellEnd) << c.text.toStdString();
        // The same baseline as the text in its own size.
        const double ownAscent = [&] {
            platform::RecordingPrinter own;
            own.setFont(RegisterPrint::kFont, 10);
            return own.textAscent();
        }();
        EXPECT_NEAR(op.y1 + ruler.textAscent(), c.y + ownAscent, 1.0) << c.text.toStdString();
    }
    // A name that fits keeps its size and place.
    const auto shortName = only(QStringLiteral("山田　太郎"));
    EXPECT_EQ(QPointF(shortName.x1, shortName.y1), QPointF(860, 2680 + 1290));
    EXPECT_EQ(shortName.fontSize, 10);
}

// Every text of a block at the longest its field takes, full-width: the employee master's text
// fields (code 5, name and reading 20, postcode 8, telephone 15, addresses 70, duties 20
// characters), the other allowances' and deductions' names (12), the company's name (60), the
// longest kind name, and the widest figure of each amount field.
struct LongestEmployee {
    static QString full(int n, char16_t c) { return QString(n, QChar(c)); }
    QString code = full(5, u'Ｗ');
    QString name = full(20, u'濱');
    QString kana = full(20, u'ガ'); // narrow: a letter and its voiced mark each, 40 in all
    QString sex = full(8, u'女');   // a typed text: the list sets no length
    QString zip = full(8, u'８');
    QString tel = full(15, u'０');
    QString address = full(70, u'東');
    QString duties = full(20, u'務');
    QString itemName = full(12, u'費');
    QString company = full(60, u'會');
};

// The cells of a block (band 1): where each long text starts and the rule that ends its cell.
struct LongCell {
    const char* field;
    QString text;
    double x, ownY, cellEnd;
    int ownSize;
};

class RegisterLongestValuesTest : public RegisterPrintTest {
protected:
    // An employee with every field at its longest, its allowances and deductions all taken.
    void addLongest(const QString& code)
    {
        const LongestEmployee l;
        addEmployee(code, {{QStringLiteral("JGINAME"), l.name},          {QStringLiteral("JGIKANA"), l.kana},
                           {QStringLiteral("SEX"), l.sex},               {QStringLiteral("BIRTHDAY"), QStringLiteral("19991231")},
                           {QStringLiteral("ZIP"), l.zip},               {QStringLiteral("ADD1"), l.address},
                           {QStringLiteral("ADD2"), l.address},          {QStringLiteral("TELNO"), l.tel},
                           {QStringLiteral("JGIKBN"), QStringLiteral("6")}, {QStringLiteral("SYOKUMU"), l.duties},
                           {QStringLiteral("NYUSYABI"), QStringLiteral("20001231")},
                           {QStringLiteral("TAISYABI"), QStringLiteral("20241231")},
                           {QStringLiteral("KIHONKYU"), QStringLiteral("-99999999")},
                           {QStringLiteral("YHOSYU"), QStringLiteral("-99999999")},
                           {QStringLiteral("FOODTEATE"), QStringLiteral("-999999")},
                           {QStringLiteral("TUKINTEATE"), QStringLiteral("-999999")},
                           {QStringLiteral("SIKACODE"), QStringLiteral("1")},
                           {QStringLiteral("HOMETEATE"), QStringLiteral("-999999")},
                           {QStringLiteral("FAMITEATE"), QStringLiteral("-999999")},
                           {QStringLiteral("FUKACODE"), QStringLiteral("1")},
                           {QStringLiteral("HEALTH"), QStringLiteral("-999999")},
                           {QStringLiteral("NENKIN"), QStringLiteral("-999999")},
                           {QStringLiteral("SIMIZEI"), QStringLiteral("-999999")},
                           {QStringLiteral("TIMEMONEY"), QStringLiteral("-999999")},
                           {QStringLiteral("FAMINUM"), QStringLiteral("-99")},
                           {QStringLiteral("HAIGUKBN"), QStringLiteral("1")}, {QStringLiteral("CHILD1"), QStringLiteral("1")},
                           {QStringLiteral("CHILD2"), QStringLiteral("1")}, {QStringLiteral("GAIJINKBN"), QStringLiteral("1")},
                           {QStringLiteral("KEHOKBN"), QStringLiteral("1")}, {QStringLiteral("KOYOKBN"), QStringLiteral("1")},
                           {QStringLiteral("CALCUTAX"), QStringLiteral("1")}});
        for (int k = 1; k <= 9; ++k)
            addItem("SONOTA", code, QString::number(k), l.itemName, QStringLiteral("-999999"));
        for (int k = 1; k <= 5; ++k)
            addItem("SONOTAKOJYO", code, QString::number(k), l.itemName, QStringLiteral("-999999"));
    }
    void addCodeMasters()
    {
        for (const char* prefix : {"SIKA", "FUKA"}) {
            const QString p = QString::fromLatin1(prefix);
            ASSERT_TRUE(addRow(p == QStringLiteral("SIKA") ? QStringLiteral("SIKAKU") : QStringLiteral("FUKAKYU"), kCid,
                               QString(),
                               {{p + QStringLiteral("CODE"), QStringLiteral("1")}, {p + QStringLiteral("NAME"), QStringLiteral("最長")},
                                {p + QStringLiteral("MONEY"), QStringLiteral("-999999")}}));
        }
    }
    // A page and a half of the longest employees: every slot of a page, and a second page.
    QStringList printLongest()
    {
        addCodeMasters();
        QStringList codes;
        for (int i = 1; i <= 8; ++i) {
            codes << LongestEmployee().code.left(4) + QChar(u'０' + i); // full-width digits
            addLongest(codes.last());
        }
        RegisterPrint(LongestEmployee().company).print(codes);
        return codes;
    }
};

// At the longest values nothing runs over a rule, another text or the page's edge.
TEST_F(RegisterLongestValuesTest, NothingOverprintsAtTheLongestValues)
{
    printLongest();
    ASSERT_EQ(m_printer->pages().size(), 2);
    const QStringList found = testing_support::overprints(*m_printer);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

// Stored texts far longer than any the screens take (written outside the program, 100,000
// characters each) fit their cells at no size: each prints at size 1 cut to its cell with "…",
// and nothing runs over a rule, another text or the page's edge.
TEST_F(RegisterLongestValuesTest, TextsFarLongerThanTheirFieldsAreCutInsideTheirCells)
{
    addCodeMasters();
    const auto huge = [](char16_t c) { return QString(100000, QChar(c)); };
    const QString code = QStringLiteral("00001");
    addEmployee(code, {{QStringLiteral("JGINAME"), huge(u'濱')}, {QStringLiteral("JGIKANA"), huge(u'ガ')},
                       {QStringLiteral("SEX"), huge(u'女')},     {QStringLiteral("ZIP"), huge(u'８')},
                       {QStringLiteral("ADD1"), huge(u'東')},    {QStringLiteral("ADD2"), huge(u'東')},
                       {QStringLiteral("TELNO"), huge(u'０')},   {QStringLiteral("SYOKUMU"), huge(u'務')},
                       {QStringLiteral("JGIKBN"), QStringLiteral("1")}, {QStringLiteral("SIKACODE"), QStringLiteral("1")},
                       {QStringLiteral("FUKACODE"), QStringLiteral("1")}});
    for (int k = 1; k <= 9; ++k)
        addItem("SONOTA", code, QString::number(k), huge(u'費'), QStringLiteral("-999999"));
    for (int k = 1; k <= 5; ++k)
        addItem("SONOTAKOJYO", code, QString::number(k), huge(u'費'), QStringLiteral("-999999"));
    RegisterPrint(huge(u'會')).print({code});
    ASSERT_EQ(m_printer->pages().size(), 1);
    const QStringList found = testing_support::overprints(*m_printer);
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    int cut = 0;
    for (const platform::RecordingPrinter::Op& op : m_printer->texts()) {
        EXPECT_LT(op.text.size(), 1000) << "printed whole: " << op.text.left(10).toStdString();
        if (op.text.endsWith(QStringLiteral("…"))) {
            ++cut;
            EXPECT_EQ(op.fontSize, 1) << op.text.toStdString();
        }
    }
    // The company, name, reading, sex, postcode, telephone, both address lines, duties, and the
    // fourteen other allowances and deductions.
    EXPECT_EQ(cut, 9 + 14);
}

// Each long text prints whole, once a block, from its own place on its own baseline, smaller and
// within its cell; the widest figures stay inside their columns.
TEST_F(RegisterLongestValuesTest, LongTextsPrintWholeAndSmallerWithinTheirCells)
{
    printLongest();
    const LongestEmployee l;
    const LongCell cells[] = {
        {"company", l.company, 700, 300 - 1290, 7000, 10},
        {"code", l.code.left(4) + QStringLiteral("１"), 1100, 650, 2000, 10},
        {"sex", l.sex, 3500, 650, 3900, 10},
        {"kind", QStringLiteral("海外アルバイト"), 4200, 650, 5300, 10},
        {"duties", l.duties, 5520, 650, 6700, 10},
        {"reading", QString(20, QChar(u'ｶ')).replace(QStringLiteral("ｶ"), QStringLiteral("ｶﾞ")), 860, 1120, 2000, 10},
        {"zip", l.zip, 2120, 970, 3000, 10},
        {"tel", l.tel, 5360, 970, 6700, 10},
        {"address", l.address, 2100, 1310, 5300, 10},
        {"name", l.name, 860, 1390, 2000, 10},
        {"allowance1", l.itemName, 6790, 922, 7700, 7},
        {"allowance8", l.itemName, 13800, 922, 14700, 7},
        {"allowance9", l.itemName, 6790, 1245, 7700, 7},
        {"deduction5", l.itemName, 13800, 1567, 14700, 7},
        {"basicPay", QStringLiteral("-99,999,999"), 6790, 650, 7700, 10},
    };
    platform::RecordingPrinter ruler;
    platform::RecordingPrinter own;
    for (const LongCell& c : cells) {
        SCOPED_TRACE(c.field);
        // The drawing of the text in this cell of the first block: on the baseline the text has
        // in its own size.
        own.setFont(RegisterPrint::kFont, c.ownSize);
        const double baseline = 1290 + c.ownY + own.textAscent();
        QList<RecordingPrinter::Op> found;
        for (const auto& op : m_printer->textsEqual(c.text)) {
            ruler.setFont(RegisterPrint::kFont, op.fontSize);
            if (op.page == 1 && op.x1 >= c.x && op.x1 < c.cellEnd
                && std::abs(op.y1 + ruler.textAscent() - baseline) <= 1.0)
                found << op;
        }
        ASSERT_EQ(found.size(), 1);
        const auto& op = found.first();
        EXPECT_LT(op.fontSize, c.ownSize);
        ruler.setFont(RegisterPrint::kFont, op.fontSize);
        EXPECT_LE(op.x1 + ruler.textWidth(op.text), c.cellEnd);
        if (c.text.startsWith(u'-')) {
            // A figure keeps its right edge where the nine-character field ends.
            EXPECT_NEAR(op.x1 + ruler.textWidth(op.text), c.x + own.textWidth(QStringLiteral("000000000")), 1.0);
        } else {
            EXPECT_EQ(op.x1, c.x);
        }
    }
    // The widest figures of the other amount fields fit their nine characters as they are: ten
    // of the record, nine allowances and five deductions in each of the eight blocks.
    EXPECT_EQ(m_printer->textsEqual(QStringLiteral(" -999,999")).size(), 8 * (10 + 9 + 5));
    for (const auto& op : m_printer->textsEqual(QStringLiteral(" -999,999")))
        EXPECT_EQ(op.fontSize, 10);
}

// The same register through the built-in PDF printer: two A4 landscape pages that render, whose
// text (as pdftotext reads it back) holds every long value whole, as often as the blocks print it:
// a text cut or run into its neighbour would not read back as itself. With
// ARDO_KEEP_REGISTER_PDF set to a folder, the PDF (register.pdf) and its pages as images stay
// there for a look.
TEST_F(RegisterLongestValuesTest, RealPdfHoldsEveryLongTextWhole)
{
    for (const char* tool : {"pdftoppm", "pdftotext"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " (poppler-utils) is not installed";
    }
    const QString keep = qEnvironmentVariable("ARDO_KEEP_REGISTER_PDF");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = keep.isEmpty() ? dir.path() : keep;
    QStringList files;
    platform::setPrintDataFolder(folder + QLatin1Char('/'));
    const platform::PdfViewer previous = platform::setPdfViewer([&files](const QString& f) { files.append(f); });
    platform::setCurrentPrinter(std::make_unique<platform::PdfPrinter>());
    m_printer = nullptr; // the recording printer is gone
    printLongest();
    platform::setCurrentPrinter(nullptr);
    platform::setPdfViewer(previous);
    platform::setPrintDataFolder(QString());
    ASSERT_EQ(files.size(), 1);
    if (!keep.isEmpty())
        QFile::copy(files[0], QDir(keep).filePath(QStringLiteral("register.pdf")));

    QProcess proc;
    proc.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), files[0],
                                            QDir(folder).filePath(QStringLiteral("register"))});
    ASSERT_TRUE(proc.waitForFinished(60000));
    ASSERT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    const QStringList pages = QDir(folder).entryList({QStringLiteral("register-*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pages.size(), 2);
    const QImage first(QDir(folder).filePath(pages[0]));
    // A4 landscape at 80 dots an inch.
    EXPECT_NEAR(first.width(), 297 / 25.4 * 80, 2);
    EXPECT_NEAR(first.height(), 210 / 25.4 * 80, 2);

    proc.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), files[0], QStringLiteral("-")});
    ASSERT_TRUE(proc.waitForFinished(60000));
    ASSERT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    // The long values hold no blank, so each reads back as one word of the text.
    const QStringList words =
        QString::fromUtf8(proc.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    const LongestEmployee l;
    const struct {
        const char* field;
        QString text;
        qsizetype times;
    } values[] = {
        {"company, once a page", l.company, 2},
        {"name", l.name, 8},
        {"reading", QString(20, QChar(u'ｶ')).replace(QStringLiteral("ｶ"), QStringLiteral("ｶﾞ")), 8},
        {"sex", l.sex, 8},
        {"kind", QStringLiteral("海外アルバイト"), 8},
        {"duties", l.duties, 8},
        {"zip", l.zip, 8},
        {"tel", l.tel, 8},
        {"both address lines", l.address, 2 * 8},
        {"nine allowances and five deductions", l.itemName, 14 * 8},
        {"basic pay and officer's pay", QStringLiteral("-99,999,999"), 2 * 8},
        {"first code", l.code.left(4) + QStringLiteral("１"), 1},
        {"last code", l.code.left(4) + QStringLiteral("８"), 1},
    };
    for (const auto& v : values)
        EXPECT_EQ(words.count(v.text), v.times) << v.field;
}

// The duties of a manager holding two posts, longer than their cell, stay out of the basic pay's
// column and its figure: they print whole, smaller, in their own cell, and the basic pay beside
// them in its own size.
TEST_F(RegisterPrintTest, DutiesLongerThanTheirCellPrintSmallerBesideTheBasicPay)
{
    const QString duties = QStringLiteral("経理部長兼総務部長代理");
    addEmployee(QStringLiteral("A0001"), {{QStringLiteral("SYOKUMU"), duties}, {QStringLiteral("KIHONKYU"), QStringLiteral("350000")}});
    print({QStringLiteral("A0001")});
    const auto op = only(duties);
    EXPECT_EQ(op.x1, 5520);
    EXPECT_LT(op.fontSize, 10);
    platform::RecordingPrinter ruler;
    ruler.setFont(RegisterPrint::kFont, op.fontSize);
    EXPECT_LE(op.x1 + ruler.textWidth(op.text), 6700);
    const auto pay = only(QStringLiteral("  350,000"));
    EXPECT_EQ(QPointF(pay.x1, pay.y1), QPointF(6790, 1290 + 650));
    EXPECT_EQ(pay.fontSize, 10);
    EXPECT_TRUE(testing_support::overprints(*m_printer).isEmpty())
        << testing_support::overprints(*m_printer).join(QLatin1Char('\n')).toStdString();
}

TEST_F(RegisterPrintTest, DeletedEmployeeLeavesItsSlotEmpty)
{
    addEmployee(codeOf(1));
    addEmployee(codeOf(3));
    print({codeOf(1), codeOf(2), codeOf(3)});
    EXPECT_TRUE(m_printer->textsEqual(codeOf(2)).isEmpty());
    const auto third = only(codeOf(3));
    EXPECT_EQ(third.y1, 1290 * 3 + 650);
}

// Nine allowances: eight in row 2 and the ninth in row 3. Deductions beyond the fifth are read
// but have no place.
TEST_F(RegisterPrintTest, NineAllowancesAndFiveDeductionsHaveTheirPlaces)
{
    addEmployee(QStringLiteral("A0001"));
    for (int k = 1; k <= 9; ++k) {
        addItem("SONOTA", QStringLiteral("A0001"), QString::number(k), QStringLiteral("手当%1").arg(k),
                QString::number(k * 100));
        addItem("SONOTAKOJYO", QStringLiteral("A0001"), QString::number(k), QStringLiteral("控除%1").arg(k),
                QString::number(k * 10));
    }
    print({QStringLiteral("A0001")});
    for (int k = 1; k <= 9; ++k) {
        const double x = k == 1 || k == 9 ? 6790 : 7800 + 1000 * (k - 2);
        // The name just under the row's upper rule, the amount ending just above its lower one.
        const double rowTop = k == 9 ? 1245 : 922.5;
        const auto name = only(QStringLiteral("手当%1").arg(k));
        EXPECT_EQ(QPointF(name.x1, name.y1), QPointF(x, 1290 + std::floor(rowTop))) << k;
        EXPECT_EQ(name.fontSize, 7) << k;
        const auto amount = only(QStringLiteral("%1").arg(k * 100, 9));
        EXPECT_EQ(QPointF(amount.x1, amount.y1), QPointF(x, 1290 + std::floor(rowTop + 322.5 - 200))) << k;
    }
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(m_printer->textsEqual(QStringLiteral("控除%1").arg(k)).size(), k <= 5 ? 1 : 0) << k;
}

// A tenth stored allowance has no entry: the reader reports it under its own place, the nine read
// before it print and the block goes on.
TEST_F(RegisterPrintTest, TenthAllowanceIsReportedAndTheNineBeforeItPrint)
{
    addEmployee(QStringLiteral("A0001"), {{QStringLiteral("HEALTH"), QStringLiteral("14000")}});
    for (int k = 1; k <= 10; ++k)
        addItem("SONOTA", QStringLiteral("A0001"), QString::number(k - 1), QStringLiteral("手当%1").arg(k), QStringLiteral("100"));
    ScriptedMessages messages;
    messages.expect(masters_test::kErrorReport);
    print({QStringLiteral("A0001")});
    EXPECT_TRUE(messages.allShown());
    EXPECT_TRUE(lastLogLine().contains(QStringLiteral("prtJyugyoin.get_sonota_teate"))) << lastLogLine().toStdString();
    EXPECT_EQ(m_printer->textsEqual(QStringLiteral("手当9")).size(), 1);
    EXPECT_TRUE(m_printer->textsEqual(QStringLiteral("手当10")).isEmpty());
    EXPECT_EQ(m_printer->textsEqual(QStringLiteral("   14,000")).size(), 1);
    EXPECT_EQ(m_printer->finishedDocuments(), 1);
}

// A failed read of one employee is reported under print_data and its block stays blank; the
// next employee prints in the next slot.
TEST_F(RegisterPrintTest, FailedReadOfOneEmployeeIsReportedAndTheRunGoesOn)
{
    addEmployee(codeOf(1));
    addEmployee(codeOf(2));
    RegisterPrint print(QStringLiteral("テスト商事"));
    common::SetupPrinterPage(RegisterPrint::kFont, 10, platform::paper::A4, 2, 0, 0);
    common::db().execute(QStringLiteral("ALTER TABLE JYUGYOIN RENAME TO JYUGYOIN_GONE"));
    ScriptedMessages messages;
    messages.expect(masters_test::kErrorReport);
    print.print_data(codeOf(1));
    EXPECT_TRUE(messages.allShown());
    EXPECT_TRUE(lastLogLine().contains(QStringLiteral("prtJyugyoin.print_data"))) << lastLogLine().toStdString();
    EXPECT_TRUE(m_printer->texts().isEmpty());
    common::db().execute(QStringLiteral("ALTER TABLE JYUGYOIN_GONE RENAME TO JYUGYOIN"));
}

// When the run cannot read its employees at once, each is read as its block prints: a reader
// that fails reports under its own place for every employee, and the rest of each block prints.
TEST_F(RegisterPrintTest, RunThatCannotReadAtOnceReadsEachEmployeeAndReportsEachFailure)
{
    addEmployee(codeOf(1), {{QStringLiteral("HEALTH"), QStringLiteral("14000")}});
    addEmployee(codeOf(2), {{QStringLiteral("HEALTH"), QStringLiteral("15000")}});
    ASSERT_TRUE(common::db().execute(QStringLiteral("DROP TABLE SONOTAKOJYO")));
    ScriptedMessages messages;
    messages.expect(masters_test::kErrorReport).expect(masters_test::kErrorReport);
    print({codeOf(1), codeOf(2)});
    EXPECT_TRUE(messages.allShown());
    EXPECT_TRUE(lastLogLine().contains(QStringLiteral("prtJyugyoin.get_sonota_kojyo"))) << lastLogLine().toStdString();
    EXPECT_EQ(only(QStringLiteral("   14,000")).y1, 1290 + 1610);
    EXPECT_EQ(only(QStringLiteral("   15,000")).y1, 2 * 1290 + 1610);
    EXPECT_EQ(m_printer->finishedDocuments(), 1);
}

// An amount too long for its nine characters prints whole, smaller, inside its column.
TEST_F(RegisterPrintTest, AmountWiderThanItsFieldPrintsWholeInASmallerSize)
{
    addEmployee(QStringLiteral("A0001"), {{QStringLiteral("KIHONKYU"), QStringLiteral("1234567890")}});
    print({QStringLiteral("A0001")});
    const auto op = only(QStringLiteral("1,234,567,890"));
    EXPECT_LT(op.fontSize, 10);
    EXPECT_GE(op.x1, 6790);
    platform::RecordingPrinter ruler;
    ruler.setFont(RegisterPrint::kFont, op.fontSize);
    EXPECT_LE(op.x1 + ruler.textWidth(op.text), 7700) << "runs into the next column";
    // The next value is back in the form's size.
    EXPECT_EQ(only(QStringLiteral("A0001")).fontSize, 10);
}

} // namespace
