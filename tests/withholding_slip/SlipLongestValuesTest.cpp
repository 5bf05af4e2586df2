// Every text of the withholding slip at the longest value its field takes: on the four plain-paper
// copies nothing may run over a rule of the form, another text or the page's edge; on the
// preprinted form, which has no rules of ours, nothing may run over another text or past the
// limits of the cells the values are placed in.
#include "support/PdfTextChecks.h"
#include "support/PrintCellChecks.h"
#include "support/SceneRows.h"
#include "support/TestDatabase.h"

#include "withholding_slip/GensenForm.h"
#include "withholding_slip/GensenValues.h"
#include "withholding_slip/LineBreaks.h"
#include "withholding_slip/SlipPrint.h"

#include "common/SharedState.h"
#include "platform/PdfPrinter.h"
#include "platform/Printers.h"
#include "platform/RecordingPrinter.h"

#include <QMap>
#include <QRectF>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>
#include <gtest/gtest.h>

using platform::RecordingPrinter;
using withholding_slip::GensenData;
using withholding_slip::GensenForm;
using withholding_slip::GensenValues;

namespace {

const QString kCid = QStringLiteral("51");
// The widest code the field takes: five half-width capitals.
const QString kCode = QStringLiteral("WWWWW");
// A year whose era year has two digits, and dates within it, so that every date cell is full.
const QString kYear = QStringLiteral("2049");

QString repeated(int n, char16_t c)
{
    return QString(n, QChar(c));
}

// A reading of the field's 20 characters with the blank between family and given name, which
// lowers it.
QString longKana()
{
    return repeated(9, u'ヤ') + QStringLiteral("　") + repeated(10, u'ヲ');
}

// The free text about further persons, at its length, as users write it: names with their
// personal numbers in brackets, separated by commas.
QString furtherPersons(int length)
{
    QString out;
    for (int i = 0; out.size() < length; ++i)
        out += QStringLiteral("長谷川太郎（１２３４５６７８９０１２）、");
    return out.left(length);
}

// What varies between the prints: the employee's kind (the kind and payment texts and their
// places), the sign of the amounts the user enters, and whether the spouse is elderly (the spouse
// mark's cell).
struct Variant {
    const char* kind;
    const char* amount;     // every amount field of the year-end screen (-99,999,999 to 99,999,999)
    const char* pension;    // the national pension field (-9,999,999 to 9,999,999)
    const char* count;      // every count field (-99 to 99)
    bool elderlySpouse;
};

const Variant kVariants[] = {
    {"1", "99999999", "9999999", "99", false},
    {"4", "-99999999", "-9999999", "-99", true},
    {"0", "99999999", "-9999999", "-99", true},
    {"2", "9999999", "999999", "99", false},
};

GensenData longestData(const Variant& v)
{
    GensenData d;
    const QString amount = QString::fromLatin1(v.amount);
    const QString count = QString::fromLatin1(v.count);
    d[1] = QStringLiteral("999-9999");
    d[2] = repeated(60, u'港');
    d[3] = repeated(60, u'區');
    d[4] = repeated(60, u'社');
    d[5] = QStringLiteral("0999-9999-99999");
    d[76] = QStringLiteral("9999999999999");
    // The year's pay and tax withheld are sums of three sources, each up to the amount fields'
    // widest: nine digits.
    d[6] = QStringLiteral("999999999");
    d[7] = QStringLiteral("999999999");
    // The results of the calculation: never negative, no wider than the result fields.
    for (int n : {9, 10, 19, 20})
        d[size_t(n)] = QStringLiteral("99999999");
    // The spouse deduction is at most 480,000 by the rules.
    d[11] = QStringLiteral("480000");
    // What the user enters, and the social insurance that sums two entries.
    for (int n : {8, 24, 25, 26, 27, 28, 29, 30, 45, 46, 77})
        d[size_t(n)] = amount;
    d[23] = QString::fromLatin1(v.pension);
    for (int n : {13, 14, 15, 16, 17, 18, 35, 38, 39, 40})
        d[size_t(n)] = count;
    d[12] = QStringLiteral("1");
    d[37] = v.elderlySpouse ? QStringLiteral("1") : QStringLiteral("0");
    d[36] = QStringLiteral("1");
    // The tax below the credit: the box shows the tax and the credit goes to its own cell.
    d[21] = QStringLiteral("9999999");
    d[22] = QStringLiteral("99999999");
    d[31] = kYear + QStringLiteral("1231");
    d[42] = kYear + QStringLiteral("1130");
    d[43] = QStringLiteral("住（特）");
    d[44] = QStringLiteral("認（特）");
    for (int n = 32; n <= 34; ++n)
        d[size_t(n)] = repeated(50, u'摘');
    d[47] = repeated(20, u'濱');
    d[48] = longKana();
    d[49] = QStringLiteral("999999999999");
    for (int r = 0; r < 4; ++r) {
        for (int first : {50, 63}) {
            d[size_t(first + 3 * r)] = repeated(20, u'髙');
            d[size_t(first + 3 * r + 1)] = longKana();
            d[size_t(first + 3 * r + 2)] = QStringLiteral("999999999999");
        }
    }
    d[62] = furtherPersons(260);
    d[75] = furtherPersons(160);
    return d;
}

// The form prints the 円 of one amount and the 内 of the next as one text whose blanks stand over
// the rule between the two columns; its characters stay clear of it.
testing_support::OverprintOptions plainPaperOptions()
{
    testing_support::OverprintOptions options;
    options.skip = [](const RecordingPrinter::Op& op) { return op.text == QStringLiteral("円  内"); };
    return options;
}

class SlipLongestValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_scene = std::make_unique<testing_support::TestDatabase>();
        common::shared().CurrentCid = kCid;
    }

    void addEmployee(const Variant& v)
    {
        common::db().execute(QStringLiteral("DELETE FROM JYUGYOIN"));
        ASSERT_TRUE(testing_support::addRow(
            QStringLiteral("JYUGYOIN"),
            {{QStringLiteral("CID"), kCid},
             {QStringLiteral("JGICODE"), kCode},
             {QStringLiteral("JGINAME"), repeated(20, u'濱')},
             {QStringLiteral("JGIKANA"), longKana()},
             {QStringLiteral("JGIKBN"), QString::fromLatin1(v.kind)},
             {QStringLiteral("ZIP"), QStringLiteral("999-9999")},
             {QStringLiteral("ADD1"), repeated(70, u'東')},
             {QStringLiteral("ADD2"), repeated(70, u'京')},
             {QStringLiteral("MYNUMBER"), QStringLiteral("999999999999")},
             {QStringLiteral("GAIJINKBN"), QStringLiteral("1")},
             {QStringLiteral("BIRTHDAY"), QStringLiteral("19881228")},
             {QStringLiteral("NYUSYABI"), kYear + QStringLiteral("0401")},
             {QStringLiteral("TAISYABI"), kYear + QStringLiteral("1231")}}));
    }

    void printPlain(const GensenData& data)
    {
        const withholding_slip::SlipEra era = withholding_slip::eraOfYear(kYear);
        for (qint16 copy = 1; copy <= 4; ++copy) {
            GensenForm::PrintByPlainPaper(copy, era.year, era.name);
            GensenValues::print_gensen_data(copy, kCode, kYear, data, GensenValues::kPlainX, GensenValues::kPlainY);
        }
        m_rec->endDoc();
    }

    std::unique_ptr<testing_support::TestDatabase> m_scene;
    platform::RecordingPrinterScope m_scope;
    RecordingPrinter* m_rec = &m_scope.printer();
};

