// The printing helpers on a recording printer: where each character lands, the 16-bit positions,
// the page set-up that never fails and the line counter of a list.
#include "platform/Printers.h"
#include "platform/RecordingPrinter.h"
#include "platform/TextCharacters.h"

#include "common/PrintHelpers.h"
#include "common/RuntimeError.h"

#include <QtMath>
#include <gtest/gtest.h>

using common::RuntimeError;
using platform::RecordingPrinter;
namespace paper = platform::paper;

namespace {

class PrintHelpers : public ::testing::Test {
protected:

    // (x, y) of every character printed, in order.
    QList<QPointF> positions() const
    {
        QList<QPointF> out;
        for (const RecordingPrinter::Op& op : m_printer->texts())
            out.append(QPointF(op.x1, op.y1));
        return out;
    }
    QString printed() const
    {
        QString out;
        for (const RecordingPrinter::Op& op : m_printer->texts())
            out += op.text;
        return out;
    }

    platform::RecordingPrinterScope m_scope;
    RecordingPrinter* m_printer = &m_scope.printer();
};

TEST_F(PrintHelpers, PrintAtPlacesTheWholeTextInTheCurrentFont)
{
    common::SetPrinterFont(QStringLiteral("ＭＳ 明朝"), 18);
    common::PrintAt(QStringLiteral("給 与 明 細 書"), 6100, 2000);
    const auto texts = m_printer->texts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(m_printer->textsEqual(QStringLiteral("給 与 明 細 書")).size(), 1);
    EXPECT_EQ(texts[0].fontName, QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(texts[0].fontSize, 18);
    EXPECT_EQ(positions(), QList<QPointF>({{6100, 2000}}));
}

// Widths and ascents measured on a printer of its own, so that the one under test records
// nothing while the test measures.
struct Ruler {
    double width(const QString& text, int points)
    {
        m_printer.setFont(QStringLiteral("ＭＳ 明朝"), points);
        return m_printer.textWidth(text);
    }
    double ascent(int points)
    {
        m_printer.setFont(QStringLiteral("ＭＳ 明朝"), points);
        return m_printer.textAscent();
    }
    RecordingPrinter m_printer;
};

TEST_F(PrintHelpers, FigureThatFitsItsFieldPrintsAsPrintAtWould)
{
    const struct {
        const char* name;
        QString figure;
        int width;
    } cases[] = {
        {"Padded", QStringLiteral("    1,234"), 9},
        {"ExactlyTheField", QStringLiteral("1,234,567"), 9},
        {"NegativeFillsTheField", QStringLiteral("-1,234,567"), 10},
    };
    common::SetPrinterFont(QStringLiteral("ＭＳ 明朝"), 10);
    for (const auto& c : cases) {
        m_printer->clear();
        common::PrintFigure(c.figure, 6790, 1940, c.width);
        const auto texts = m_printer->texts();
        ASSERT_EQ(texts.size(), 1) << c.name;
        EXPECT_EQ(texts[0].text, c.figure) << c.name;
        EXPECT_EQ(texts[0].fontSize, 10) << c.name;
        EXPECT_EQ(positions(), QList<QPointF>({{6790, 1940}})) << c.name;
    }
}

// An amount of ten digits in a nine-character field: whole, smaller, flush with the field's right
// edge and on the line's baseline, in the largest size that fits.
TEST_F(PrintHelpers, FigureWiderThanItsFieldPrintsWholeInASmallerSizeThatFits)
{
    const struct {
        const char* name;
        QString figure;
        int width;
        int points;
    } cases[] = {
        {"TenDigitsInNine", QStringLiteral("1,234,567,890"), 9, 10},
        {"OneCharacterOver", QStringLiteral("-12,345,678"), 10, 10},
        {"LargeFont", QStringLiteral("123,456,789"), 7, 14},
    };
    Ruler ruler;
    for (const auto& c : cases) {
        m_printer->clear();
        common::SetPrinterFont(QStringLiteral("ＭＳ 明朝"), c.points);
        common::PrintFigure(c.figure, 6790, 1940, c.width);
        const auto texts = m_printer->texts();
        ASSERT_EQ(texts.size(), 1) << c.name;
        const RecordingPrinter::Op& op = texts[0];
        EXPECT_EQ(op.text, c.figure) << c.name << ": a figure is never cut";
        EXPECT_EQ(op.fontName, QStringLiteral("ＭＳ 明朝")) << c.name;
        ASSERT_LT(op.fontSize, c.points) << c.name;
        const double fieldRight = 6790 + ruler.width(QString(c.width, u'0'), c.points);
        EXPECT_LE(ruler.width(c.figure, op.fontSize), fieldRight - 6790) << c.name;
        EXPECT_GT(ruler.width(c.figure, op.fontSize + 1), fieldRight - 6790)
            << c.name << ": not the largest size that fits";
        EXPECT_NEAR(op.x1 + ruler.width(c.figure, op.fontSize), fieldRight, 0.5) << c.name;
        EXPECT_NEAR(op.y1 + ruler.ascent(op.fontSize), 1940 + ruler.ascent(c.points), 0.5)
            << c.name << ": off the baseline";
        // The next text is back in the font of the form.
        EXPECT_EQ(m_printer->fontSize(), c.points) << c.name;
        common::PrintAt(QStringLiteral("x"), 0, 0);
        EXPECT_EQ(m_printer->texts().last().fontSize, c.points) << c.name;
    }
}

TEST_F(PrintHelpers, FittedTextStandsInItsFieldByTheAlignment)
{
    using common::FieldAlign;
    Ruler ruler;
    const QString shortText = QStringLiteral("12,000");
    const double w = ruler.width(shortText, 10);
    const struct {
        const char* name;
        FieldAlign align;
        double x;
    } cases[] = {
        {"Left", FieldAlign::Left, 2000},
        {"Centre", FieldAlign::Centre, double(2000 + qRound((1500 - w) / 2))},
        {"Right", FieldAlign::Right, double(2000 + qRound(1500 - w))},
    };
    common::SetPrinterFont(QStringLiteral("ＭＳ 明朝"), 10);
    for (const auto& c : cases) {
        m_printer->clear();
        common::PrintFitted(shortText, 2000, 500, 1500, c.align);
        ASSERT_EQ(m_printer->texts().size(), 1) << c.name;
        EXPECT_EQ(m_printer->texts()[0].fontSize, 10) << c.name;
        EXPECT_EQ(positions(), QList<QPointF>({{c.x, 500}})) << c.name;
    }

    // Too wide: smaller, and still placed by the alignment within the field.
    const QString longText = QStringLiteral("介護保険第2号被保険者");
    for (const FieldAlign align : {FieldAlign::Left, FieldAlign::Right}) {
        m_printer->clear();
        common::PrintFitted(longText, 2000, 500, 1500, align);
        const RecordingPrinter::Op op = m_printer->texts().value(0);
        EXPECT_EQ(op.text, longText);
        ASSERT_LT(op.fontSize, 10);
        const double width = ruler.width(longText, op.fontSize);
        EXPECT_LE(width, 1500);
        EXPECT_NEAR(op.x1, align == FieldAlign::Left ? 2000 : 3500 - width, 0.5);
    }
    EXPECT_EQ(m_printer->fontSize(), 10);
}

TEST_F(PrintHelpers, FittedTextKeepsTheFontWhenItsPositionOverflows)
{
    common::SetPrinterFont(QStringLiteral("ＭＳ 明朝"), 10);
    // The shrunk text lands beyond 16 bits only after the font has been changed.
    EXPECT_THROW(common::PrintFitted(QStringLiteral("1,234,567,890"), 32000, 32760, 700,
                                     common::FieldAlign::Right),
                 RuntimeError);
    EXPECT_EQ(m_printer->fontSize(), 10);
    EXPECT_THROW(common::PrintFigure(QStringLiteral("1,234"), 40000, 0, 9), RuntimeError);
    EXPECT_TRUE(m_printer->texts().isEmpty());
}

QString repeatedTo(const QString& unit, qsizetype length)
{
    QString text;
    while (text.size() < length)
        text += unit;
    return text.left(length);
}

// A text of a few hundred characters or more (a stored text may be of any length) takes the same
// size and place as a short one would: whole, in the largest size at which it fits, placed in the
// field by the alignment.
TEST_F(PrintHelpers, LongTextTakesTheLargestSizeAtWhichItFits)
{
    using common::FieldAlign;
    const struct {
        const char* name;
        QString text;
        int points;
    } cases[] = {
        {"FitsAtItsSize", QString(300, u'1'), 5},
        {"FitsSmaller", QString(600, u'1'), 10},
        {"FitsSmallerJapanese", repeatedTo(QStringLiteral("長谷川左衛門次郎兵衛"), 400), 10},
        {"FitsOnlyAtSizeOne", repeatedTo(QStringLiteral("長谷川左衛門次郎兵衛"), 900), 10},
    };
    constexpr qint64 field = 20000;
    Ruler ruler;
    for (const auto& c : cases) {
        int largest = 1;
        for (int points = c.points; points > 1; --points) {
            if (ruler.width(c.text, points) <= field) {
                largest = points;
                break;
            }
        }
        ASSERT_LE(ruler.width(c.text, largest), field) << c.name;
        for (const FieldAlign align : {FieldAlign::Left, FieldAlign::Right}) {
            SCOPED_TRACE(std::string(c.name) + (align == FieldAlign::Left ? " left" : " right"));
            m_printer->clear();
            common::SetPrinterFont(QStringLiteral("ＭＳ 明朝"), c.points);
            common::PrintFitted(c.text, 1000, 3000, field, align);
            ASSERT_EQ(m_printer->texts().size(), 1);
            const RecordingPrinter::Op op = m_printer->texts().first();
            EXPECT_EQ(op.text, c.text);
            EXPECT_EQ(op.fontSize, largest);
            const double width = ruler.width(c.text, op.fontSize);
            EXPECT_NEAR(op.x1, align == FieldAlign::Left ? 1000 : 1000 + field - width, 0.5);
            EXPECT_NEAR(op.y1 + ruler.ascent(op.fontSize), 3000 + ruler.ascent(c.points), 0.5) << "off the baseline";
            EXPECT_EQ(m_printer->fontSize(), c.points);
        }
    }
}

// A long text is measured by its beginnings only as far as they decide how it prints. A beginning
// can be wider than the whole text: the characters at its cut may join the ones after it into a
// narrower form (an Arabic lam and alef make one ligature, narrower than the lam alone). A text
// that fits its field whole prints whole at its own size, whatever a beginning measures, and is
// not made smaller for the form its cut would take.
TEST_F(PrintHelpers, TextWhoseCutWouldBeWiderThanItselfPrintsAtItsSize)
{
    const QString lamAlef = QString::fromUtf8("لا");
    const struct {
        const char* name;
        QString text;
        qsizetype cut; // the beginning measured first that ends in the lam alone
    } cases[] = {
        {"AtTheFirstCut", QString(255, u'1') + lamAlef, 256},
        {"AtTheSecondCut", QString(511, u'1') + lamAlef, 512},
    };
    // Size 5, so that the fields stay within the forms' 16 bits.
    Ruler ruler;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double whole = ruler.width(c.text, 5);
        const double cut = ruler.width(c.text.first(c.cut), 5);
        // What the case stands on: the fallback face of Arabic (DejaVu Sans) joins the two.
        ASSERT_GT(cut, whole + 5) << "the beginning is not wider than the text";
        const qint64 field = qCeil(whole);
        m_printer->clear();
        common::SetPrinterFont(QStringLiteral("ＭＳ 明朝"), 5);
        common::PrintFitted(c.text, 1000, 3000, field, common::FieldAlign::Left);
        ASSERT_EQ(m_printer->texts().size(), 1);
        const RecordingPrinter::Op op = m_printer->texts().first();
        EXPECT_EQ(op.text, c.text);
        EXPECT_EQ(op.fontSize, 5);
        EXPECT_EQ(op.x1, 1000);
    }
}

// A text that fits its field at no size, not even 1 (a stored text far longer than any its field
// takes, up to 100,000 characters), prints at size 1 cut to the field rather than over the cells
// beside it: its longest beginning in whole characters that fits with "…" after it, placed by the
// alignment on the line's baseline. It is measured only as far as the field could hold, never
// whole, and only in whole characters (a surrogate pair never cut in two, not even to be
// measured); a field too narrow even for "…" prints nothing. A field that ends on the rule closing
// its cell gives the cut a room before its end (kCutRoomBeforeRule): the cut, which fills its field
// to within a character (880 twips hold 43 full-width characters and the mark exactly), keeps
// clear of the rule's ink; a text that fits at some size takes the whole field still.
TEST_F(PrintHelpers, TextThatFitsAtNoSizeIsCutToItsFieldAtSizeOne)
{
    using common::FieldAlign;
    const QString mark = QStringLiteral("…");
    const struct {
        const char* name;
        QString text;
        qint64 field;
        qsizetype mostMeasured; // characters, all sizes and tries together
        double room;            // what the cut may fill, in twips: the field less its room
        qint64 cutRoom = 0;
    } cases[] = {
        {"Huge", repeatedTo(QStringLiteral("長谷川左衛門次郎兵衛"), 100000), 880, 2000, 880},
        {"LongerThanMeasuredWhole", repeatedTo(QStringLiteral("長谷川左衛門次郎兵衛"), 2000), 20000, 20000, 20000},
        {"ShortInANarrowField", QStringLiteral("長谷川左衛門次郎兵衛"), 120, 200, 120},
        // Each pair begins at an odd position, so that every cut the search tries by code units
        // (16, 32, 256, the halves between) falls inside a pair.
        {"PairsAtEveryCut", QStringLiteral("a") + repeatedTo(QStringLiteral("𠮷"), 3000), 880, 2000, 880},
        {"HalfWidth", QString(5000, u'1'), 880, 2000, 880},
        // Ten twips short of the rule that closes the field.
        {"HugeBeforeARule", repeatedTo(QStringLiteral("長谷川左衛門次郎兵衛"), 100000), 880, 2000, 870,
         common::kCutRoomBeforeRule},
        {"HalfWidthBeforeARule", QString(5000, u'1'), 885, 2000, 875, common::kCutRoomBeforeRule},
    };
    Ruler ruler;
    for (const auto& c : cases) {
        ASSERT_GT(ruler.width(c.text.left(20000), 1), c.field) << c.name;
        const double room = c.room;
        for (const FieldAlign align : {FieldAlign::Left, FieldAlign::Centre, FieldAlign::Right}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(int(align)));
            m_printer->clear();
            common::SetPrinterFont(QStringLiteral("ＭＳ 明朝"), 8);
            common::PrintFitted(c.text, 600, 2076, c.field, align, c.cutRoom);
            ASSERT_EQ(m_printer->texts().size(), 1);
            const RecordingPrinter::Op op = m_printer->texts().first();
            EXPECT_EQ(op.fontSize, 1);
            ASSERT_TRUE(op.text.endsWith(mark));
            const QString kept = op.text.chopped(mark.size());
            ASSERT_TRUE(c.text.startsWith(kept));
            EXPECT_FALSE(!kept.isEmpty() && kept.back().isHighSurrogate()) << "a pair cut in two";
            const double width = ruler.width(op.text, 1);
            EXPECT_LE(width, room);
            const qsizetype next = kept.size() + platform::characterSizeAt(c.text, kept.size());
            EXPECT_GT(ruler.width(c.text.first(next) + mark, 1), room) << "one more character would fit";
            const double x = align == FieldAlign::Left ? 600 : align == FieldAlign::Right ? 600 + room - width
                                                                                           : 600 + (room - width) / 2;
            EXPECT_NEAR(op.x1, x, 0.5);
            EXPECT_NEAR(op.y1 + ruler.ascent(1), 2076 + ruler.ascent(8), 0.5) << "off the baseline";
            EXPECT_EQ(m_printer->fontSize(), 8);
            EXPECT_LE(m_printer->measuredCharacters(), c.mostMeasured);
            EXPECT_EQ(m_printer->measuredHalfPairs(), 0) << "a text measured with a pair cut in two";
        }
    }
    m_printer->clear();
    common::PrintFitted(QStringLiteral("長谷川"), 600, 2076, 5, FieldAlign::Left);
    EXPECT_TRUE(m_printer->texts().isEmpty());
    EXPECT_EQ(m_printer->fontSize(), 8);
    // Ten full-width characters fill 200 twips at size 1 exactly: they fit, room or not, and print
    // whole to the field's end.
    m_printer->clear();
    const QString fillsAtOne = QStringLiteral("長谷川左衛門次郎兵衛");
    ASSERT_EQ(ruler.width(fillsAtOne, 1), 200);
    common::PrintFitted(fillsAtOne, 600, 2076, 200, FieldAlign::Right, common::kCutRoomBeforeRule);
    ASSERT_EQ(m_printer->texts().size(), 1);
    EXPECT_EQ(m_printer->texts().first().text, fillsAtOne);
    EXPECT_EQ(m_printer->texts().first().fontSize, 1);
    EXPECT_EQ(m_printer->texts().first().x1, 600);
}

