// The slips on the recording printer: the form of each copy, which copies carry which personal
// numbers, the values' cells on plain paper and the preprinted form, and the print run's pages,
// skipped employees and dropped documents.
#include "support/PrintedCharacters.h"
#include "support/PrintedTexts.h"
#include "support/SceneRows.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include "withholding_slip/GensenForm.h"
#include "withholding_slip/GensenValues.h"
#include "withholding_slip/SlipPrint.h"

#include "common/SharedState.h"
#include "platform/Database.h"
#include "platform/RecordingPrinter.h"

#include <gtest/gtest.h>

using platform::RecordingPrinter;
using withholding_slip::GensenData;
using withholding_slip::GensenForm;
using withholding_slip::GensenValues;
using withholding_slip::SlipPaper;

namespace {

const QString kCid = QStringLiteral("51");
const QString kCode = QStringLiteral("00001");
const QString kMyNumber = QStringLiteral("987654321098");

using testing_support::addRow;
using testing_support::joined;
using testing_support::row;
using testing_support::textsAt;

// A slip record with a number in every number item and small amounts elsewhere.
GensenData sampleData()
{
    GensenData d;
    for (int n = 6; n <= 77; ++n)
        d[size_t(n)] = QStringLiteral("0");
    d[0].clear();
    d[41].clear();
    d[1] = QStringLiteral("100-0001");
    d[2] = QStringLiteral("東京都千代田区");
    d[3] = QStringLiteral("1-1-1");
    d[4] = QStringLiteral("テスト商事株式会社");
    d[5] = QStringLiteral("03-0000-0000");
    d[76] = QStringLiteral("1234567890123");
    d[6] = QStringLiteral("5100000");
    d[12] = QStringLiteral("1");
    d[31].clear();
    d[42].clear();
    d[43].clear();
    d[44].clear();
    for (int n = 32; n <= 34; ++n)
        d[size_t(n)].clear();
    d[47] = QStringLiteral("山田 花子");
    d[48] = QStringLiteral("ﾔﾏﾀﾞ ﾊﾅｺ");
    d[49] = QStringLiteral("111111111111");
    for (int r = 0; r < 4; ++r) {
        d[size_t(50 + 3 * r)] = QStringLiteral("扶養");
        d[size_t(51 + 3 * r)] = QStringLiteral("ﾌﾖｳ");
        d[size_t(52 + 3 * r)] = QStringLiteral("222222222222");
        d[size_t(63 + 3 * r)] = QStringLiteral("年少");
        d[size_t(64 + 3 * r)] = QStringLiteral("ﾈﾝｼｮｳ");
        d[size_t(65 + 3 * r)] = QStringLiteral("333333333333");
    }
    d[62] = QStringLiteral("五人目 444444444444");
    d[75] = QStringLiteral("五人目 555555555555");
    return d;
}

class SlipPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_scene = std::make_unique<testing_support::TestDatabase>();
        common::shared().CurrentCid = kCid;
        ASSERT_TRUE(addRow(QStringLiteral("JYUGYOIN"), {{QStringLiteral("CID"), kCid},
                                                        {QStringLiteral("JGICODE"), kCode},
                                                        {QStringLiteral("JGINAME"), QStringLiteral("山田 太郎")},
                                                        {QStringLiteral("JGIKANA"), QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ")},
                                                        {QStringLiteral("JGIKBN"), QStringLiteral("1")},
                                                        {QStringLiteral("MYNUMBER"), kMyNumber},
                                                        {QStringLiteral("BIRTHDAY"), QStringLiteral("19800510")},
                                                        {QStringLiteral("NYUSYABI"), QStringLiteral("20240401")}}));
    }

    QList<RecordingPrinter::Op> page(int n) const
    {
        QList<RecordingPrinter::Op> out;
        for (const RecordingPrinter::Op& op : m_rec->ops()) {
            if (op.page == n)
                out.append(op);
        }
        return out;
    }
    void printPlainSlip(const GensenData& data, qint16 eraYear = 6, const QString& eraName = QStringLiteral("令和"))
    {
        for (qint16 copy = 1; copy <= 4; ++copy) {
            GensenForm::PrintByPlainPaper(copy, eraYear, eraName);
            GensenValues::print_gensen_data(copy, kCode, QStringLiteral("2024"), data, 1270, 1050);
        }
        m_rec->endDoc();
    }

    std::unique_ptr<testing_support::TestDatabase> m_scene;
    platform::RecordingPrinterScope m_scope;
    RecordingPrinter* m_rec = &m_scope.printer();
};

