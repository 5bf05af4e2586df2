// The print surface's page rules, set-up refusals and paper codes, on the recording back end.
#include "platform/CupsPrinter.h"
#include "platform/FormBase.h"
#include "platform/PdfPrinter.h"
#include "platform/Printers.h"
#include "platform/RecordingPrinter.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

using platform::DrawStyle;
using platform::RecordingPrinter;
namespace paper = platform::paper;

namespace {

TEST(PrintSurfacePages, NothingDrawnMeansNoDocument)
{
    RecordingPrinter p;
    p.setFont(QStringLiteral("ＭＳ 明朝"), 10);
    p.newPage();
    p.drawText(100, 100, QString());  // an empty text draws nothing
    p.endDoc();
    EXPECT_EQ(p.finishedDocuments(), 0);
    EXPECT_TRUE(p.pages().isEmpty());
}

TEST(PrintSurfacePages, PageBreakBeforeTheEndLeavesNoBlankPage)
{
    RecordingPrinter p;
    p.drawLine(0, 0, 100, 0);
    p.newPage();
    p.endDoc();
    ASSERT_EQ(p.pages().size(), 1);
    EXPECT_EQ(p.finishedDocuments(), 1);
}

TEST(PrintSurfacePages, RepeatedPageBreaksMakeOnePage)
{
    RecordingPrinter p;
    p.drawText(0, 0, QStringLiteral("1"));
    p.newPage();
    p.newPage();
    p.drawText(0, 0, QStringLiteral("2"));
    p.endDoc();
    ASSERT_EQ(p.pages().size(), 2);
    EXPECT_EQ(p.texts().at(1).page, 2);
}

TEST(PrintSurfacePages, NextDrawingAfterTheEndBeginsANewDocument)
{
    RecordingPrinter p;
    p.setDocumentName(QStringLiteral("給与明細登録 - 株式会社テスト"));
    p.drawBox(0, 0, 10, 10);
    p.endDoc();
    EXPECT_FALSE(p.documentOpen());
    p.drawCircle(50, 50, 20);
    EXPECT_TRUE(p.documentOpen());
    EXPECT_EQ(p.pageNumber(), 1);
    p.abortDoc();
    EXPECT_EQ(p.finishedDocuments(), 1);
    EXPECT_EQ(p.abortedDocuments(), 1);
    const auto circle = p.ops(RecordingPrinter::Kind::Circle);
    ASSERT_EQ(circle.size(), 1);
    EXPECT_EQ(circle.first().document, 2);
    EXPECT_EQ(circle.first().page, 1);
    EXPECT_EQ(p.documentNames().first(), QStringLiteral("給与明細登録 - 株式会社テスト"));
    // The name served one document; the next is named after the active window (none here).
    EXPECT_EQ(p.documentNames().at(1), QStringLiteral("印刷"));
}

// A run no one names takes the caption of the working window it is printed from, made from the
// stored texts: the title alone shows a yen sign stored as U+005C as ¥. A title the window set
// of its own names the run as it stands.
TEST(PrintSurfacePages, RunIsNamedAfterTheWorkingWindowsCaptionAsStored)
{
    platform::FormBase window;
    window.setCaptionWithCompany(QStringLiteral("給与明細登録"), QStringLiteral("有限会社アルド\\工務店"));
    ASSERT_EQ(window.windowTitle(), QStringLiteral("給与明細登録 - 有限会社アルド¥工務店"));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);
    RecordingPrinter p;
    p.drawBox(0, 0, 10, 10);
    p.endDoc();
    window.setWindowTitle(QStringLiteral("パスワード設定"));
    p.drawBox(0, 0, 10, 10);
    p.endDoc();
    EXPECT_EQ(p.documentNames(),
              QStringList({QStringLiteral("給与明細登録 - 有限会社アルド\\工務店"), QStringLiteral("パスワード設定")}));
}