TEST_F(SlipLongestValues, PlainPaperNothingOverprintsOnAnyCopy)
{
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(std::string("kind ") + v.kind + ", amounts " + v.amount);
        addEmployee(v);
        m_rec->clear();
        printPlain(longestData(v));
        ASSERT_EQ(m_rec->pages().size(), 4);
        const QStringList found = testing_support::overprints(*m_rec, plainPaperOptions());
        EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    }
}

// The cells the values of the preprinted form are placed in, as offsets from the values' origin:
// the printed form's own rules are not ours to draw, so each value is held to the room its place
// leaves it. A figure placed a character a cell owns its cells, from the first cell's character to
// the end of the last's; a free text runs from its place to the next item on its line or to the
// form's right-hand edge (7310, where the wrapped boxes end).
struct Cell {
    const char* name;
    int left, right;  // x offsets
    int line;         // y offset of the line placed there (a fitted text stands a little lower)
    int lines = 1;    // lines below it (wrapped boxes), each `step` lower
    int step = 0;
};

// Cells of figures placed Right: n characters at the pitch, the last at dxRight.
Cell figure(const char* name, int dxRight, int n, int pitch, int charWidth, int line)
{
    return {name, dxRight - (n - 1) * pitch - 20, dxRight + charWidth + 15, line};
}

