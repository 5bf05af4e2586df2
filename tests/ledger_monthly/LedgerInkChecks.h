#pragma once

#include "platform/RecordingPrinter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>

// The ink of the ledgers' row labels. A label such as "出　 日" or "　　　 ｈ" leaves blanks for
// a figure printed into it, so it cannot be checked as one block; and a unit such as the
// full-width "ｈ" is a narrow letter in the middle of a wide cell, whose advance may reach past a
// rule while the letter itself stays clear of it. These checks look at the glyphs themselves.
namespace ledger_test {

using InkOp = platform::RecordingPrinter::Op;

inline bool isBlankCharacter(QChar c)
{
    return c == u' ' || c == QChar(0x3000);
}

inline QFontMetricsF twipsMetrics(const InkOp& op)
{
    // As the printer measures: the font's pixel size is its size in twips.
    QFont font(op.fontName);
    font.setPixelSize(op.fontSize * 20);
    return QFontMetricsF(font);
}

// The runs of visible characters of a text, each as a text of its own at the x where the whole
// text prints it.
inline QList<InkOp> visibleParts(const InkOp& op)
{
    const QFontMetricsF metrics = twipsMetrics(op);
    QList<InkOp> parts;
    qsizetype i = 0;
    while (i < op.text.size()) {
        if (isBlankCharacter(op.text.at(i))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < op.text.size() && !isBlankCharacter(op.text.at(end)))
            ++end;
        InkOp part = op;
        part.text = op.text.mid(i, end - i);
        part.x1 = op.x1 + metrics.horizontalAdvance(op.text.left(i));
        parts.append(part);
        i = end;
    }
    return parts;
}

// The tight box of a text's glyphs on its page, in twips.
inline QRectF inkOf(const InkOp& op)
{
    const QFontMetricsF metrics = twipsMetrics(op);
    return metrics.tightBoundingRect(op.text).translated(op.x1, op.y1 + metrics.ascent());
}

// Every place where a visible character of the chosen texts puts ink on a rule (a rule counts
// with half its width on each side; a draw width is in pixels of a 600-dpi printer) or on the
// ink of another text of its page, as a readable line; empty when they all stand clear.
inline QStringList inkOverprints(const platform::RecordingPrinter& rec,
                                 const std::function<bool(const InkOp&)>& chosen)
{
    using Kind = platform::RecordingPrinter::Kind;
    struct Rule {
        QRectF area;
    };
    struct Ink {
        qsizetype owner;
        InkOp part;
        QRectF box;
    };
    QHash<QPair<int, int>, QList<Rule>> rules;
    QHash<QPair<int, int>, QList<Ink>> inks;
    const QList<InkOp>& ops = rec.ops();
    for (qsizetype i = 0; i < ops.size(); ++i) {
        const InkOp& op = ops[i];
        const QPair<int, int> page(op.document, op.page);
        const double half = std::max(op.drawWidth, 1) * 1.2;
        const auto rule = [&](double x1, double y1, double x2, double y2) {
            rules[page].append({QRectF(QPointF(std::min(x1, x2) - half, std::min(y1, y2) - half),
                                       QPointF(std::max(x1, x2) + half, std::max(y1, y2) + half))});
        };
        if (op.kind == Kind::Line) {
            rule(op.x1, op.y1, op.x2, op.y2);
        } else if (op.kind == Kind::Box) {
            rule(op.x1, op.y1, op.x2, op.y1);
            rule(op.x1, op.y2, op.x2, op.y2);
            rule(op.x1, op.y1, op.x1, op.y2);
            rule(op.x2, op.y1, op.x2, op.y2);
        } else if (op.kind == Kind::Text) {
            for (const InkOp& part : visibleParts(op))
                inks[page].append({i, part, inkOf(part)});
        }
    }
    const auto describe = [](const InkOp& op) {
        return QStringLiteral("page %1.%2: 「%3」 at (%4, %5)")
            .arg(op.document)
            .arg(op.page)
            .arg(op.text)
            .arg(op.x1)
            .arg(op.y1);
    };
    QStringList found;
    for (auto it = inks.cbegin(); it != inks.cend(); ++it) {
        const QList<Ink>& list = it.value();
        const QList<Rule> pageRules = rules.value(it.key());
        for (const Ink& ink : list) {
            if (!chosen(ops[ink.owner]))
                continue;
            for (const Rule& r : pageRules)
                if (r.area.intersects(ink.box))
                    found << describe(ink.part) + QStringLiteral(" puts ink on a rule near (%1, %2)")
                                                      .arg(r.area.center().x())
                                                      .arg(r.area.center().y());
            for (const Ink& other : list)
                if (other.owner != ink.owner && other.box.intersects(ink.box))
                    found << describe(ink.part) + QStringLiteral(" puts ink on ") + describe(other.part);
        }
    }
    return found;
}

} // namespace ledger_test
