// Real PDF runs rendered to images: the marks must land where their twips say, on each paper the
// forms use, and the text at its true point size with its top-left corner at the position given.
#include "platform/PdfPrinter.h"

#include "support/FullDisk.h"
#include "support/PdfTextChecks.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QUrl>
#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using platform::PdfPrinter;
namespace paper = platform::paper;

namespace {

constexpr double kDpi = 144.0;
constexpr double kTolerancePx = 2.0;

// Page pixels of a position in twips from the printable area's corner.
double toPx(double twips)
{
    return (twips + PdfPrinter::kMarginInch * 1440.0) * kDpi / 1440.0;
}

// The PDF printer's files without rendering them: where they go, under which name, and what a
// failed write leaves.
class PdfFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        platform::setPrintDataFolder(m_dir.path());
        m_previousViewer = platform::setPdfViewer([this](const QString& f) { m_shown.append(f); });
    }
    void TearDown() override
    {
        platform::setPdfViewer(m_previousViewer);
        platform::setPrintDataFolder(QString());
    }
    QStringList filesInPrintFolder() const
    {
        return QDir(platform::pdfOutputFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    static void drawSomething(PdfPrinter& pdf)
    {
        pdf.setFont(QStringLiteral("ＭＳ 明朝"), 12);
        pdf.drawText(1440, 1440, QStringLiteral("給与明細書 山田 太郎 250,000"));
        pdf.drawBox(1440, 2880, 7200, 8640);
    }

    QTemporaryDir m_dir;
    QStringList m_shown;
    platform::PdfViewer m_previousViewer;
};

// The same files rendered to images, where pdftoppm is there to do it.
class PdfOutput : public PdfFile {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
        PdfFile::SetUp();
    }

    // Renders every page of the file; one image per page.
    QList<QImage> render(const QString& pdf, double dpi = kDpi)
    {
        const QString prefix = QDir(m_dir.path()).filePath(QStringLiteral("page"));
        QProcess proc;
        proc.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, prefix});
        EXPECT_TRUE(proc.waitForFinished(60000));
        EXPECT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
        QList<QImage> pages;
        const QStringList files = QDir(m_dir.path()).entryList({QStringLiteral("page-*.png")},
                                                               QDir::Files, QDir::Name);
        for (const QString& f : files) {
            pages.append(QImage(QDir(m_dir.path()).filePath(f)).convertToFormat(QImage::Format_Grayscale8));
            QFile::remove(QDir(m_dir.path()).filePath(f));
        }
        return pages;
    }
};

bool dark(const QImage& img, int x, int y)
{
    return qGray(img.pixel(x, y)) < 160;
}

// Centre of the first run of dark pixels along a row, searching [from, to).
std::optional<double> darkRunInRow(const QImage& img, int y, int from, int to)
{
    for (int x = std::max(0, from); x < std::min(to, img.width()); ++x) {
        if (!dark(img, x, y))
            continue;
        int end = x;
        while (end + 1 < img.width() && dark(img, end + 1, y))
            ++end;
        return (x + end) / 2.0;
    }
    return std::nullopt;
}

std::optional<double> darkRunInColumn(const QImage& img, int x, int from, int to)
{
    for (int y = std::max(0, from); y < std::min(to, img.height()); ++y) {
        if (!dark(img, x, y))
            continue;
        int end = y;
        while (end + 1 < img.height() && dark(img, x, end + 1))
            ++end;
        return (y + end) / 2.0;
    }
    return std::nullopt;
}

// Bounding box of the dark pixels inside a region.
QRect darkBounds(const QImage& img, const QRect& region)
{
    QRect r;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (x >= 0 && y >= 0 && x < img.width() && y < img.height() && dark(img, x, y))
                r = r.united(QRect(x, y, 1, 1));
    return r;
}

struct PaperRun {
    const char* name;
    int code;
    int orientation;
    double widthMm;   // of the page as printed
    double heightMm;
};

