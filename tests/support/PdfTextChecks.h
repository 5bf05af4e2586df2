#pragma once

#include "platform/PdfPrinter.h"
#include "platform/Printers.h"
#include "platform/RecordingPrinter.h"

#include <QDir>
#include <QDirIterator>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>
#include <algorithm>
#include <functional>
#include <optional>

// What a real PDF of the built-in printer holds, read back by poppler's pdftotext, against the
// rules of the same print drawn on the recording printer: the recording checks texts by the widths
// they were measured at, this by the widths they came out at.
namespace testing_support {

// A word of a PDF's text (characters between blanks, as pdftotext -bbox gives them): its page (1
// for the first) and its box in twips from the printable area's corner, as the print placed it.
struct PdfWord {
    int page = 0;
    QRectF box;
    QString text;
};

inline double pdfPointsToTwips(double points)
{
    return (points - platform::PdfPrinter::kMarginInch * 72.0) * 20.0;
}

// Every word of the file's text with its box; empty when pdftotext could not read it.
inline QList<PdfWord> pdfWords(const QString& file)
{
    QProcess proc;
    proc.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    proc.waitForFinished(120000);
    const QString html = QString::fromUtf8(proc.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">(.*)</word>"));
    QList<PdfWord> words;
    int page = 0;
    for (const QString& line : html.split(u'\n')) {
        if (line.trimmed().startsWith(QStringLiteral("<page "))) {
            ++page;
            continue;
        }
        const QRegularExpressionMatch m = word.match(line);
        if (!m.hasMatch())
            continue;
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({page, QRectF(QPointF(pdfPointsToTwips(m.captured(1).toDouble()), pdfPointsToTwips(m.captured(2).toDouble())),
                                   QPointF(pdfPointsToTwips(m.captured(3).toDouble()), pdfPointsToTwips(m.captured(4).toDouble()))),
                           text});
    }
    return words;
}

// A vertical rule of a recorded print: x and its extent down the page, on the page (1 for the
// first) of the first document.
struct VerticalRule {
    int page = 0;
    double x = 0;
    double top = 0;
    double bottom = 0;
    // Half the rule's width in twips (its draw width is in pixels of a 600-dpi printer): its ink
    // starts this far left of x.
    double halfWidth = 0;
};

// The vertical rules and box edges of the first document the recording holds (since it was made
// or cleared); rules that skip returns true for are left out (a dotted rule that a figure is meant
// to stand across).
inline QList<VerticalRule> verticalRules(const platform::RecordingPrinter& rec,
                                         const std::function<bool(const platform::RecordingPrinter::Op&)>& skip = {})
{
    using Kind = platform::RecordingPrinter::Kind;
    QList<VerticalRule> rules;
    if (rec.pages().isEmpty())
        return rules;
    const int document = rec.pages().first().document;
    for (const platform::RecordingPrinter::Op& op : rec.ops()) {
        if (op.document != document || (skip && skip(op)))
            continue;
        const double top = std::min(op.y1, op.y2);
        const double bottom = std::max(op.y1, op.y2);
        const double half = op.drawWidth * platform::PrintSurface::kTwipsPerInch / 600.0 / 2;
        if (op.kind == Kind::Line && qAbs(op.x1 - op.x2) < 1) {
            rules.append({op.page, op.x1, top, bottom, half});
        } else if (op.kind == Kind::Box) {
            rules.append({op.page, op.x1, top, bottom, half});
            rules.append({op.page, op.x2, top, bottom, half});
        }
    }
    return rules;
}

// The first vertical rule the word meets across the middle half of its height, to the right of
// where it begins (more than tolerance past its left edge); nothing when no rule stands there.
inline std::optional<VerticalRule> nextRule(const PdfWord& w, const QList<VerticalRule>& rules, double tolerance)
{
    const double middleTop = w.box.top() + w.box.height() / 4;
    const double middleBottom = w.box.bottom() - w.box.height() / 4;
    std::optional<VerticalRule> next;
    for (const VerticalRule& r : rules) {
        if (r.page != w.page || r.bottom < middleTop || r.top > middleBottom || r.x <= w.box.left() + tolerance)
            continue;
        if (!next || r.x < next->x)
            next = r;
    }
    return next;
}

// How far (twips) the word runs past the first vertical rule it meets (nextRule), measured to the
// rule's middle; negative when it ends before that rule, nothing when no rule stands to its right.
inline std::optional<double> pastNextRule(const PdfWord& w, const QList<VerticalRule>& rules, double tolerance)
{
    const std::optional<VerticalRule> next = nextRule(w, rules, tolerance);
    if (!next)
        return std::nullopt;
    return w.box.right() - next->x;
}