// Strokes of the empty forms: copies 1 and 2 alike, copy 3 with its struck under-16 strips and
// notes box, copy 4 with every number strip struck; the diagonals go bottom left to top right.
TEST_F(SlipPrint, EachCopysFormHasItsStrokesAndDiagonals)
{
    for (qint16 copy = 1; copy <= 4; ++copy)
        GensenForm::PrintByPlainPaper(copy, 6, QStringLiteral("令和"));
    m_rec->endDoc();
    ASSERT_EQ(m_rec->pages().size(), 4);
    // The status row's blank cell on every copy; copy 3 adds the four under-16 strips and the
    // notes box, copy 4 the recipient's, the spouse's, eight dependants', the payer's and notes.
    const int expectedDiagonals[] = {1, 1, 6, 13};
    QList<int> strokes;
    for (int p = 1; p <= 4; ++p) {
        int shapes = 0;
        int diagonals = 0;
        for (const RecordingPrinter::Op& op : page(p)) {
            if (op.kind == RecordingPrinter::Kind::Text)
                continue;
            ++shapes;
            if (op.kind == RecordingPrinter::Kind::Line && op.x1 != op.x2 && op.y1 != op.y2) {
                ++diagonals;
                EXPECT_LT(op.x1, op.x2);
                EXPECT_GT(op.y1, op.y2);
            }
        }
        strokes.append(shapes);
        EXPECT_EQ(diagonals, expectedDiagonals[p - 1]) << "copy " << p;
    }
    EXPECT_EQ(strokes[0], strokes[1]);
    // Copy 3 loses the under-16 number cells, copy 4 every number cell.
    EXPECT_GT(strokes[0], strokes[2]);
    EXPECT_GT(strokes[2], strokes[3]);
    // The circle of the era year on copies 1 and 2 only.
    int circles[4] = {};
    for (const RecordingPrinter::Op& op : m_rec->ops(RecordingPrinter::Kind::Circle))
        ++circles[op.page - 1];
    EXPECT_EQ(circles[0], 1);
    EXPECT_EQ(circles[1], 1);
    EXPECT_EQ(circles[2] + circles[3], 0);
}

TEST_F(SlipPrint, CaptionsOfEachCopy)
{
    for (qint16 copy = 1; copy <= 4; ++copy)
        GensenForm::PrintByPlainPaper(copy, 6, QStringLiteral("令和"));
    m_rec->endDoc();
    const auto hasText = [this](int p, const QString& text) {
        for (const RecordingPrinter::Op& op : page(p)) {
            if (op.kind == RecordingPrinter::Kind::Text && op.text == text)
                return true;
        }
        return false;
    };
    const auto containsText = [this](int p, const QString& part) {
        for (const RecordingPrinter::Op& op : page(p)) {
            if (op.kind == RecordingPrinter::Kind::Text && op.text.contains(part))
                return true;
        }
        return false;
    };
    // Labels down the left margin: 市町村提出用 on 1 and 2, 税務署提出用 on 3, 受給者交付用 and 03 on 4.
    EXPECT_EQ(textsAt(page(1), 1076, 11350 + 120).value(0).text, QStringLiteral("市"));
    EXPECT_EQ(textsAt(page(2), 1076, 11350 + 120 * 6).value(0).text, QStringLiteral("用"));
    EXPECT_EQ(textsAt(page(3), 1076, 11350 + 120).value(0).text, QStringLiteral("税"));
    EXPECT_EQ(textsAt(page(4), 1076, 11350 + 120).value(0).text, QStringLiteral("受"));
    EXPECT_TRUE(hasText(4, QStringLiteral("03")));
    EXPECT_EQ(textsAt(page(1), 1006, 1515).value(0).text, QStringLiteral("給"));
    EXPECT_TRUE(hasText(3, QStringLiteral("給 与 所 得 の 源 泉 徴 収 票")));
    EXPECT_TRUE(hasText(3, QStringLiteral("整 理 欄")));
    EXPECT_TRUE(hasText(3, QStringLiteral("(備考)")));
    EXPECT_FALSE(hasText(4, QStringLiteral("(備考)")));
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(containsText(p, QStringLiteral("個人番号"))) << p;
    EXPECT_FALSE(containsText(4, QStringLiteral("個人番号")));
    EXPECT_TRUE(hasText(1, QStringLiteral("5人目以降の控除対象")));
    EXPECT_FALSE(hasText(3, QStringLiteral("5人目以降の控除対象")));
    // The era year in the status row's 年 cell on every copy.
    for (int p = 1; p <= 4; ++p)
        EXPECT_EQ(textsAt(page(p), 5146, 11250).value(0).text, QStringLiteral("6")) << p;
}