TEST(PrintSurfacePages, SetupAppliesFromTheNextPage)
{
    RecordingPrinter p;
    p.setPaperSize(paper::A4);
    p.drawText(0, 0, QStringLiteral("a"));
    p.setPaperSize(paper::B4);
    p.setOrientation(platform::orientation::Landscape);
    p.drawText(0, 0, QStringLiteral("b"));  // still on the A4 page
    p.newPage();
    p.drawText(0, 0, QStringLiteral("c"));
    p.endDoc();
    ASSERT_EQ(p.pages().size(), 2);
    EXPECT_EQ(p.pages().at(0).paperCode, paper::A4);
    EXPECT_EQ(p.pages().at(1).paperCode, paper::B4);
    EXPECT_EQ(p.pages().at(1).orientation, platform::orientation::Landscape);
    // JIS B4 is 257 x 364 mm; landscape turns it.
    EXPECT_NEAR(p.pages().at(1).width, 364 / 25.4 * 1440, 4.0);
    EXPECT_NEAR(p.pages().at(1).height, 257 / 25.4 * 1440, 4.0);
}

TEST(PrintSurfaceSetup, RefusedSettingsLeaveThePrinterAsItWas)
{
    RecordingPrinter p;
    p.setSupportedPaperCodes({paper::A4});
    p.setRefusesOrientation(true);
    EXPECT_FALSE(p.setPaperSize(paper::B4));
    EXPECT_FALSE(p.setPaperSize(77));  // a code no printer knows
    EXPECT_EQ(p.paperSize(), paper::A4);
    EXPECT_FALSE(p.setOrientation(platform::orientation::Landscape));
    EXPECT_EQ(p.orientation(), platform::orientation::Portrait);
    EXPECT_FALSE(p.setPaperSize(paper::User));
    EXPECT_FALSE(p.setPageWidth(10000));  // only the user size has settable dimensions
    EXPECT_FALSE(p.setFont(QStringLiteral("ＭＳ 明朝"), 0));
    EXPECT_EQ(p.fontSize(), 10);
}

TEST(PrintSurfaceSetup, UserSizeTakesWidthAndHeight)
{
    RecordingPrinter p;
    ASSERT_TRUE(p.setPaperSize(paper::User));
    EXPECT_TRUE(p.setPageWidth(14400));
    EXPECT_TRUE(p.setPageHeight(7200));
    EXPECT_DOUBLE_EQ(p.pageWidth(), 14400);
    EXPECT_DOUBLE_EQ(p.pageHeight(), 7200);
    EXPECT_FALSE(p.setOrientation(3));
}