QList<Cell> preprintedCells()
{
    constexpr int kEdge = 7310;
    QList<Cell> cells = {
        {"受給者番号", 4980, kEdge, 460},
        {"postal code and address", 800, 3976, 930, 3, 230},
        {"個人番号", 4980, kEdge, 700},
        {"役職名", 4950, kEdge, 925},
        {"フリガナ", 4980, kEdge, 1145},
        {"氏名", 4980, kEdge, 1440},
        {"種別", 280, 1510, 2160},
        figure("支払金額", 2840, 8, 185, 100, 2190),
        figure("給与所得控除後の金額", 4300, 8, 185, 100, 2190),
        figure("所得控除の額の合計額", 5750, 8, 185, 100, 2190),
        figure("源泉徴収税額", 7220, 8, 185, 100, 2190),
        figure("配偶者特別控除の額", 2260, 7, 150, 100, 3150),
        {"特定", 2770, 2770 + 3020 - 44 - 2700, 3150},
        {"老人 内", 3475, 3475 + 3720 - 44 - 3400, 3150},
        {"老人", 3870, 3870 + 4130 - 44 - 3800, 3150},
        {"その他", 4570, 4570 + 4810 - 44 - 4500, 3150},
        {"16歳未満", 5300, 5300 + 5700 - 44 - 5280, 3150},
        {"障害者 特別 内", 5790, 5790 + 6120 - 44 - 5820, 3150},
        {"障害者 特別", 6190, 6190 + 6540 - 44 - 6200, 3150},
        {"障害者 その他", 6645, 6645 + 7060 - 44 - 6700, 3150},
        {"非居住者", 7090, 7090 + 7660 - 44 - 7250, 3150},
        figure("社会保険料 千", 820, 6, 140, 100, 3760),
        figure("社会保険料", 1400, 3, 140, 100, 3760),
        figure("生命保険料 千", 2620, 6, 140, 100, 3760),
        figure("生命保険料", 3170, 3, 140, 100, 3760),
        figure("地震保険料 千", 4400, 6, 130, 100, 3760),
        figure("地震保険料", 4950, 3, 140, 100, 3760),
        figure("住宅借入金 千", 6250, 6, 130, 100, 3760),
        figure("住宅借入金", 6750, 3, 140, 100, 3760),
        {"摘要", 430, kEdge, 4210, 3, 150},
        figure("新生命保険料", 1700, 9, 80, 70, 4930),
        figure("旧生命保険料", 3050, 9, 80, 70, 4930),
        figure("介護医療保険料", 4410, 9, 80, 70, 4930),
        figure("新個人年金保険料", 5760, 9, 80, 70, 4930),
        figure("旧個人年金保険料", 7220, 9, 80, 70, 4930),
        figure("適用数", 1720, 4, 70, 60, 5430),
        figure("可能額", 1740, 9, 70, 60, 5880),
        {"居住開始 年", 2530, 3125, 5430, 2, 450},
        {"居住開始 月", 3140, 3535, 5430, 2, 450},
        {"居住開始 日", 3550, 4000, 5430, 2, 450},
        {"特別控除区分", 4340, 5065, 5430, 2, 450},
        figure("年末残高", 7200, 11, 70, 60, 5430),
        figure("年末残高 2回目", 7200, 11, 70, 60, 5880),
        {"配偶者 フリガナ", 1050, 2650, 6220},
        {"配偶者 氏名", 1050, 2650, 6446},
        figure("配偶者 個人番号", 1070 + 11 * 182, 12, 182, 70, 6672),
        figure("配偶者の合計所得", 4430, 9, 70, 60, 6440),
        figure("国民年金保険料等", 5760, 9, 70, 60, 6440),
        figure("旧長期損害保険料", 7220, 9, 70, 60, 6440),
        {"5人目以降の控除対象扶養親族", 6380, kEdge, 7115, 13, 100},
        {"5人目以降の16歳未満の扶養親族", 6380, kEdge, 8700, 9, 100},
        figure("支払者 個人番号又は法人番号", 3700, 13, 205, 70, 10550),
        {"支払者 住所", 1200, kEdge, 10830, 2, 150},
        {"支払者 氏名", 1200, 5091, 11250},
        {"電話", 5510, kEdge, 11250},
    };
    for (int r = 0; r < 4; ++r) {
        const int t = 6898 + 687 * r;
        for (int c : {0, 3150}) {
            cells.append({"扶養親族 フリガナ", c + 1050, c + 2650, t});
            cells.append({"扶養親族 氏名", c + 1050, c + 2650, t + 226});
            cells.append(figure("扶養親族 個人番号", c + 1070 + 11 * 182, 12, 182, 70, t + 452));
        }
    }
    return cells;
}