struct PitchCase {
    const char* name;
    QString text;
    int x;
    int pitch;
    QList<double> xs;
};

TEST_F(PrintHelpers, RightAlignedGrowsToTheLeftOfItsLastCharacter)
{
    const PitchCase cases[] = {
        {"FiveCharacters", QStringLiteral("12345"), 5000, 200, {4200, 4400, 4600, 4800, 5000}},
        {"OneCharacter", QStringLiteral("7"), 5000, 200, {5000}},
        {"Empty", QString(), 5000, 200, {}},
        {"PairOfSurrogatesIsOneCharacter", QStringLiteral("a𠮷b"), 1000, 100, {800, 900, 1000}},
    };
    for (const PitchCase& c : cases) {
        m_printer->clear();
        common::PrintRightAligned(c.text, c.x, 300, c.pitch);
        QList<double> xs;
        for (const QPointF& p : positions()) {
            xs.append(p.x());
            EXPECT_EQ(p.y(), 300) << c.name;
        }
        EXPECT_EQ(xs, c.xs) << c.name;
        EXPECT_EQ(printed(), c.text) << c.name;
    }
}

TEST_F(PrintHelpers, SpacedStartsAtItsFirstCharacter)
{
    const PitchCase cases[] = {
        {"FourCharacters", QStringLiteral("1234"), 1000, 250, {1000, 1250, 1500, 1750}},
        {"OneCharacter", QStringLiteral("X"), 1000, 250, {1000}},
        {"Empty", QString(), 1000, 250, {}},
    };
    for (const PitchCase& c : cases) {
        m_printer->clear();
        common::PrintSpaced(c.text, c.x, 700, c.pitch);
        QList<double> xs;
        for (const QPointF& p : positions())
            xs.append(p.x());
        EXPECT_EQ(xs, c.xs) << c.name;
    }
    EXPECT_TRUE(m_printer->pages().isEmpty()) << "an empty text must not begin a page";
}