TEST(PrintSurfaceOps, EachDrawingKeepsThePenAndFontInForce)
{
    RecordingPrinter p;
    p.setFont(QStringLiteral("ＭＳ ゴシック"), 15);
    p.drawText(956, 1020, QStringLiteral("9"));
    p.setDrawWidth(3);
    p.drawBox(3570, 500, 13500, 1070);
    p.setDrawWidth(1);
    p.setDrawStyle(DrawStyle::Dot);
    p.drawLine(1880, 4590, 1880, 5100, Qt::red);
    p.endDoc();

    const auto& ops = p.ops();
    ASSERT_EQ(ops.size(), 3);
    EXPECT_EQ(ops[0].kind, RecordingPrinter::Kind::Text);
    EXPECT_EQ(ops[0].fontName, QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(ops[0].fontSize, 15);
    EXPECT_EQ(ops[0].x1, 956);
    EXPECT_EQ(ops[0].y1, 1020);
    EXPECT_EQ(ops[1].kind, RecordingPrinter::Kind::Box);
    EXPECT_EQ(ops[1].drawWidth, 3);
    EXPECT_EQ(ops[1].drawStyle, DrawStyle::Solid);
    EXPECT_EQ(ops[1].colour, QColor(Qt::black));
    EXPECT_EQ(ops[2].drawStyle, DrawStyle::Dot);
    EXPECT_EQ(ops[2].drawWidth, 1);
    EXPECT_EQ(ops[2].colour, QColor(Qt::red));
}

TEST(PrintSurfaceOps, TextIsMeasuredAtItsPointSize)
{
    RecordingPrinter p;
    p.setFont(QStringLiteral("ＭＳ 明朝"), 10);
    // A full-width character of a Mincho face is one em wide: 10 points = 200 twips.
    EXPECT_NEAR(p.textWidth(QStringLiteral("給")), 200, 2);
    EXPECT_NEAR(p.textWidth(QStringLiteral("給与")), 400, 4);
    p.setFont(QStringLiteral("ＭＳ 明朝"), 20);
    EXPECT_NEAR(p.textWidth(QStringLiteral("給")), 400, 4);
    EXPECT_GT(p.textHeight(QStringLiteral("給")), 380);
}

// A list measures the same item names on every line: each text is measured once for its face and
// size, and given again at the same width; another size or face is measured on its own.
TEST(PrintSurfaceOps, TextIsMeasuredOnceForEachFont)
{
    RecordingPrinter p;
    const QString mincho = QStringLiteral("ＭＳ 明朝");
    const QString gothic = QStringLiteral("ＭＳ ゴシック");
    const QString name = QStringLiteral("通勤手当");
    p.setFont(mincho, 10);
    const double atTen = p.textWidth(name);
    p.setFont(mincho, 7);
    const double atSeven = p.textWidth(name);
    p.setFont(gothic, 10);
    p.textWidth(name);
    EXPECT_EQ(p.measuredTexts(), 3);
    for (int line = 0; line < 20; ++line) {
        p.setFont(mincho, 10);
        EXPECT_EQ(p.textWidth(name), atTen);
        p.setFont(mincho, 7);
        EXPECT_EQ(p.textWidth(name), atSeven);
    }
    EXPECT_EQ(p.measuredTexts(), 3);
    EXPECT_EQ(p.measuredCharacters(), 3 * name.size());
    // The widths given again are the ones a printer that never measured the text finds.
    RecordingPrinter fresh;
    fresh.setFont(mincho, 7);
    EXPECT_EQ(fresh.textWidth(name), atSeven);
    EXPECT_NEAR(atSeven, 4 * 140, 4);
}

// However many different texts a database holds, the widths kept stay within their bound: 4,096
// widths, of texts up to 128 code units. The first 4,096 texts measured are each given again
// without measuring; one more text starts the store again, so the first is measured anew. A text
// of 128 code units is kept; one of 129 is measured each time.
TEST(PrintSurfaceOps, KeptWidthsStayWithinTheirBound)
{
    RecordingPrinter p;
    p.setFont(QStringLiteral("ＭＳ 明朝"), 10);
    for (int i = 0; i < 4096; ++i)
        p.textWidth(QString::number(i));
    EXPECT_EQ(p.measuredTexts(), 4096);
    for (int i = 0; i < 4096; ++i)
        p.textWidth(QString::number(i));
    EXPECT_EQ(p.measuredTexts(), 4096) << "fewer than 4,096 widths kept";
    p.textWidth(QStringLiteral("4096"));
    EXPECT_EQ(p.measuredTexts(), 4097);
    p.textWidth(QStringLiteral("0"));
    EXPECT_EQ(p.measuredTexts(), 4098) << "more than 4,096 widths kept";

    const QString longest(128, u'長');
    const QString longer(129, u'長');
    p.clear();
    p.textWidth(longest);
    p.textWidth(longest);
    EXPECT_EQ(p.measuredTexts(), 1) << "a text of 128 code units not kept";
    p.textWidth(longer);
    p.textWidth(longer);
    EXPECT_EQ(p.measuredTexts(), 3) << "a text of 129 code units kept";
    EXPECT_EQ(p.measuredCharacters(), 128 + 2 * 129);
}

struct PaperCase {
    const char* name;
    QPageSize size;
    int code;
};

TEST(PaperCodes, PageSizesMapToTheFormsCodes)
{
    const PaperCase cases[] = {
        {"A4", QPageSize(QPageSize::A4), paper::A4},
        {"JisB4", QPageSize(QPageSize::JisB4), paper::B4},
        {"JisB5", QPageSize(QPageSize::JisB5), paper::B5},
        {"IsoB4IsNotB4", QPageSize(QPageSize::B4), 0},
        {"IsoB5IsNotB5", QPageSize(QPageSize::B5), 0},
        {"B4ByItsDimensions",
         QPageSize(QSizeF(257, 364), QPageSize::Millimeter, QStringLiteral("Driver B4"),
                   QPageSize::ExactMatch),
         paper::B4},
        {"Unknown", QPageSize(QSizeF(100, 100), QPageSize::Millimeter, QStringLiteral("x"),
                              QPageSize::ExactMatch),
         0},
    };
    for (const PaperCase& c : cases)
        EXPECT_EQ(platform::paperCodeForPageSize(c.size), c.code) << c.name;
    EXPECT_EQ(platform::pageSizeForPaperCode(paper::B4)->id(), QPageSize::JisB4);
    EXPECT_EQ(platform::pageSizeForPaperCode(paper::B5)->id(), QPageSize::JisB5);
    EXPECT_FALSE(platform::pageSizeForPaperCode(paper::User).has_value());
}

TEST(CurrentPrinter, PdfPrinterTakesEveryPaperTheFormsUse)
{
    platform::PdfPrinter pdf;
    const platform::PaperQuery q = pdf.supportedPaperCodes();
    ASSERT_TRUE(q.ok);
    for (int code : {paper::A4, paper::B4, paper::B5, paper::User})
        EXPECT_TRUE(q.codes.contains(code)) << code;
    EXPECT_EQ(pdf.deviceName(), QStringLiteral("PDF"));
}

TEST(CurrentPrinter, SystemCatalogAlwaysOffersThePdfPrinter)
{
    platform::SystemPrinterCatalog catalog;
    const platform::PrinterEnumeration e = catalog.enumerate();
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.names.count(QStringLiteral("PDF")), 1);
    EXPECT_EQ(e.names.first(), QStringLiteral("PDF"));
    // With no queue installed the PDF printer is the one the program starts with.
    if (e.names.size() == 1) {
        EXPECT_EQ(catalog.defaultPrinterName(), QStringLiteral("PDF"));
    }
    EXPECT_NE(catalog.open(QStringLiteral("PDF")), nullptr);
    EXPECT_EQ(catalog.open(QStringLiteral("no such printer ∅")), nullptr);
}