// The texts on the preprinted page that run out of the cell they are placed in.
QStringList outOfCells(const RecordingPrinter& rec)
{
    const QList<Cell> cells = preprintedCells();
    const double x0 = GensenValues::kPreprintedX, y0 = GensenValues::kPreprintedY;
    QStringList found;
    for (const RecordingPrinter::Op& op : rec.texts()) {
        if (op.text.trimmed().isEmpty())
            continue;
        const testing_support::DrawnText d = testing_support::measureDrawnText(op);
        for (const Cell& c : cells) {
            const double left = x0 + c.left, right = x0 + c.right;
            bool onItsLine = false;
            for (int k = 0; k < c.lines; ++k) {
                const double line = y0 + c.line + k * c.step;
                // A fitted text keeps its baseline: in a smaller size it stands a little lower.
                onItsLine = onItsLine || (op.y1 >= line - 5 && op.y1 <= line + 120);
            }
            if (!onItsLine || op.x1 < left - 30 || op.x1 > right)
                continue;
            if (d.left < left - 5 || d.right > right + 5)
                found << QStringLiteral("「%1」 at (%2, %3) runs out of %4 (%5 to %6): %7 to %8")
                             .arg(op.text)
                             .arg(op.x1)
                             .arg(op.y1)
                             .arg(QString::fromUtf8(c.name))
                             .arg(left)
                             .arg(right)
                             .arg(d.left)
                             .arg(d.right);
        }
    }
    return found;
}

TEST_F(SlipLongestValues, PreprintedFormNothingOverprintsNorLeavesItsCell)
{
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(std::string("kind ") + v.kind + ", amounts " + v.amount);
        addEmployee(v);
        m_rec->clear();
        GensenValues::print_gensen_data_genshi(kCode, kYear, longestData(v), GensenValues::kPreprintedX,
                                               GensenValues::kPreprintedY);
        m_rec->endDoc();
        ASSERT_EQ(m_rec->pages().size(), 1);
        ASSERT_TRUE(m_rec->ops(RecordingPrinter::Kind::Line).isEmpty());
        const QStringList found = testing_support::overprints(*m_rec) + outOfCells(*m_rec);
        EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
        // The further persons' lines: none starts with the comma or the bracket that ends a name.
        QMap<double, QMap<double, QString>> lines;
        for (const RecordingPrinter::Op& op : m_rec->texts()) {
            if (op.x1 >= GensenValues::kPreprintedX + 6380 && op.y1 >= GensenValues::kPreprintedY + 7115)
                lines[op.y1][op.x1] = op.text;
        }
        ASSERT_GT(lines.size(), 10);
        for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
            const QString first = it.value().first();
            EXPECT_FALSE(withholding_slip::isClosingMark(first)) << it.key() << " " << first.toStdString();
        }
    }
}

} // namespace