TEST_F(SlipPrint, YearCaptionAndCircledYear)
{
    struct Case {
        qint16 eraYear;
        const char* eraName;
        const char* caption;
        const char* circled;
        double circledX;
    };
    const Case cases[] = {
        {1, "令和", "令和元年分", "2", 956},
        {1, "平成", "平成1年分", "2", 956},
        {8, "令和", "令和8年分", "9", 956},
        {9, "令和", "令和9年分", "10", 886},
        {31, "平成", "平成31年分", "32", 886},
    };
    for (const Case& c : cases) {
        m_rec->clear();
        for (qint16 copy = 1; copy <= 4; ++copy)
            GensenForm::PrintByPlainPaper(copy, c.eraYear, QString::fromUtf8(c.eraName));
        m_rec->endDoc();
        const QString caption = QString::fromUtf8(c.caption);
        QList<int> captionPages;
        for (const RecordingPrinter::Op& op : m_rec->textsEqual(caption)) {
            EXPECT_EQ(op.x1, 2726);
            EXPECT_EQ(op.y1, 950);
            captionPages.append(op.page);
        }
        EXPECT_EQ(captionPages, (QList<int>{3, 4})) << c.caption;
        for (int p = 1; p <= 2; ++p) {
            const auto circled = textsAt(page(p), c.circledX, 1020);
            ASSERT_EQ(circled.size(), 1) << c.caption;
            EXPECT_EQ(circled[0].text, QString::fromUtf8(c.circled));
            EXPECT_EQ(circled[0].fontName, QStringLiteral("ＭＳ ゴシック"));
            EXPECT_EQ(circled[0].fontSize, 15);
        }
    }
}

// Where each number item starts on plain paper (the origin 1270, 1050 added).
struct NumberItem {
    const char* name;
    double x, y;
    QList<int> plainCopies;
};

TEST_F(SlipPrint, PersonalNumbersOnlyOnTheirCopies)
{
    printPlainSlip(sampleData());
    ASSERT_EQ(m_rec->pages().size(), 4);
    const NumberItem items[] = {
        {"employee", 1270 + 5180, 1050 + 510, {1, 2, 3}},
        {"spouse", 1270 + 1030, 1050 + 6510, {1, 2, 3}},
        {"dependant 1", 1270 + 1030, 1050 + 6740 + 460, {1, 2, 3}},
        {"dependant 4", 1270 + 1030, 1050 + 6740 + 690 * 3 + 460, {1, 2, 3}},
        {"under 16 no. 1", 1270 + 3295 + 1030, 1050 + 6740 + 460, {1, 2}},
        {"under 16 no. 4", 1270 + 3295 + 1030, 1050 + 6740 + 690 * 3 + 460, {1, 2}},
        {"fifth dependant", 1270 + 6600, 1050 + 6980, {1, 2, 3}},
        {"fifth under 16", 1270 + 6600, 1050 + 8600, {1, 2}},
        {"payer", 1270 + 3830 - 220 * 12, 1050 + 10460, {1, 2, 3}},
    };
    for (const NumberItem& item : items) {
        for (int p = 1; p <= 4; ++p) {
            EXPECT_EQ(!textsAt(page(p), item.x, item.y).isEmpty(), item.plainCopies.contains(p))
                << item.name << " on copy " << p;
        }
    }
    // Names and readings print on every copy, also on copy 4.
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(textsAt(page(p), 1270 + 3295 + 1000, 1050 + 6740 + 230).value(0).text, QStringLiteral("年少"));
        EXPECT_EQ(textsAt(page(p), 1270 + 5140, 1050 + 1260).value(0).text, QStringLiteral("山田 太郎"));
    }
}

TEST_F(SlipPrint, PreprintedFormCarriesEveryNumberOnOnePage)
{
    GensenValues::print_gensen_data_genshi(kCode, QStringLiteral("2024"), sampleData(), 565, -60);
    m_rec->endDoc();
    ASSERT_EQ(m_rec->pages().size(), 1);
    const auto ops = page(1);
    const NumberItem items[] = {
        {"employee", 565 + 4980, -60 + 700, {}},
        {"spouse", 565 + 1070, -60 + 6672, {}},
        {"under 16 no. 4", 565 + 3150 + 1070, -60 + 6898 + 687 * 3 + 452, {}},
        {"fifth dependant", 565 + 6380, -60 + 7115, {}},
        {"fifth under 16", 565 + 6380, -60 + 8700, {}},
        {"payer", 565 + 3700 - 205 * 12, -60 + 10550, {}},
    };
    for (const NumberItem& item : items)
        EXPECT_FALSE(textsAt(ops, item.x, item.y).isEmpty()) << item.name;
    // Nothing of the plain paper: no rule, no small-enterprise line, the era only as a mark.
    for (const RecordingPrinter::Op& op : ops)
        EXPECT_EQ(op.kind, RecordingPrinter::Kind::Text);
    EXPECT_TRUE(m_rec->textsEqual(QStringLiteral("昭和")).isEmpty());
    EXPECT_EQ(textsAt(ops, 565 + 5630, -60 + 10340).value(0).text, QStringLiteral("*"));
}