TEST_F(PrintHelpers, WrappedFillsALineUpToItsLimit)
{
    // Cells end at 1250, 1500, 1750 and 2000; 2000 is not beyond the limit, the fifth wraps.
    qint16 y = 3000;
    common::PrintWrapped(QStringLiteral("あいうえおかきくけ"), 1000, y, 2000, 250, 300);
    EXPECT_EQ(positions(), QList<QPointF>({{1000, 3000}, {1250, 3000}, {1500, 3000}, {1750, 3000},
                                           {1000, 3300}, {1250, 3300}, {1500, 3300}, {1750, 3300},
                                           {1000, 3600}}));
    EXPECT_EQ(y, 3600);
}

TEST_F(PrintHelpers, WrappedLeavesYWhenNoWrapWasNeeded)
{
    qint16 y = 3000;
    common::PrintWrapped(QStringLiteral("あいう"), 1000, y, 2000, 250, 300);
    EXPECT_EQ(y, 3000);
    y = 3000;
    common::PrintWrapped(QString(), 1000, y, 2000, 250, 300);
    EXPECT_EQ(y, 3000);
}

TEST_F(PrintHelpers, WrappedWithACellWiderThanTheLimitStacksEveryCharacter)
{
    qint16 y = 100;
    common::PrintWrapped(QStringLiteral("abc"), 1000, y, 1100, 250, 200);
    EXPECT_EQ(positions(), QList<QPointF>({{1000, 300}, {1000, 500}, {1000, 700}}));
    EXPECT_EQ(y, 700);
}