TEST(CurrentPrinter, ReplacingThePrinterDropsItsOpenDocument)
{
    auto first = std::make_unique<RecordingPrinter>(QStringLiteral("first"));
    RecordingPrinter* firstPtr = first.get();
    platform::setCurrentPrinter(std::move(first));
    EXPECT_EQ(&platform::currentPrinter(), firstPtr);
    platform::currentPrinter().drawLine(0, 0, 1, 1);
    // Inspect the first printer before it goes: replacing it aborts the open document.
    EXPECT_TRUE(firstPtr->documentOpen());
    platform::setCurrentPrinter(std::make_unique<RecordingPrinter>(QStringLiteral("second")));
    EXPECT_EQ(platform::currentPrinter().deviceName(), QStringLiteral("second"));
    EXPECT_TRUE(platform::selectPrinter(QStringLiteral("PDF")));
    EXPECT_EQ(platform::currentPrinter().deviceName(), QStringLiteral("PDF"));
    EXPECT_FALSE(platform::selectPrinter(QStringLiteral("no such printer ∅")));
    EXPECT_EQ(platform::currentPrinter().deviceName(), QStringLiteral("PDF"));
    platform::setCurrentPrinter(nullptr);
}

// A queue removed from the system after it was chosen: the enquiry says so and the first drawing
// raises a printer error instead of printing elsewhere.
TEST(CupsQueue, MissingQueueFailsCleanly)
{
    platform::CupsPrinter queue(QStringLiteral("no-such-queue-ardo"));
    const platform::PaperQuery q = queue.supportedPaperCodes();
    EXPECT_FALSE(q.ok);
    EXPECT_TRUE(q.error.contains(QStringLiteral("no-such-queue-ardo")));
    EXPECT_THROW(queue.drawLine(0, 0, 100, 100), platform::PrintError);
    EXPECT_FALSE(queue.documentOpen());
    queue.endDoc();  // nothing open: nothing to do
}

// A print server takes a job name of at most 255 bytes; a caption carries the company name, which a
// database may hold at any length. The name sent is the caption's longest beginning of whole
// characters within those bytes (a kanji takes three, a character beyond the basic plane four).
TEST(CupsQueue, JobNameIsCutToWhatTheServerTakes)
{
    const QString caption = QStringLiteral("給与明細登録 - ");  // 21 bytes in UTF-8 (6 kanji, 3 ASCII)
    const struct {
        const char* name;
        QString jobName;
        QString sent;
    } cases[] = {
        {"Short", caption + QStringLiteral("株式会社ポルカン"), caption + QStringLiteral("株式会社ポルカン")},
        {"HugeKanji", caption + QString(100000, QChar(u'株')), caption + QString(78, QChar(u'株'))},
        {"HugeAscii", QString(100000, QChar(u'a')), QString(255, QChar(u'a'))},
        // 24 bytes before the pairs: 57 pairs make 252, and a 58th would pass 255.
        {"PairsAtTheCut", caption + QStringLiteral("株") + QStringLiteral("𠮷").repeated(100),
         caption + QStringLiteral("株") + QStringLiteral("𠮷").repeated(57)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::CupsPrinter::jobNameFor(c.jobName), c.sent);
    }
}