// The room (twips) between the word's end and the ink of the first vertical rule it meets
// (nextRule): the rule's left edge, half its width left of its middle. Negative when the word
// runs onto the rule; nothing when no rule stands to its right.
inline std::optional<double> clearanceBeforeNextRule(const PdfWord& w, const QList<VerticalRule>& rules,
                                                     double tolerance)
{
    const std::optional<VerticalRule> next = nextRule(w, rules, tolerance);
    if (!next)
        return std::nullopt;
    return next->x - next->halfWidth - w.box.right();
}

// A text of a PDF cut to its cell (a word ending with the cut mark "…") and the room it leaves
// before the ink of the rule to its right (clearanceBeforeNextRule).
struct CutWordClearance {
    PdfWord word;
    double clearance = 0;  // twips
};

// The least room (twips) a cut text leaves before the ink of its rule: 0.4 pt, as the pay slips
// leave, so that at a fine printer's resolution the mark's last dot stands clear of the rule.
constexpr double kLeastRoomBeforeRule = 8;

// Every cut text of the PDF that has a rule of the recording (the same print) to its right, with
// its room before that rule; a cut text with no rule to its right (a page's heading) is left out.
inline QList<CutWordClearance> cutWordClearances(const QList<PdfWord>& words, const QList<VerticalRule>& rules,
                                                 double tolerance = 10)
{
    QList<CutWordClearance> found;
    for (const PdfWord& w : words) {
        if (!w.text.endsWith(QStringLiteral("…")))
            continue;
        if (const std::optional<double> room = clearanceBeforeNextRule(w, rules, tolerance))
            found.append({w, *room});
    }
    return found;
}

// Every word of the PDF that runs across a vertical rule of the recording (the same print, drawn
// on both) by more than tolerance twips, as a readable line; empty when every word ends before the
// next rule to its right.
inline QStringList pdfWordsOverRules(const QList<PdfWord>& words, const QList<VerticalRule>& rules, double tolerance = 10)
{
    QStringList found;
    for (const PdfWord& w : words) {
        const std::optional<double> past = pastNextRule(w, rules, tolerance);
        if (past && *past > tolerance)
            found << QStringLiteral("page %1: 「%2」 at x %3 to %4 runs %5 pt past the rule at x %6")
                         .arg(w.page)
                         .arg(w.text.size() > 40 ? w.text.left(12) + QStringLiteral("...") + w.text.right(12) : w.text)
                         .arg(w.box.left(), 0, 'f', 1)
                         .arg(w.box.right(), 0, 'f', 1)
                         .arg(*past / 20.0, 0, 'f', 2)
                         .arg(w.box.right() - *past, 0, 'f', 1);
    }
    return found;
}

// The PDF printer made current for the scope, writing under its own folder; the files it
// finishes are collected instead of opened. ARDO_KEEP_SLIP_PDFS keeps them for a look.
struct PdfPrinterScope {
    PdfPrinterScope()
    {
        dir.setAutoRemove(qEnvironmentVariableIsEmpty("ARDO_KEEP_SLIP_PDFS"));
        platform::setPrintDataFolder(dir.path() + QLatin1Char('/'));
        previous = platform::setPdfViewer([this](const QString& f) { files.append(f); });
        platform::setCurrentPrinter(std::make_unique<platform::PdfPrinter>());
    }
    ~PdfPrinterScope()
    {
        platform::setCurrentPrinter(nullptr);
        platform::setPdfViewer(previous);
        platform::setPrintDataFolder(QString());
    }
    PdfPrinterScope(const PdfPrinterScope&) = delete;
    PdfPrinterScope& operator=(const PdfPrinterScope&) = delete;

    // Every file a print run left, finished or not (hidden ones included): under the scope's
    // folder, and under the folder given besides (the data folder's 印刷, where a slip's page
    // set-up may point the printer). A refused print leaves none.
    QStringList filesLeft(const QString& alsoUnder = QString()) const
    {
        QStringList found;
        for (const QString& folder : {dir.path(), alsoUnder}) {
            if (folder.isEmpty())
                continue;
            QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (it.fileInfo().isFile())
                    found.append(path);
            }
        }
        return found;
    }

    QTemporaryDir dir;
    QStringList files;
    platform::PdfViewer previous;
};

} // namespace testing_support
