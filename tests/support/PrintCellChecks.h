#pragma once

#include "platform/RecordingPrinter.h"

#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace testing_support {

// Where a recorded text stands on its page, in twips: across, its advance from x1; down, the ink of
// its characters, so that a rule just above or below the line does not count while one through
// (or touching) the characters does.
struct DrawnText {
    const platform::RecordingPrinter::Op* op = nullptr;
    double left = 0, right = 0, top = 0, bottom = 0;
};

inline DrawnText measureDrawnText(const platform::RecordingPrinter::Op& op)
{
    // A printer of its own, so the one under test records nothing meanwhile; one per font.
    static platform::RecordingPrinter ruler(QStringLiteral("Ruler"));
    ruler.setFont(op.fontName, op.fontSize);
    const double baseline = op.y1 + ruler.textAscent();
    // The ink itself, top to bottom, in the font the printer draws it in: a full-width character
    // reaches higher and lower than a digit or a comma.
    const QRectF ink = QFontMetricsF(platform::printFont(op.fontName, op.fontSize)).tightBoundingRect(op.text);
    DrawnText d;
    d.op = &op;
    d.left = op.x1;
    d.right = op.x1 + ruler.textWidth(op.text);
    d.top = baseline + ink.top();
    d.bottom = baseline + ink.bottom();
    return d;
}

inline bool isBlankCharacter(QChar c)
{
    return c == u' ' || c == QChar(0x3000);
}

// The font of a recorded text as the printer measures it: its pixel size is its size in twips.
inline QFontMetricsF twipsMetrics(const platform::RecordingPrinter::Op& op)
{
    return QFontMetricsF(platform::printFont(op.fontName, op.fontSize));
}

// The runs of visible characters of a text, each as a text of its own at the x where the whole
// text prints it.
inline QList<platform::RecordingPrinter::Op> visibleParts(const platform::RecordingPrinter::Op& op)
{
    const QFontMetricsF metrics = twipsMetrics(op);
    QList<platform::RecordingPrinter::Op> parts;
    qsizetype i = 0;
    while (i < op.text.size()) {
        if (isBlankCharacter(op.text.at(i))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < op.text.size() && !isBlankCharacter(op.text.at(end)))
            ++end;
        platform::RecordingPrinter::Op part = op;
        part.text = op.text.mid(i, end - i);
        part.x1 = op.x1 + metrics.horizontalAdvance(op.text.left(i));
        parts.append(part);
        i = end;
    }
    return parts;
}

// The tight box of a text's glyphs on its page, in twips.
inline QRectF inkOf(const platform::RecordingPrinter::Op& op)
{
    const QFontMetricsF metrics = twipsMetrics(op);
    return metrics.tightBoundingRect(op.text).translated(op.x1, op.y1 + metrics.ascent());
}

struct OverprintOptions {
    // How far (twips) a rule may reach into a text's side bearing, or two texts touch, before it
    // counts.
    double tolerance = 10;
    // Texts this returns true for are left out of the check as one block: a mark the form
    // deliberately prints over a rule, or a text that byInk checks instead.
    std::function<bool(const platform::RecordingPrinter::Op&)> skip;
    // Texts this returns true for are checked, besides, by the ink of their visible characters:
    // each run of characters between blanks, by the tight box of its glyphs, must not touch a
    // rule (taken with half its width on each side, a draw width being in pixels of a 600-dpi
    // printer) nor the ink of any other text of its page, with no tolerance. This is for what the
    // block check cannot judge: a label such as "出　 日" or "　　　 ｈ" that leaves blanks for a
    // figure printed into it (skip it as a block), or a narrow letter such as the full-width "ｈ"
    // in a wide cell, whose advance may reach past a rule while the letter stays clear of it.
    std::function<bool(const platform::RecordingPrinter::Op&)> byInk;
};