TEST_F(PrintHelpers, PositionsBeyondSixteenBitsOverflow)
{
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"PrintAtX", [] { common::PrintAt(QStringLiteral("a"), 32768, 0); }},
        {"PrintAtNegativeY", [] { common::PrintAt(QStringLiteral("a"), 0, -32769); }},
        {"SpacedRunsOffTheEnd", [] { common::PrintSpaced(QStringLiteral("abc"), 32000, 0, 500); }},
        // (n - k) x pitch overflows although the result would fit: the arithmetic is 16-bit.
        {"RightAlignedProduct",
         [] { common::PrintRightAligned(QString(40, u'1'), 30000, 0, 1000); }},
        {"WrappedLineStep",
         [] {
             qint16 y = 32000;
             common::PrintWrapped(QStringLiteral("abc"), 0, y, 100, 100, 1000);
         }},
    };
    for (const Case& c : cases)
        EXPECT_THROW(c.call(), RuntimeError) << c.name;
    try {
        common::Twips16(40000);
        ADD_FAILURE() << "no overflow";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 6);
    }
    EXPECT_EQ(common::Twips16(-32768), -32768);
    EXPECT_EQ(common::Twips16(32767), 32767);
}

TEST_F(PrintHelpers, FailuresOfARunComeBackWithTheirNumber)
{
    const auto overflow = common::CatchPrintFailure([] { common::PrintAt(QStringLiteral("a"), 40000, 0); });
    ASSERT_TRUE(overflow.has_value());
    EXPECT_EQ(overflow->number, 6);
    EXPECT_EQ(overflow->description, QStringLiteral("オーバーフローしました。"));
    const auto printer = common::CatchPrintFailure(
        [] { throw platform::PrintError(482, QStringLiteral("プリンタ エラーです。")); });
    ASSERT_TRUE(printer.has_value());
    EXPECT_EQ(printer->number, 482);
    EXPECT_FALSE(common::CatchPrintFailure([] { common::PrintAt(QStringLiteral("a"), 0, 0); }));
}