namespace {

// A stored text of the pattern repeated to the length.
QString huge(const QString& pattern, qsizetype length)
{
    QString text;
    while (text.size() < length)
        text += pattern;
    return text.left(length);
}

// The record's texts, each replaced by the huge one: the remarks, the housing-loan dates and
// categories, the persons' names, readings and numbers, the texts about further persons.
GensenData hugeTexts(const QString& text)
{
    GensenData d = longestData(kVariants[0]);
    for (int n : {31, 32, 33, 34, 42, 43, 44, 47, 48, 49, 62, 75})
        d[size_t(n)] = text;
    for (int first : {50, 63})
        for (int k = 0; k < 12; ++k)
            d[size_t(first + k)] = text;
    return d;
}

// The slip's filling step, giving every employee the record's texts from the persons on.
auto fillingWith(const GensenData& record)
{
    return [record](const QString&, GensenData& data) {
        for (int n = 6; n <= 75; ++n)
            data[size_t(n)] = record[size_t(n)];
        return true;
    };
}

// Every column of the employee and the company that the slip reads as a text, holding the text.
void storeHugeTexts(const QString& text)
{
    common::db().execute(QStringLiteral("DELETE FROM JYUGYOIN"));
    common::db().execute(QStringLiteral("DELETE FROM COMPANY"));
    // The kind and the foreigner's flag are read as numbers, not texts.
    testing_support::Columns employee{{QStringLiteral("CID"), kCid},
                                      {QStringLiteral("JGIKBN"), QStringLiteral("1")},
                                      {QStringLiteral("GAIJINKBN"), QStringLiteral("1")}};
    for (const char* column : {"JGICODE", "JGINAME", "JGIKANA", "ZIP", "ADD1", "ADD2", "MYNUMBER", "BIRTHDAY",
                               "NYUSYABI", "TAISYABI"})
        employee.append({QString::fromLatin1(column), text});
    ASSERT_TRUE(testing_support::addRow(QStringLiteral("JYUGYOIN"), employee));
    testing_support::Columns company{{QStringLiteral("CID"), kCid}};
    for (const char* column : {"ZIP", "COMPANY", "ADRS1", "ADRS2", "TEL", "HOJINNUM"})
        company.append({QString::fromLatin1(column), text});
    ASSERT_TRUE(testing_support::addRow(QStringLiteral("COMPANY"), company));
}

// An overprint found, its text shortened to its two ends.
QStringList shortened(const QStringList& found)
{
    QStringList out;
    for (const QString& f : found.mid(0, 40))
        out << (f.size() > 300 ? f.left(60) + QStringLiteral(" [...] ") + f.right(160) : f);
    return out;
}

} // namespace

// Stored texts far longer than any the screens take (written outside the program: full-width kanji
// or half-width digits, 100,000 characters and twice as many) in every text the slip reads: the
// employee's code, particulars, dates and personal number, the payer's particulars and corporate
// number, and every text of the record. The run finishes on both papers, measuring no more for the
// longer texts (in proportion to the cells, not to the texts); no text is printed whole, and nothing
// runs over a rule, another text, the page's edge or (on the preprinted form) the cell it is placed
// in.
TEST_F(SlipLongestValues, TextsFarLongerThanTheirFieldsKeepToTheirCells)
{
    using withholding_slip::SlipPaper;
    for (const QString& pattern : {QStringLiteral("長谷川左衛門次郎兵衛"), QStringLiteral("9")}) {
        SCOPED_TRACE(pattern.toStdString());
        for (const SlipPaper paper : {SlipPaper::Plain, SlipPaper::Preprinted}) {
            const bool plain = paper == SlipPaper::Plain;
            SCOPED_TRACE(plain ? "plain paper" : "preprinted form");
            QList<qsizetype> measured;
            for (const qsizetype length : {100000, 200000}) {
                SCOPED_TRACE(length);
                const QString text = huge(pattern, length);
                storeHugeTexts(text);
                const auto fill = fillingWith(hugeTexts(text));
                // A printer of its own, which has kept no widths of an earlier run.
                platform::RecordingPrinterScope scope;
                const RecordingPrinter& rec = scope.printer();
                const auto result = withholding_slip::printSlips(paper, kYear, {text}, fill, QStringLiteral("test"));
                EXPECT_TRUE(result.completed);
                EXPECT_EQ(result.printed, 1);
                ASSERT_EQ(rec.pages().size(), plain ? 4 : 1);
                measured << rec.measuredCharacters();
                for (const RecordingPrinter::Op& op : rec.texts())
                    EXPECT_LT(op.text.size(), 1000) << "printed whole: " << op.text.left(10).toStdString();
                const QStringList found = plain ? testing_support::overprints(rec, plainPaperOptions())
                                                : testing_support::overprints(rec) + outOfCells(rec);
                EXPECT_TRUE(found.isEmpty()) << found.size() << " overprints:\n"
                                             << shortened(found).join(QLatin1Char('\n')).toStdString();
                // The texts about further persons, at size 1, end with the cut mark on the last line
                // their boxes hold.
                if (!plain) {
                    const double x0 = GensenValues::kPreprintedX, y0 = GensenValues::kPreprintedY;
                    for (const QRectF& box : {QRectF(QPointF(6380, 7115), QPointF(7310, 8460)),
                                              QRectF(QPointF(6380, 8700), QPointF(7310, 9610))}) {
                        const QRectF page = box.translated(x0, y0);
                        std::optional<RecordingPrinter::Op> last;
                        for (const RecordingPrinter::Op& op : rec.texts()) {
                            if (page.contains(op.x1, op.y1)
                                && (!last || op.y1 > last->y1 || (op.y1 == last->y1 && op.x1 > last->x1)))
                                last = op;
                        }
                        ASSERT_TRUE(last.has_value());
                        EXPECT_EQ(last->text, QStringLiteral("…"));
                        EXPECT_EQ(last->fontSize, 1);
                        EXPECT_LE(last->y1 + 20, page.bottom());
                    }
                }
            }
            EXPECT_EQ(measured[0], measured[1]);
        }
    }
}