TEST_F(PdfOutput, BoxLandsWhereItsTwipsSayOnEachPaper)
{
    const PaperRun runs[] = {
        {"A4Portrait", paper::A4, platform::orientation::Portrait, 210, 297},
        {"JisB4Portrait", paper::B4, platform::orientation::Portrait, 257, 364},
        {"JisB5Landscape", paper::B5, platform::orientation::Landscape, 257, 182},
    };
    for (const PaperRun& run : runs) {
        SCOPED_TRACE(run.name);
        m_shown.clear();
        PdfPrinter pdf;
        ASSERT_TRUE(pdf.setPaperSize(run.code));
        ASSERT_TRUE(pdf.setOrientation(run.orientation));
        pdf.setDocumentName(QStringLiteral("印刷テスト %1").arg(QLatin1String(run.name)));
        pdf.setDrawWidth(3);
        pdf.drawBox(1440, 2880, 7200, 8640);  // 1 in to 5 in across, 2 in to 6 in down
        pdf.drawLine(1440, 10000, 7200, 10000);
        pdf.endDoc();

        ASSERT_EQ(m_shown.size(), 1);
        EXPECT_EQ(m_shown.first(), pdf.lastFile());
        EXPECT_TRUE(pdf.lastFile().startsWith(QDir(m_dir.path()).filePath(QStringLiteral("印刷/"))));
        const QList<QImage> pages = render(pdf.lastFile());
        ASSERT_EQ(pages.size(), 1);
        const QImage& img = pages.first();
        EXPECT_NEAR(img.width(), run.widthMm / 25.4 * kDpi, 1.5);
        EXPECT_NEAR(img.height(), run.heightMm / 25.4 * kDpi, 1.5);

        const int midY = qRound(toPx(5760));
        const int midX = qRound(toPx(4320));
        const auto left = darkRunInRow(img, midY, 0, img.width());
        const auto right = darkRunInRow(img, midY, qRound(toPx(4320)), img.width());
        const auto top = darkRunInColumn(img, midX, 0, img.height());
        const auto bottom = darkRunInColumn(img, midX, qRound(toPx(5760)), img.height());
        const auto rule = darkRunInColumn(img, midX, qRound(toPx(9000)), img.height());
        ASSERT_TRUE(left && right && top && bottom && rule);
        EXPECT_NEAR(*left, toPx(1440), kTolerancePx);
        EXPECT_NEAR(*right, toPx(7200), kTolerancePx);
        EXPECT_NEAR(*top, toPx(2880), kTolerancePx);
        EXPECT_NEAR(*bottom, toPx(8640), kTolerancePx);
        EXPECT_NEAR(*rule, toPx(10000), kTolerancePx);
    }
}

// Texts are drawn with the painter in twips, rules in device pixels; each rule drawn after a text,
// on the first page and on the next, lands where its twips say. A rule drawn in the texts' space
// would land at the square of the scale, about 0.69 of its place on the 1200-dpi PDF.
TEST_F(PdfOutput, RulesDrawnAfterTextsLandWhereTheirTwipsSay)
{
    PdfPrinter pdf;
    pdf.setPaperSize(paper::A4);
    pdf.setFont(QStringLiteral("ＭＳ 明朝"), 10);
    pdf.setDrawWidth(10);
    const auto drawPage = [&pdf] {
        pdf.drawText(1440, 1000, QStringLiteral("給与明細書"));
        pdf.drawLine(1440, 5760, 7200, 5760);
        pdf.drawText(1440, 6000, QStringLiteral("山田 太郎"));
        pdf.drawText(4000, 6000, QStringLiteral("250,000"));
        pdf.drawBox(2880, 7200, 8640, 10080);
        pdf.drawText(1440, 10500, QStringLiteral("欠"));
        pdf.drawCircle(5760, 12960, 720);
    };
    drawPage();
    pdf.newPage();
    drawPage();
    pdf.endDoc();

    const QList<QImage> pages = render(pdf.lastFile());
    ASSERT_EQ(pages.size(), 2);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const QImage& img = pages[i];
        // Each searched from far before its place, so that a rule drawn short of it is found there.
        const auto rule = darkRunInColumn(img, qRound(toPx(2000)), qRound(toPx(3000)), img.height());
        const auto boxLeft = darkRunInRow(img, qRound(toPx(8640)), 0, img.width());
        const auto boxTop = darkRunInColumn(img, qRound(toPx(5760)), qRound(toPx(6500)), img.height());
        const auto boxRight = darkRunInRow(img, qRound(toPx(8640)), qRound(toPx(5000)), img.width());
        const auto circleLeft = darkRunInRow(img, qRound(toPx(12960)), 0, img.width());
        ASSERT_TRUE(rule && boxLeft && boxTop && boxRight && circleLeft);
        EXPECT_NEAR(*rule, toPx(5760), kTolerancePx);
        EXPECT_NEAR(*boxLeft, toPx(2880), kTolerancePx);
        EXPECT_NEAR(*boxTop, toPx(7200), kTolerancePx);
        EXPECT_NEAR(*boxRight, toPx(8640), kTolerancePx);
        EXPECT_NEAR(*circleLeft, toPx(5760 - 720), kTolerancePx);
    }
}