TEST_F(SlipPrint, PremiumsSplitAndTheHousingLoanBox)
{
    struct Case {
        const char* tax;
        const char* credit;
        const char* boxThousands;
        const char* boxLast;
        const char* possible;
    };
    const Case cases[] = {
        {"30000", "200000", "30", "000", "200,000"},
        {"300000", "200000", "200", "000", ""},
        {"200000", "200000", "200", "000", ""},
        // A negative tax shows as 0 in the box, never a cut "100".
        {"-100", "200000", "", "0", "200,000"},
        {"0", "0", "", "0", ""},
    };
    const double x0 = 1270;
    const double premY = 1050 + 3650;
    for (const Case& c : cases) {
        m_rec->clear();
        GensenData d = sampleData();
        d[8] = QStringLiteral("250000");
        d[19] = QStringLiteral("999");
        d[20] = QStringLiteral("1234");
        d[21] = QString::fromLatin1(c.tax);
        d[22] = QString::fromLatin1(c.credit);
        GensenValues::print_gensen_data(1, kCode, QStringLiteral("2024"), d, 1270, 1050);
        m_rec->endDoc();
        const auto cells = row(page(1), premY);
        EXPECT_EQ(joined(cells, x0 + 10, x0 + 900), QStringLiteral("250"));
        EXPECT_EQ(joined(cells, x0 + 950, x0 + 1300), QStringLiteral("000"));
        EXPECT_EQ(joined(cells, x0 + 1900, x0 + 2700), QString());
        EXPECT_EQ(joined(cells, x0 + 2750, x0 + 3200), QStringLiteral("999"));
        EXPECT_EQ(joined(cells, x0 + 3700, x0 + 4600), QStringLiteral("1"));
        EXPECT_EQ(joined(cells, x0 + 4650, x0 + 5000), QStringLiteral("234"));
        EXPECT_EQ(joined(cells, x0 + 5600, x0 + 6500), QString::fromLatin1(c.boxThousands)) << c.tax;
        EXPECT_EQ(joined(cells, x0 + 6550, x0 + 7000), QString::fromLatin1(c.boxLast)) << c.tax;
        EXPECT_EQ(joined(row(page(1), 1050 + 5730), x0 + 1000, x0 + 1750).trimmed(), QString::fromLatin1(c.possible))
            << c.tax;
    }
}

TEST_F(SlipPrint, CountsOfZeroAndTheSpouseFlag)
{
    GensenData d = sampleData();
    d[11] = QStringLiteral("380000");
    d[12] = QStringLiteral("0");
    d[13] = QStringLiteral("2");
    d[39] = QStringLiteral("0");
    GensenValues::print_gensen_data(1, kCode, QStringLiteral("2024"), d, 1270, 1050);
    m_rec->endDoc();
    const auto cells = row(page(1), 1050 + 3000);
    // No spouse: neither mark nor deduction; a count of 0 prints nothing, 2 prints.
    EXPECT_EQ(cells, (QList<QPair<double, QString>>{{1270 + 2700, QStringLiteral("2")}}));
    EXPECT_TRUE(textsAt(page(1), 1270 + 110, 1050 + 3050).isEmpty());
}

TEST_F(SlipPrint, FreeTextsWrapAndAlwaysFitTheirBoxes)
{
    GensenData d = sampleData();
    d[62] = QString(25, QChar(u'あ'));
    d[75] = QString(160, QChar(u'い'));
    GensenValues::print_gensen_data(1, kCode, QStringLiteral("2024"), d, 1270, 1050);
    m_rec->endDoc();
    QMap<double, int> perLine62;
    double minX = 1e9, maxX = 0, maxY75 = 0;
    int size75 = 0;
    for (const RecordingPrinter::Op& op : m_rec->texts()) {
        if (op.text == QStringLiteral("あ")) {
            ++perLine62[op.y1];
            EXPECT_EQ(op.fontSize, 5);
        }
        if (op.text == QStringLiteral("い")) {
            minX = std::min(minX, op.x1);
            maxX = std::max(maxX, op.x1);
            maxY75 = std::max(maxY75, op.y1);
            size75 = op.fontSize;
        }
    }
    // 25 characters at 10 a line from Y+6980.
    EXPECT_EQ(perLine62, (QMap<double, int>{{1050 + 6980, 10}, {1050 + 7080, 10}, {1050 + 7180, 5}}));
    // 160 characters do not fit at 5 points: a smaller size, inside the box's frame.
    EXPECT_LT(size75, 5);
    EXPECT_GE(minX, 1270 + 6600);
    const double pitch = 100.0 * size75 / 5;
    EXPECT_LE(maxX + pitch, 1226 + 7660);
    EXPECT_LE(maxY75 + pitch, 1000 + 9510);
}