// The same plain-paper slip with stored texts of 100,000 characters, as a real PDF of the built-in
// printer: every word, each text cut to its cell at size 1 with its "…" included, ends before the
// next rule to its right, as the widths the print was laid out by promise. (A font sized to whole
// device pixels printed the texts cut at size 1 2% wider than measured: the remarks and the payer's
// postcode and address ended 5 pt past the frame's right rule.)
TEST_F(SlipLongestValues, CutTextsEndBeforeTheirRulesInARealPdf)
{
    using withholding_slip::SlipPaper;
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The PDF printer files under the data folder of the run; this one writes under its own.
    common::shared().DataFolder.clear();
    for (const QString& pattern : {QStringLiteral("長谷川左衛門次郎兵衛"), QStringLiteral("9")}) {
        SCOPED_TRACE(pattern.toStdString());
        const QString text = huge(pattern, 100000);
        storeHugeTexts(text);
        const auto fill = fillingWith(hugeTexts(text));
        QList<testing_support::VerticalRule> rules;
        {
            platform::RecordingPrinterScope scope;
            ASSERT_TRUE(withholding_slip::printSlips(SlipPaper::Plain, kYear, {text}, fill, QStringLiteral("test")).completed);
            // The dotted rules that mark off the thousands stand between the digits of a figure
            // by design (each digit printed in its own cell).
            rules = testing_support::verticalRules(scope.printer(), [](const RecordingPrinter::Op& op) {
                return op.drawStyle == platform::DrawStyle::Dot;
            });
        }
        QTemporaryDir dir;
        QStringList files;
        platform::setPrintDataFolder(dir.path());
        const platform::PdfViewer previous = platform::setPdfViewer([&files](const QString& f) { files.append(f); });
        platform::setCurrentPrinter(std::make_unique<platform::PdfPrinter>());
        const auto result = withholding_slip::printSlips(SlipPaper::Plain, kYear, {text}, fill, QStringLiteral("test"));
        platform::setCurrentPrinter(nullptr);
        platform::setPdfViewer(previous);
        platform::setPrintDataFolder(QString());
        ASSERT_TRUE(result.completed);
        ASSERT_EQ(files.size(), 1);

        const QList<testing_support::PdfWord> words = testing_support::pdfWords(files[0]);
        // The three lines of remarks on each of the four copies, cut with "…" before the frame's
        // right rule.
        int remarks = 0;
        for (const testing_support::PdfWord& w : words) {
            const bool remarkLine = qAbs(w.box.left() - (GensenValues::kPlainX + 370)) < 20
                                    && w.box.top() > GensenValues::kPlainY + 4030 && w.box.bottom() < GensenValues::kPlainY + 4650;
            if (!remarkLine)
                continue;
            ++remarks;
            EXPECT_TRUE(w.text.endsWith(QStringLiteral("…")) && text.startsWith(w.text.chopped(1)));
            const std::optional<double> past = testing_support::pastNextRule(w, rules, 10);
            ASSERT_TRUE(past.has_value());
            EXPECT_LE(*past, 0) << "a remark line ends " << *past / 20 << " pt past the frame's rule";
        }
        EXPECT_EQ(remarks, 3 * 4);
        const QStringList found = testing_support::pdfWordsOverRules(words, rules);
        EXPECT_TRUE(found.isEmpty()) << found.size() << " words over a rule:\n"
                                     << shortened(found).join(QLatin1Char('\n')).toStdString();
    }
}
