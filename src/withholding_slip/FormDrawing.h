#pragma once

#include "common/PrintHelpers.h"
#include "platform/Printers.h"

#include <QString>
#include <initializer_list>
#include <utility>

// Drawing at offsets from a form's origin, for the slip's form and values: every position is the
// origin plus an offset, checked to 16 bits; each line and box sets its own style and width.
namespace withholding_slip::form_drawing {

enum class Face { Mincho, Gothic };
using Style = platform::DrawStyle;

inline const QString& faceName(Face face)
{
    static const QString mincho = QStringLiteral("ＭＳ 明朝");
    static const QString gothic = QStringLiteral("ＭＳ ゴシック");
    return face == Face::Mincho ? mincho : gothic;
}

inline void newPage()
{
    platform::currentPrinter().newPage();
}

struct Origin {
    qint16 x;
    qint16 y;

    qint16 atX(qint64 dx) const { return common::Twips16(qint64(x) + dx); }
    qint16 atY(qint64 dy) const { return common::Twips16(qint64(y) + dy); }

    void font(Face face, int points) const
    {
        platform::PrintSurface& p = platform::currentPrinter();
        // The same font again changes nothing on the page; it is not set twice.
        if (p.fontSize() != points || p.fontName() != faceName(face))
            common::SetPrinterFont(faceName(face), static_cast<qint16>(points));
    }
    void text(const QString& t, qint64 dx, qint64 dy) const { common::PrintAt(t, atX(dx), atY(dy)); }
    // Several texts on one line, each with its x offset.
    void texts(qint64 dy, std::initializer_list<std::pair<const char16_t*, int>> items) const
    {
        for (const auto& [t, dx] : items)
            text(QString::fromUtf16(t), dx, dy);
    }
    void spaced(const QString& t, qint64 dx, qint64 dy, qint64 pitch) const
    {
        common::PrintSpaced(t, atX(dx), atY(dy), pitch);
    }
    void line(qint64 x1, qint64 y1, qint64 x2, qint64 y2, int width = 1, Style style = Style::Solid) const
    {
        pen(width, style);
        platform::currentPrinter().drawLine(atX(x1), atY(y1), atX(x2), atY(y2));
    }
    void box(qint64 x1, qint64 y1, qint64 x2, qint64 y2, int width = 1, Style style = Style::Solid) const
    {
        pen(width, style);
        platform::currentPrinter().drawBox(atX(x1), atY(y1), atX(x2), atY(y2));
    }
    void circle(qint64 cx, qint64 cy, qint64 radius) const
    {
        pen(1, Style::Solid);
        platform::currentPrinter().drawCircle(atX(cx), atY(cy), radius);
    }

private:
    static void pen(int width, Style style)
    {
        platform::PrintSurface& p = platform::currentPrinter();
        p.setDrawStyle(style);
        p.setDrawWidth(width);
    }
};

} // namespace withholding_slip::form_drawing