TEST_F(PdfOutput, TextPrintsAtItsPointSizeFromItsTopLeftCorner)
{
    PdfPrinter pdf;
    pdf.setPaperSize(paper::A4);
    pdf.setFont(QStringLiteral("ＭＳ 明朝"), 36);
    const QString mark = QStringLiteral("■");
    pdf.drawText(1440, 2880, mark);
    // The font stands on the next page without being set again.
    pdf.newPage();
    pdf.drawText(1440, 2880, mark);
    pdf.endDoc();

    // Where the glyph's ink must be: its tight bounds at 36 points (720 twips an em), hanging
    // from the baseline one ascent below the top edge.
    QFont font(QStringLiteral("ＭＳ 明朝"));
    font.setPixelSize(720);
    const QFontMetricsF fm(font);
    const QRectF ink = fm.tightBoundingRect(mark).translated(1440, 2880 + fm.ascent());

    const QList<QImage> pages = render(pdf.lastFile());
    ASSERT_EQ(pages.size(), 2);
    for (const QImage& page : pages) {
        const QRect found = darkBounds(page, QRect(0, 0, qRound(toPx(4320)), qRound(toPx(5760))));
        ASSERT_FALSE(found.isEmpty());
        EXPECT_NEAR(found.left(), toPx(ink.left()), kTolerancePx);
        EXPECT_NEAR(found.right() + 1, toPx(ink.right()), kTolerancePx);
        EXPECT_NEAR(found.top(), toPx(ink.top()), kTolerancePx);
        EXPECT_NEAR(found.bottom() + 1, toPx(ink.bottom()), kTolerancePx);
    }
}

// A text ends on paper where the width it was measured at says, at every size from 1 point up and
// in each face the forms use (proportional Latin letters and the cut mark "…" included): a form
// cuts a text to its cell by that width. A font sized to whole device pixels (17 for 16.7 at 1
// point on the 1200-dpi PDF) printed it up to 2% wider.
TEST_F(PdfOutput, TextEndsWhereItsMeasuredWidthSaysAtEverySize)
{
    const QString text = QStringLiteral("長谷川左衛門Wilhelm,Ｙ-0123山…");
    struct Line {
        QString face;
        int points;
        double right;
    };
    QList<Line> lines;
    PdfPrinter pdf;
    pdf.setPaperSize(paper::A4);
    double y = 720;
    for (const QString& face : {QStringLiteral("ＭＳ 明朝"), QStringLiteral("ＭＳ ゴシック"), QStringLiteral("ＭＳ Ｐゴシック")}) {
        for (const int points : {1, 2, 3, 5, 6, 7, 9, 10, 11, 14, 18}) {
            pdf.setFont(face, points);
            pdf.drawText(1440, y, text);
            lines.append({face, points, 1440 + pdf.textWidth(text)});
            y += points * 20 + 60;
        }
    }
    pdf.endDoc();

    const QList<testing_support::PdfWord> words = testing_support::pdfWords(pdf.lastFile());
    ASSERT_EQ(words.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].face.toStdString() + " " + std::to_string(lines[i].points));
        EXPECT_EQ(words[i].text, text);
        EXPECT_NEAR(words[i].box.left(), 1440, 1);
        EXPECT_NEAR(words[i].box.right(), lines[i].right, 1) << "twips past its measured end";
    }
}

TEST_F(PdfOutput, PageBreakAtTheEndAddsNoBlankPageAndEachPageKeepsItsPaper)
{
    PdfPrinter pdf;
    pdf.setPaperSize(paper::A4);
    pdf.setOrientation(platform::orientation::Landscape);
    pdf.drawLine(0, 0, 1440, 0);
    pdf.newPage();
    pdf.setPaperSize(paper::B5);
    pdf.setOrientation(platform::orientation::Portrait);
    pdf.drawLine(0, 0, 1440, 0);
    pdf.newPage();  // the last list line's page break
    pdf.endDoc();

    const QList<QImage> pages = render(pdf.lastFile(), 36);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_NEAR(pages[0].width(), 297 / 25.4 * 36, 1.5);
    EXPECT_NEAR(pages[1].width(), 182 / 25.4 * 36, 1.5);
    EXPECT_NEAR(pages[1].height(), 257 / 25.4 * 36, 1.5);
}