// A run that failed at its first drawing (a printer that cannot start the job) never began its
// document; the name it gave must not carry over to the next run from another window.
TEST(CupsQueue, RunThatFailedBeforeItsFirstPageLeavesNoNameBehind)
{
    platform::CupsPrinter queue(QStringLiteral("no-such-queue-ardo"));
    queue.setDocumentName(QStringLiteral("個人別賃金台帳印刷 - 株式会社テスト"));
    EXPECT_THROW(queue.drawText(100, 100, QStringLiteral("台帳")), platform::PrintError);
    queue.abortDoc();
    EXPECT_TRUE(queue.documentName().isEmpty());
    queue.setDocumentName(QStringLiteral("月別賃金台帳印刷 - 株式会社テスト"));
    queue.endDoc();  // ended with nothing drawn: the name is spent as well
    EXPECT_TRUE(queue.documentName().isEmpty());
}

// The file system limits a name in bytes (255 here); a kanji takes three. A company name of 70
// kanji (a restored one may be that long) must still give a file that can be created, cut on a
// whole character, with room kept for the unfinished prefix and a second run's "_<n>".
TEST(PdfFileNames, LongCaptionIsCutToTheFileSystemLimitInBytes)
{
    const QDateTime when(QDate(2026, 12, 17), QTime(5, 6, 7));
    struct Case {
        const char* what;
        QString caption;
    };
    const Case cases[] = {
        {"kanji", QStringLiteral("給与明細登録 - ") + QString(70, QChar(u'株'))},
        {"ascii", QString(300, QChar(u'a'))},
        {"supplementary plane", QStringLiteral("給与明細登録 - ") + QString(63, QChar(u'株')) + QStringLiteral("𠮷𠮷𠮷𠮷")},
    };
    for (const Case& c : cases) {
        for (const qsizetype limit : {qsizetype(255), qsizetype(143)}) {
            const QString name = platform::PdfPrinter::fileNameFor(c.caption, when, limit);
            const QByteArray longest =
                QFile::encodeName(platform::PdfPrinter::kUnfinishedPrefix + name.chopped(4) + QStringLiteral("_9999.pdf"));
            EXPECT_LE(longest.size(), limit) << c.what;
            EXPECT_GT(longest.size(), limit - 4) << c.what << ": cut no shorter than it must";
            EXPECT_TRUE(name.startsWith(QStringLiteral("20261217_050607_"))) << c.what;
            EXPECT_TRUE(name.endsWith(QStringLiteral(".pdf"))) << c.what;
            EXPECT_FALSE(name.chopped(4).back().isHighSurrogate()) << c.what << ": a character cut in half";
            EXPECT_TRUE(c.caption.startsWith(name.mid(16).chopped(4))) << c.what;
        }
    }
    // A name that fits keeps every character.
    EXPECT_EQ(platform::PdfPrinter::fileNameFor(QString(60, QChar(u'株')), when),
              QStringLiteral("20261217_050607_") + QString(60, QChar(u'株')) + QStringLiteral(".pdf"));
}

TEST(PdfFileNames, CaptionCannotLeaveTheFolder)
{
    const QDateTime when(QDate(2026, 12, 17), QTime(5, 6, 7));
    EXPECT_EQ(platform::PdfPrinter::fileNameFor(QStringLiteral("給与明細登録 - 株式会社ポルカン"), when),
              QStringLiteral("20261217_050607_給与明細登録 - 株式会社ポルカン.pdf"));
    EXPECT_EQ(platform::PdfPrinter::fileNameFor(QStringLiteral("../a/b\\c:d"), when),
              QStringLiteral("20261217_050607__a_b_c_d.pdf"));
    EXPECT_EQ(platform::PdfPrinter::fileNameFor(QString(), when),
              QStringLiteral("20261217_050607_印刷.pdf"));
}

} // namespace
