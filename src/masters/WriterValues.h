#pragma once

#include <QString>
#include <QStringList>

namespace masters {

// The table writers store an empty text as an empty text, but a null QString (what an untouched
// grid cell or field gives) would travel as an SQL NULL; every text is made a real empty text
// before it reaches a writer.
inline QStringList withEmptyTexts(QStringList values)
{
    for (QString& v : values) {
        if (v.isNull())
            v = QStringLiteral("");
    }
    return values;
}

} // namespace masters