TEST_F(PdfOutput, FileIsNamedAfterThePrintingWindow)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("給与明細登録 - 株式会社A/B"));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(QApplication::activeWindow(), &window);

    PdfPrinter pdf;
    pdf.drawLine(0, 0, 1440, 0);
    pdf.endDoc();
    const QFileInfo file(pdf.lastFile());
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(file.absolutePath(), QDir(m_dir.path()).filePath(QStringLiteral("印刷")));
    EXPECT_TRUE(file.fileName().endsWith(QStringLiteral("_給与明細登録 - 株式会社A_B.pdf")))
        << file.fileName().toStdString();
    // Pay slips are nobody else's business.
    const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(file.absoluteFilePath()) & others, QFileDevice::Permissions());
    EXPECT_EQ(QFile::permissions(file.absolutePath()) & others, QFileDevice::Permissions());
}

TEST_F(PdfOutput, DroppedDocumentLeavesNoFile)
{
    PdfPrinter pdf;
    pdf.drawLine(0, 0, 1440, 0);
    pdf.abortDoc();
    EXPECT_TRUE(m_shown.isEmpty());
    EXPECT_TRUE(QDir(platform::pdfOutputFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(PdfOutput, DottedRuleIsVisiblyDotted)
{
    PdfPrinter pdf;
    pdf.setDrawWidth(1);
    pdf.setDrawStyle(platform::DrawStyle::Dot);
    pdf.drawLine(1440, 1440, 7200, 1440);
    pdf.setDrawStyle(platform::DrawStyle::Solid);
    pdf.setDrawWidth(10);
    pdf.drawLine(1440, 2880, 7200, 2880);
    pdf.endDoc();

    const QList<QImage> pages = render(pdf.lastFile(), 300);
    ASSERT_EQ(pages.size(), 1);
    const QImage& img = pages.first();
    auto at300 = [](double twips) { return qRound((twips + PdfPrinter::kMarginInch * 1440) * 300 / 1440); };
    // Count the light gaps along the dotted rule, and the thickness of the bold one.
    int gaps = 0;
    bool inInk = false;
    const int y = at300(1440);
    for (int x = at300(1440); x < at300(7200); ++x) {
        bool ink = false;
        for (int dy = -1; dy <= 1; ++dy)
            ink = ink || qGray(img.pixel(x, y + dy)) < 200;
        if (inInk && !ink)
            ++gaps;
        inInk = ink;
    }
    EXPECT_GT(gaps, 50);  // 4 inches of 0.5 mm dot cycles: about 200
    int thick = 0;
    for (int dy = -10; dy <= 10; ++dy)
        thick += dark(img, at300(4320), at300(2880) + dy) ? 1 : 0;
    EXPECT_NEAR(thick, 5, 1);  // 10 / 600 inch at 300 dpi
}

// Qt's PDF writer goes on after a failed write, so a full disk would leave a cut-off PDF to report
// as printed and open. Whether the disk fills at the first bytes or only when the fonts are
// written at the end, the run fails with the disk named, and nothing is left.
TEST_F(PdfFile, FullDiskFailsTheRunAndLeavesNoFile)
{
    struct Case {
        const char* name;
        rlim_t bytes;
    } const cases[] = {{"AtTheFirstBytes", 64}, {"AtTheEnd", 4096}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_shown.clear();
        PdfPrinter pdf;
        drawSomething(pdf);
        std::optional<platform::PrintError> failure;
        {
            testing_support::FullDisk full(c.bytes);
            try {
                pdf.endDoc();
            } catch (const platform::PrintError& e) {
                failure = e;
            }
        }
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->number(), 61);
        EXPECT_EQ(failure->description(),
                  QStringLiteral("ディスクの空き容量が足りないため、印刷ファイルを書き込めませんでした。(%1)")
                      .arg(platform::pdfOutputFolder()));
        EXPECT_TRUE(m_shown.isEmpty());
        EXPECT_EQ(filesInPrintFolder(), QStringList());
    }
    // With room again, the next print is whole.
    PdfPrinter pdf;
    drawSomething(pdf);
    pdf.endDoc();
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(filesInPrintFolder(), QStringList{QFileInfo(pdf.lastFile()).fileName()});
    QFile file(pdf.lastFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().trimmed().endsWith("%%EOF"));
}

// A document being written has a name that marks it unfinished, so that a run killed meanwhile
// leaves nothing that looks like a finished print; the next print clears what such a run left,
// and makes the folder its owner's alone also when it was made open to others before.
TEST_F(PdfFile, UnfinishedFilesCarryTheirMarkAndTheNextPrintClearsThem)
{
    const QString folder = platform::pdfOutputFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                  | QFileDevice::ReadOther | QFileDevice::ExeOther));
    const QString leftover = PdfPrinter::kUnfinishedPrefix + QStringLiteral("20240101_090000_給与明細.pdf");
    for (const QString& name : {leftover, QStringLiteral("20240101_080000_給与明細.pdf")}) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }

    PdfPrinter pdf;
    drawSomething(pdf);
    const QStringList whileWriting = filesInPrintFolder();
    ASSERT_EQ(whileWriting.size(), 2) << whileWriting.join(u' ').toStdString();
    EXPECT_TRUE(whileWriting.contains(QStringLiteral("20240101_080000_給与明細.pdf"))) << "a finished print stays";
    EXPECT_FALSE(whileWriting.contains(leftover));
    const auto unfinished = std::find_if(whileWriting.begin(), whileWriting.end(), [](const QString& n) {
        return n.startsWith(PdfPrinter::kUnfinishedPrefix);
    });
    ASSERT_NE(unfinished, whileWriting.end());
    const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeGroup | QFileDevice::ExeOther
        | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    EXPECT_EQ(QFile::permissions(folder) & others, QFileDevice::Permissions());
    EXPECT_EQ(QFile::permissions(QDir(folder).filePath(*unfinished)) & others, QFileDevice::Permissions());

    pdf.endDoc();
    const QString finished = unfinished->mid(PdfPrinter::kUnfinishedPrefix.size());
    EXPECT_EQ(QFileInfo(pdf.lastFile()).fileName(), finished);
    EXPECT_EQ(filesInPrintFolder(), (QStringList{QStringLiteral("20240101_080000_給与明細.pdf"), finished}));
}