// How wide a recorded text stands on the page, measured in its recorded font on a printer of its
// own, so that the one under test records nothing meanwhile.
double drawnWidth(const RecordingPrinter::Op& op)
{
    RecordingPrinter ruler;
    ruler.setFont(op.fontName, op.fontSize);
    return ruler.textWidth(op.text);
}

// A figure of more digits than its cells is never cut. In a box whose thousands are marked off by
// dotted rules (the amounts row) its last eight digits keep their cells and the leading ones go
// before the first cell, clear of the box's rule, smaller when they need to be; elsewhere it prints
// whole as one text right-aligned in its cells, in a smaller size when it does not fit them.
TEST_F(SlipPrint, LargeFiguresShrinkInsteadOfBeingCut)
{
    struct Case {
        int element;
        const char* amount;
        const char* leading;  // printed as one text before the cells, or the whole figure
        const char* inCells;  // printed a digit a cell, the last at lastCell
        int size;             // the item's own size
        bool smaller;         // leading printed below it
        double cellLeft;      // the box's rule on the page
        double rowY;
    };
    const Case cases[] = {
        {6, "123456789", "1", "23456789", 10, false, 1226 + 1310, 1050 + 2040},
        {6, "1234567890123456", "12345678", "90123456", 10, true, 1226 + 1310, 1050 + 2040},
        {25, "1234567890", "1,234,567,890", "", 7, true, 1226 + 1015, 1050 + 4760},
    };
    const double lastCell = 1270 + 2710;
    for (const Case& c : cases) {
        m_rec->clear();
        GensenData d = sampleData();
        d[size_t(c.element)] = QString::fromLatin1(c.amount);
        GensenValues::print_gensen_data(1, kCode, QStringLiteral("2024"), d, 1270, 1050);
        m_rec->endDoc();
        QList<RecordingPrinter::Op> whole;
        for (const RecordingPrinter::Op& op : m_rec->textsEqual(QString::fromLatin1(c.leading))) {
            if (std::abs(op.y1 - c.rowY) < 200 && op.x1 >= 1226 + 1000 && op.x1 < 1226 + 2000)
                whole.append(op);
        }
        ASSERT_EQ(whole.size(), 1) << c.amount;
        EXPECT_EQ(whole[0].fontSize < c.size, c.smaller) << c.amount;
        EXPECT_LE(whole[0].fontSize, c.size);
        EXPECT_GE(whole[0].x1, c.cellLeft) << c.amount;
        const QString inCells = QString::fromLatin1(c.inCells);
        for (qsizetype k = 0; k < inCells.size(); ++k) {
            const double x = lastCell - 185 * (inCells.size() - 1 - k);
            EXPECT_EQ(textsAt(page(1), x, 1050 + 2040).value(0).text, inCells.mid(k, 1)) << c.amount << " " << k;
        }
        if (!inCells.isEmpty()) {
            EXPECT_LE(whole[0].x1 + drawnWidth(whole[0]), lastCell - 185 * (inCells.size() - 1)) << c.amount;
        }
    }
}

TEST_F(SlipPrint, RemarksOneLineEach)
{
    GensenData d = sampleData();
    d[32] = QStringLiteral("前職分を加算");
    d[33] = QStringLiteral(" 二行目 ");
    GensenValues::print_gensen_data(4, kCode, QStringLiteral("2024"), d, 1270, 1050);
    m_rec->endDoc();
    EXPECT_EQ(textsAt(page(1), 1270 + 370, 1050 + 4080).value(0).text, QStringLiteral("前職分を加算"));
    EXPECT_EQ(textsAt(page(1), 1270 + 370, 1050 + 4230).value(0).text, QStringLiteral(" 二行目 "));
}