TEST_F(PrintHelpers, SetupPrinterPageSetsPaperOrientationAndFont)
{
    EXPECT_TRUE(common::SetupPrinterPage(QStringLiteral("ＭＳ 明朝"), 10, paper::B5, 2, 25000, 25000));
    EXPECT_EQ(m_printer->paperSize(), paper::B5);
    EXPECT_EQ(m_printer->orientation(), 2);
    EXPECT_EQ(m_printer->fontName(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(m_printer->fontSize(), 10);
    // The two sizes count only for the user size.
    EXPECT_NEAR(m_printer->pageWidth(), 257 / 25.4 * 1440, 4);
}

TEST_F(PrintHelpers, SetupPrinterPageUserSizeTakesWidthThenHeight)
{
    EXPECT_TRUE(common::SetupPrinterPage(QStringLiteral("ＭＳ 明朝"), 10, paper::User, 1, 14400, 7200));
    EXPECT_EQ(m_printer->paperSize(), paper::User);
    EXPECT_DOUBLE_EQ(m_printer->pageWidth(), 14400);
    EXPECT_DOUBLE_EQ(m_printer->pageHeight(), 7200);
}

TEST_F(PrintHelpers, SetupPrinterPageSkipsWhatThePrinterRefuses)
{
    m_printer->setSupportedPaperCodes({paper::A4});
    m_printer->setRefusesOrientation(true);
    EXPECT_TRUE(common::SetupPrinterPage(QStringLiteral("ＭＳ ゴシック"), 12, paper::B4, 2, 0, 0));
    EXPECT_EQ(m_printer->paperSize(), paper::A4);
    EXPECT_EQ(m_printer->orientation(), 1);
    // The steps after a refused one are still carried out.
    EXPECT_EQ(m_printer->fontName(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(m_printer->fontSize(), 12);
    // A user size the printer cannot take leaves the paper and its dimensions alone.
    EXPECT_TRUE(common::SetupPrinterPage(QStringLiteral("ＭＳ 明朝"), 10, paper::User, 1, 14400, 7200));
    EXPECT_EQ(m_printer->paperSize(), paper::A4);
    EXPECT_EQ(m_printer->fontSize(), 10);
}

TEST_F(PrintHelpers, AdvanceLineMovesOnUntilTheLastLine)
{
    qint16 page = 1;
    qint16 line = 6;
    m_printer->drawLine(0, 0, 1, 1);
    EXPECT_FALSE(common::AdvanceLine(QStringLiteral("ＭＳ 明朝"), 10, page, line, 7, 1));
    EXPECT_EQ(line, 7);
    EXPECT_EQ(page, 1);

    common::SetPrinterFont(QStringLiteral("ＭＳ ゴシック"), 8);
    EXPECT_TRUE(common::AdvanceLine(QStringLiteral("ＭＳ 明朝"), 10, page, line, 7, 1));
    EXPECT_EQ(page, 2);
    EXPECT_EQ(line, 1);
    // The font is set again for the new page.
    EXPECT_EQ(m_printer->fontName(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(m_printer->fontSize(), 10);
    common::PrintAt(QStringLiteral("x"), 0, 0);
    EXPECT_EQ(m_printer->texts().last().page, 2);
}

TEST_F(PrintHelpers, AdvanceLineWithALargerStepOvershootsThenBreaks)
{
    qint16 page = 1;
    qint16 line = 5;
    EXPECT_FALSE(common::AdvanceLine(QStringLiteral("ＭＳ 明朝"), 10, page, line, 7, 3));
    EXPECT_EQ(line, 8);
    EXPECT_TRUE(common::AdvanceLine(QStringLiteral("ＭＳ 明朝"), 10, page, line, 7, 3));
    EXPECT_EQ(page, 2);
    EXPECT_EQ(line, 1);
}

// A list that fills its last page exactly ends without an empty page, as the register print of
// fourteen employees at seven a page must.
TEST_F(PrintHelpers, ListEndingOnAPageBreakPrintsNoEmptyPage)
{
    qint16 page = 1;
    qint16 line = 1;
    for (int i = 0; i < 14; ++i) {
        common::PrintAt(QString::number(i), 700, 600 + 1290 * line);
        common::AdvanceLine(QStringLiteral("ＭＳ 明朝"), 10, page, line, 7, 1);
    }
    platform::currentPrinter().endDoc();
    EXPECT_EQ(m_printer->pages().size(), 2);
    EXPECT_EQ(page, 3);
    EXPECT_EQ(m_printer->finishedDocuments(), 1);
}

} // namespace