// Stands in for the desktop: takes the file URLs that would go to the viewer.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};

// Starting xdg-open succeeds even when no program can show a PDF, and the user never learned
// where the file went. The desktop is asked which program opens PDF files first; when none does,
// or the question cannot be asked, the user is told the file's place.
TEST(PdfViewer, FileNoProgramCanOpenIsNamedToTheUser)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString file = bin.filePath(QStringLiteral("20240425_101500_給与明細.pdf"));
    struct Case {
        const char* name;
        const char* xdgMime;  // the script standing for xdg-mime; nullptr: none installed
        bool opened;
    } const cases[] = {
        {"ViewerKnown", "echo org.gnome.Evince.desktop", true},
        {"NoViewer", "exit 0", false},
        {"QueryFails", "exit 4", false},
        {"NoXdgUtils", nullptr, false},
    };
    UrlCatcher desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.urls.clear();
        QFile::remove(bin.filePath(QStringLiteral("xdg-mime")));
        if (c.xdgMime) {
            QFile script(bin.filePath(QStringLiteral("xdg-mime")));
            ASSERT_TRUE(script.open(QIODevice::WriteOnly));
            script.write(QByteArray("#!/bin/sh\n") + c.xdgMime + "\n");
            script.close();
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
        testing_support::ScriptedMessages m;
        if (!c.opened)
            m.expect(QStringLiteral("印刷ファイルを開くプログラムが見つかりません。ファイルは次の場所に保存しました。\n") + file);
        std::optional<bool> answer;
        platform::showFinishedPdf(file, [&](const QString& f, std::function<void(bool)> done) {
            platform::openWithDesktopViewer(f, [&answer, done](bool opened) {
                answer = opened;
                done(opened);
            });
        });
        EXPECT_FALSE(answer.has_value()) << "the question does not hold up the window";
        const QDeadlineTimer deadline(20000);
        while (!answer && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(*answer, c.opened);
        EXPECT_EQ(desktop.urls, c.opened ? QList<QUrl>{QUrl::fromLocalFile(file)} : QList<QUrl>{});
        EXPECT_TRUE(m.allShown());
        EXPECT_EQ(m.shown().size(), c.opened ? 0 : 1);
    }
    qputenv("PATH", path);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

} // namespace

#include "PdfOutputTest.moc"