// The free texts of a slip stay in their cells: the address (the master takes 70 characters; 32
// already reached the 氏名 caption and hid the reading), the reading and the name, the remarks,
// the payer's address and name. A long one prints whole, smaller, from its own place; a short
// one keeps its size and place.
TEST_F(SlipPrint, LongTextsKeepToTheirCells)
{
    const QString longAddress1 = QString(35, QChar(u'東')) + QString(35, QChar(u'京'));
    const QString longAddress2 = QStringLiteral("ビル") + QString(60, QChar(u'階'));
    const QString longName = QString(20, QChar(u'濱'));
    const QString longKana = QString(20, QChar(u'ヤ'));
    common::db().execute(QStringLiteral("UPDATE JYUGYOIN SET ADD1 = ?, ADD2 = ?, JGINAME = ?, JGIKANA = ? "
                                        "WHERE JGICODE = ?"),
                         {longAddress1, longAddress2, longName, longKana, kCode});
    GensenData d = sampleData();
    d[32] = QString(50, QChar(u'摘'));
    d[33] = QString(90, QChar(u'要'));
    d[34] = QStringLiteral("前職分を加算");
    d[2] = QString(40, QChar(u'港'));
    d[3] = QString(30, QChar(u'区'));
    d[4] = QString(40, QChar(u'社'));
    // Plain paper: the form's rules, at the form's origin (1226, 1000).
    const double form = 1226;
    struct Case {
        QString text;
        double x;        // where it starts, on the page
        double cellEnd;  // the rule that ends its cell, on the page
        int points;      // its size where it fits
        bool fits;
    };
    const Case cases[] = {
        {longAddress1, 1270 + 750, form + 4180, 8, false},
        {longAddress2, 1270 + 750, form + 4180, 8, false},
        {longKana, 1270 + 5140, form + 7660, 7, false},
        {longName, 1270 + 5140, form + 7660, 12, false},
        {d[32], 1270 + 370, form + 7660, 6, true},
        {d[33], 1270 + 370, form + 7660, 6, false},
        {d[34], 1270 + 370, form + 7660, 6, true},
        {d[2] + d[3], 1270 + 1200, form + 7660, 7, false},
        {d[4], 1270 + 1200, form + 5135, 7, false},
        {QStringLiteral("〒"), 1270 + 750, form + 4180, 8, true},
    };
    GensenValues::print_gensen_data(1, kCode, QStringLiteral("2024"), d, 1270, 1050);
    m_rec->endDoc();
    for (const Case& c : cases) {
        const auto drawn = m_rec->textsEqual(c.text);
        ASSERT_EQ(drawn.size(), 1) << c.text.toStdString();
        const RecordingPrinter::Op& op = drawn[0];
        EXPECT_EQ(op.x1, c.x) << c.text.toStdString();
        EXPECT_LE(op.x1 + drawnWidth(op), c.cellEnd) << c.text.toStdString();
        if (c.fits)
            EXPECT_EQ(op.fontSize, c.points) << c.text.toStdString();
        else
            EXPECT_LT(op.fontSize, c.points) << c.text.toStdString();
    }
    // A fitted text keeps its line: its baseline stays where the text in its own size stands.
    const RecordingPrinter::Op name = m_rec->textsEqual(longName).value(0);
    RecordingPrinter ruler;
    ruler.setFont(name.fontName, 12);
    const double baseline = 1050 + 1260 + ruler.textAscent();
    ruler.setFont(name.fontName, name.fontSize);
    EXPECT_NEAR(name.y1 + ruler.textAscent(), baseline, 1.0);

    // The preprinted form: the same texts whole and smaller, from their places on that form.
    m_rec->clear();
    GensenValues::print_gensen_data_genshi(kCode, QStringLiteral("2024"), d, 565, -60);
    m_rec->endDoc();
    const struct {
        QString text;
        double x;
        int points;
    } preprinted[] = {{longAddress1, 565 + 800, 8}, {longName, 565 + 4980, 12}, {d[33], 565 + 430, 6}};
    for (const auto& c : preprinted) {
        const auto drawn = m_rec->textsEqual(c.text);
        ASSERT_EQ(drawn.size(), 1) << c.text.toStdString();
        EXPECT_EQ(drawn[0].x1, c.x) << c.text.toStdString();
        EXPECT_LT(drawn[0].fontSize, c.points) << c.text.toStdString();
    }
    EXPECT_LE(m_rec->textsEqual(longName).value(0).x1 + drawnWidth(m_rec->textsEqual(longName).value(0)),
              565 + 7310);
}

// The run: four pages per employee on plain paper, one on the preprinted form; an employee whose
// record the filler refuses is left out and the others print.
TEST_F(SlipPrint, RunPagesAndSkippedEmployee)
{
    ASSERT_TRUE(addRow(QStringLiteral("JYUGYOIN"), {{QStringLiteral("CID"), kCid},
                                                    {QStringLiteral("JGICODE"), QStringLiteral("00003")},
                                                    {QStringLiteral("JGINAME"), QStringLiteral("佐藤")}}));
    const auto fill = [](const QString& code, GensenData& data) {
        if (code == QStringLiteral("00002"))
            return false;
        const GensenData sample = sampleData();
        for (int n = 6; n <= 75; ++n)
            data[size_t(n)] = sample[size_t(n)];
        return true;
    };
    const QStringList codes{kCode, QStringLiteral("00002"), QStringLiteral("00003")};
    auto result = withholding_slip::printSlips(SlipPaper::Plain, QStringLiteral("2024"), codes, fill,
                                               QStringLiteral("test"));
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(result.printed, 2);
    EXPECT_EQ(result.skipped, QStringList{QStringLiteral("00002")});
    EXPECT_EQ(m_rec->pages().size(), 8);
    EXPECT_EQ(m_rec->finishedDocuments(), 1);
    EXPECT_EQ(m_rec->pages().first().paperCode, platform::paper::B5);
    // The second employee's four pages carry that employee's name.
    EXPECT_EQ(textsAt(page(5), 1270 + 5140, 1050 + 1260).value(0).text, QStringLiteral("佐藤"));
    EXPECT_EQ(textsAt(page(8), 1270 + 5140, 1050 + 1260).value(0).text, QStringLiteral("佐藤"));

    m_rec->clear();
    result = withholding_slip::printSlips(SlipPaper::Preprinted, QStringLiteral("2024"), codes, fill,
                                          QStringLiteral("test"));
    EXPECT_EQ(m_rec->pages().size(), 2);
}

