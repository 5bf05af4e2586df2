#pragma once

#include "platform/RecordingPrinter.h"

#include <QList>
#include <QPair>
#include <QString>

// What a recorded run printed where: the texts of a page, the texts at a point, and the texts of
// one line read across a stretch of it (a figure printed a character a cell reads as one).
namespace testing_support {

using PrintedOp = platform::RecordingPrinter::Op;

// The texts drawn on a page (of whichever document).
inline QList<PrintedOp> pageTexts(const platform::RecordingPrinter& p, int page)
{
    QList<PrintedOp> out;
    for (const PrintedOp& op : p.texts())
        if (op.page == page)
            out.append(op);
    return out;
}

// The texts among ops drawn with their top-left corner at the point.
inline QList<PrintedOp> textsAt(const QList<PrintedOp>& ops, double x, double y)
{
    QList<PrintedOp> out;
    for (const PrintedOp& op : ops) {
        if (op.kind == platform::RecordingPrinter::Kind::Text && op.x1 == x && op.y1 == y)
            out.append(op);
    }
    return out;
}

// The texts among ops whose top is at y, each with its x, in the order drawn.
inline QList<QPair<double, QString>> row(const QList<PrintedOp>& ops, double y)
{
    QList<QPair<double, QString>> out;
    for (const PrintedOp& op : ops) {
        if (op.kind == platform::RecordingPrinter::Kind::Text && op.y1 == y)
            out.append({op.x1, op.text});
    }
    return out;
}

// The texts of a line that start from fromX to toX, joined in the order drawn.
inline QString joined(const QList<QPair<double, QString>>& cells, double fromX, double toX)
{
    QString out;
    for (const auto& [x, text] : cells) {
        if (x >= fromX && x <= toX)
            out += text;
    }
    return out;
}

} // namespace testing_support
