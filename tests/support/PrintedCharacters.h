#pragma once

#include "platform/RecordingPrinter.h"

#include <QString>
#include <QStringList>

namespace testing_support {

// The printed texts that hold half a character: a surrogate without its other half, which a page
// shows as U+FFFD, or U+FFFD itself. A stored text cut by position must never leave one.
inline QStringList textsWithHalfCharacters(const platform::RecordingPrinter& printer)
{
    QStringList found;
    for (const platform::RecordingPrinter::Op& op : printer.texts()) {
        const QString& t = op.text;
        bool half = false;
        for (qsizetype i = 0; i < t.size() && !half; ++i) {
            if (t.at(i).unicode() == 0xFFFD)
                half = true;
            else if (t.at(i).isHighSurrogate() && (i + 1 == t.size() || !t.at(i + 1).isLowSurrogate()))
                half = true;
            else if (t.at(i).isLowSurrogate() && (i == 0 || !t.at(i - 1).isHighSurrogate()))
                half = true;
        }
        if (half)
            found.append(t);
    }
    return found;
}

} // namespace testing_support