// A value that cannot be read ends the run: the document is dropped, not ended half-printed, and
// the failure reported under the run's place.
TEST_F(SlipPrint, FailureDropsTheDocument)
{
    testing_support::ScriptedMessages messages;
    messages.expect(QStringLiteral("エラーが発生しました"));
    const auto fill = [](const QString&, GensenData& data) {
        data = sampleData();
        data[12] = QStringLiteral("x");
        return true;
    };
    const auto result = withholding_slip::printSlips(SlipPaper::Plain, QStringLiteral("2024"), {kCode}, fill,
                                                     QStringLiteral("PrtGensen.cmdPrint_Click"));
    EXPECT_FALSE(result.completed);
    EXPECT_EQ(m_rec->finishedDocuments(), 0);
    EXPECT_EQ(m_rec->abortedDocuments(), 1);
    EXPECT_TRUE(messages.allShown());
}

TEST_F(SlipPrint, ParticularsOfTheEmployee)
{
    struct Case {
        const char* kind;
        const char* title;
        double titleX;
        const char* payment;
        double paymentX;
    };
    const Case cases[] = {
        {"4", "アルバイト", 5110, "給与", 400},
        {"3", "パート", 5140, "給与・賞与", 110},
        {"0", "役員", 5140, "報酬", 400},
        {"5", "", 0, "", 0},
        // A restored kind text may hold any number: one beyond every kind names none.
        {"1e300", "", 0, "", 0},
        {"-1e17", "", 0, "", 0},
        {"9.3e18", "", 0, "", 0},
        {"3.5", "パート", 5140, "給与・賞与", 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        m_rec->clear();
        common::db().execute(QStringLiteral("UPDATE JYUGYOIN SET JGIKBN = ?, ADD2 = ?, TAISYABI = ? WHERE JGICODE = ?"),
                             {QString::fromLatin1(c.kind), QStringLiteral("2階"), QStringLiteral("20240331"), kCode});
        GensenValues::print_gensen_data(1, kCode, QStringLiteral("2024"), sampleData(), 1270, 1050);
        m_rec->endDoc();
        const auto ops = page(1);
        if (*c.title) {
            EXPECT_EQ(textsAt(ops, 1270 + c.titleX, 1050 + 740).value(0).text, QString::fromUtf8(c.title));
            EXPECT_EQ(textsAt(ops, 1270 + c.paymentX, 1050 + 2035).value(0).text, QString::fromUtf8(c.payment));
        } else {
            EXPECT_TRUE(row(ops, 1050 + 740).isEmpty());
            EXPECT_TRUE(row(ops, 1050 + 2035).isEmpty());
        }
        // A second address line moves the address 200 lower; the reading with a blank 10 lower.
        EXPECT_EQ(textsAt(ops, 1270 + 750, 1050 + 1150).value(0).text, QStringLiteral("2階"));
        EXPECT_EQ(textsAt(ops, 1270 + 5140, 1050 + 980).value(0).text, QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ"));
        // Left in the year (the hire in the same year gives way): 退職, 03 and 31; born 昭和55.
        EXPECT_EQ(textsAt(ops, 1270 + 3530, 1050 + 10200).value(0).text, QStringLiteral("*"));
        EXPECT_TRUE(textsAt(ops, 1270 + 3250, 1050 + 10200).isEmpty());
        EXPECT_EQ(textsAt(ops, 1270 + 4330, 1050 + 10190).value(0).text, QStringLiteral("03"));
        EXPECT_EQ(textsAt(ops, 1270 + 4780, 1050 + 10190).value(0).text, QStringLiteral("31"));
        EXPECT_EQ(textsAt(ops, 1270 + 5560, 1050 + 10200).value(0).text, QStringLiteral("昭和"));
        EXPECT_EQ(textsAt(ops, 1270 + 6410, 1050 + 10200).value(0).text, QStringLiteral("55"));
    }
}

// Stored dates are cut by position into their parts: a character beyond the basic plane (a
// surrogate pair) on either side of a cut prints whole in its part and never as two halves, on the
// plain copies and on the preprinted form.
TEST_F(SlipPrint, StoredDatesAreCutInWholeCharacters)
{
    const struct {
        const char* name;
        QString hire, leave, birth;
        QString month, day;           // of joining or leaving
        QString birthMonth, birthDay; // after the era year 55 (昭和)
    } cases[] = {
        {"HireMonthEndsInAPair", QStringLiteral("20240𠮷01"), QString(), QStringLiteral("19800510"),
         QStringLiteral("0𠮷"), QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("10")},
        {"HireDayEndsInAPair", QStringLiteral("2024040𠮷"), QString(), QStringLiteral("19800510"),
         QStringLiteral("04"), QStringLiteral("0𠮷"), QStringLiteral("05"), QStringLiteral("10")},
        {"LeaveMonthAndDayHoldPairs", QStringLiteral("20240401"), QStringLiteral("20240𠮷𠮷1"),
         QStringLiteral("19800510"), QStringLiteral("0𠮷"), QStringLiteral("𠮷1"), QStringLiteral("05"),
         QStringLiteral("10")},
        {"BirthMonthEndsInAPair", QStringLiteral("20240401"), QString(), QStringLiteral("19800𠮷10"),
         QStringLiteral("04"), QStringLiteral("01"), QStringLiteral("0𠮷"), QStringLiteral("10")},
        {"BirthDayEndsInAPair", QStringLiteral("20240401"), QString(), QStringLiteral("1980051𠮷"),
         QStringLiteral("04"), QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("1𠮷")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        common::db().execute(QStringLiteral("UPDATE JYUGYOIN SET NYUSYABI = ?, TAISYABI = ?, BIRTHDAY = ? WHERE JGICODE = ?"),
                             {c.hire, c.leave, c.birth, kCode});
        for (const bool plain : {true, false}) {
            SCOPED_TRACE(plain ? "plain paper" : "preprinted form");
            m_rec->clear();
            if (plain) {
                printPlainSlip(sampleData());
            } else {
                GensenValues::print_gensen_data_genshi(kCode, QStringLiteral("2024"), sampleData(), 565, -60);
                m_rec->endDoc();
            }
            const QStringList halves = testing_support::textsWithHalfCharacters(*m_rec);
            EXPECT_TRUE(halves.isEmpty()) << halves.join(u' ').toStdString();
            const auto at = [&](int plainX, int plainY, int preX, int preY) {
                return plain ? textsAt(page(1), 1270 + plainX, 1050 + plainY).value(0).text
                             : textsAt(page(1), 565 + preX, -60 + preY).value(0).text;
            };
            EXPECT_EQ(at(4330, 10190, 4245, 10340), c.month);
            EXPECT_EQ(at(4780, 10190, 4700, 10340), c.day);
            EXPECT_EQ(at(6410, 10200, 6210, 10340), QStringLiteral("55"));
            EXPECT_EQ(at(6860, 10200, 6660, 10340), c.birthMonth);
            EXPECT_EQ(at(7330, 10200, 7110, 10340), c.birthDay);
        }
    }
}

// An employee code without a row prints the values and no particulars, and reports nothing.
TEST_F(SlipPrint, MissingEmployeeRowPrintsTheValuesAlone)
{
    GensenValues::print_gensen_data(1, QStringLiteral("09999"), QStringLiteral("2024"), sampleData(), 1270, 1050);
    m_rec->endDoc();
    EXPECT_TRUE(textsAt(page(1), 1270 + 5140, 1050 + 265).isEmpty());
    EXPECT_EQ(joined(row(page(1), 1050 + 2040), 1270 + 1300, 1270 + 2800), QStringLiteral("5100000"));
}

TEST(SlipWrap, FitsTheBoxAtTheLargestSize)
{
    struct Case {
        qsizetype characters;
        int points, perLine, lines;
    };
    // The plain box of the fifth and later dependants: 1016 wide, 1330 high. A text the box holds at
    // no size (a stored one far longer than its field takes) is laid out at size 1 by the beginning
    // that shows it: one line more than the box's 66.
    const Case cases[] = {{25, 5, 10, 3},   {130, 5, 10, 13}, {131, 4, 12, 11},
                          {260, 3, 16, 17}, {0, 5, 10, 0},    {100000, 1, 50, 67}};
    for (const Case& c : cases) {
        const auto w = GensenValues::fitWrap(QString(c.characters, QChar(u'あ')), 1016, 1330, 5, 100);
        EXPECT_EQ(w.points, c.points) << c.characters;
        EXPECT_EQ(w.perLine, c.perLine) << c.characters;
        EXPECT_EQ(w.lines, c.lines) << c.characters;
    }
}

} // namespace