// Every place where a visible character of the texts options.byInk chooses puts ink on a rule or
// on the ink of another text of its page, as a readable line; empty when they all stand clear.
inline QStringList inkOverprints(const platform::RecordingPrinter& rec, const OverprintOptions& options)
{
    using Op = platform::RecordingPrinter::Op;
    using Kind = platform::RecordingPrinter::Kind;
    QStringList found;
    if (!options.byInk)
        return found;
    struct Ink {
        qsizetype owner;
        Op part;
        QRectF box;
    };
    QHash<QPair<int, int>, QList<QRectF>> rules;
    QHash<QPair<int, int>, QList<Ink>> inks;
    const QList<Op>& ops = rec.ops();
    for (qsizetype i = 0; i < ops.size(); ++i) {
        const Op& op = ops[i];
        const QPair<int, int> page(op.document, op.page);
        const double half = std::max(op.drawWidth, 1) * 1.2;
        const auto rule = [&](double x1, double y1, double x2, double y2) {
            rules[page].append(QRectF(QPointF(std::min(x1, x2) - half, std::min(y1, y2) - half),
                                      QPointF(std::max(x1, x2) + half, std::max(y1, y2) + half)));
        };
        if (op.kind == Kind::Line) {
            rule(op.x1, op.y1, op.x2, op.y2);
        } else if (op.kind == Kind::Box) {
            rule(op.x1, op.y1, op.x2, op.y1);
            rule(op.x1, op.y2, op.x2, op.y2);
            rule(op.x1, op.y1, op.x1, op.y2);
            rule(op.x2, op.y1, op.x2, op.y2);
        } else if (op.kind == Kind::Text) {
            for (const Op& part : visibleParts(op))
                inks[page].append({i, part, inkOf(part)});
        }
    }
    const auto describe = [](const Op& op) {
        return QStringLiteral("page %1.%2: 「%3」 at (%4, %5)")
            .arg(op.document)
            .arg(op.page)
            .arg(op.text)
            .arg(op.x1)
            .arg(op.y1);
    };
    for (auto it = inks.cbegin(); it != inks.cend(); ++it) {
        const QList<Ink>& list = it.value();
        const QList<QRectF> pageRules = rules.value(it.key());
        for (const Ink& ink : list) {
            if (!options.byInk(ops[ink.owner]))
                continue;
            for (const QRectF& r : pageRules)
                if (r.intersects(ink.box))
                    found << describe(ink.part)
                                 + QStringLiteral(" puts ink on a rule near (%1, %2)").arg(r.center().x()).arg(r.center().y());
            for (const Ink& other : list)
                if (other.owner != ink.owner && other.box.intersects(ink.box))
                    found << describe(ink.part) + QStringLiteral(" puts ink on ") + describe(other.part);
        }
    }
    return found;
}

// Every place where a drawn text runs over a rule, a box's edge, another text, or off its page,
// as a readable line ("page 1: 「長谷川…」 at (1200, 3400) crosses the rule x=2300"), followed by
// every place the ink check of options.byInk finds; empty when every text stays inside its cell.
// Fill the print with the longest value of every field first.
inline QStringList overprints(const platform::RecordingPrinter& rec, const OverprintOptions& options = {})
{
    using Op = platform::RecordingPrinter::Op;
    using Kind = platform::RecordingPrinter::Kind;
    struct Segment {
        double x1, y1, x2, y2;
    };
    const double tol = options.tolerance;
    QHash<QPair<int, int>, QList<Segment>> rules;
    QHash<QPair<int, int>, QList<DrawnText>> texts;
    for (const Op& op : rec.ops()) {
        const QPair<int, int> page(op.document, op.page);
        if (op.kind == Kind::Line) {
            rules[page].append({std::min(op.x1, op.x2), std::min(op.y1, op.y2), std::max(op.x1, op.x2),
                                std::max(op.y1, op.y2)});
        } else if (op.kind == Kind::Box) {
            const double l = std::min(op.x1, op.x2), r = std::max(op.x1, op.x2);
            const double t = std::min(op.y1, op.y2), b = std::max(op.y1, op.y2);
            rules[page].append({l, t, r, t});
            rules[page].append({l, b, r, b});
            rules[page].append({l, t, l, b});
            rules[page].append({r, t, r, b});
        } else if (op.kind == Kind::Text && !op.text.trimmed().isEmpty()
                   && !(options.skip && options.skip(op))) {
            texts[page].append(measureDrawnText(op));
        }
    }
    auto describe = [](const DrawnText& t) {
        return QStringLiteral("page %1.%2: 「%3」 at (%4, %5)")
            .arg(t.op->document)
            .arg(t.op->page)
            .arg(t.op->text)
            .arg(t.op->x1)
            .arg(t.op->y1);
    };
    QStringList found;
    QHash<QPair<int, int>, QPair<double, double>> pageSizes;
    for (const auto& p : rec.pages())
        pageSizes.insert({p.document, p.page}, {p.width, p.height});
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const QList<DrawnText>& list = it.value();
        const QList<Segment> pageRules = rules.value(it.key());
        const auto size = pageSizes.value(it.key());
        for (qsizetype i = 0; i < list.size(); ++i) {
            const DrawnText& t = list[i];
            if (size.first > 0 && (t.left < -tol || t.right > size.first + tol || t.bottom > size.second))
                found << describe(t) + QStringLiteral(" runs off the page");
            for (const Segment& s : pageRules) {
                const bool vertical = s.x2 - s.x1 < 1;
                const bool horizontal = s.y2 - s.y1 < 1;
                if (vertical && s.x1 > t.left + tol && s.x1 < t.right - tol && s.y1 < t.bottom && s.y2 > t.top)
                    found << describe(t) + QStringLiteral(" crosses the rule x=%1").arg(s.x1);
                else if (horizontal && s.y1 > t.top && s.y1 < t.bottom && s.x1 < t.right - tol && s.x2 > t.left + tol)
                    found << describe(t) + QStringLiteral(" crosses the rule y=%1").arg(s.y1);
            }
            for (qsizetype j = i + 1; j < list.size(); ++j) {
                const DrawnText& u = list[j];
                const double across = std::min(t.right, u.right) - std::max(t.left, u.left);
                const double down = std::min(t.bottom, u.bottom) - std::max(t.top, u.top);
                if (across > tol && down > 0)
                    found << describe(t) + QStringLiteral(" overlaps ") + describe(u);
            }
        }
    }
    return found + inkOverprints(rec, options);
}

} // namespace testing_support
