#include "LineBreaks.h"

#include "platform/TextCharacters.h"

namespace withholding_slip {
namespace {

bool isBlank(const QString& c)
{
    return c == QStringLiteral(" ") || c == QStringLiteral("　");
}

// A line may end before position b (0 < b < n) unless the next starts with a closing mark or this
// one ends with an opening mark.
bool mayBreakAt(const QStringList& chars, qsizetype b)
{
    return !isClosingMark(chars.at(b)) && !isOpeningMark(chars.at(b - 1));
}

// A word ends before position b: after a blank or a closing mark, or before an opening mark or a
// blank.
bool wordEndsAt(const QStringList& chars, qsizetype b)
{
    const QString& before = chars.at(b - 1);
    const QString& after = chars.at(b);
    return isBlank(before) || isClosingMark(before) || isOpeningMark(after) || isBlank(after);
}

} // namespace

bool isClosingMark(const QString& character)
{
    static const QString marks = QStringLiteral("、。，．,.）)」』】〕］]｝}〉》〙〗〟’”：；？！:;?!・");
    return character.size() == 1 && marks.contains(character.at(0));
}

bool isOpeningMark(const QString& character)
{
    static const QString marks = QStringLiteral("（(「『【〔［[｛{〈《〘〖〝‘“");
    return character.size() == 1 && marks.contains(character.at(0));
}

QStringList breakLines(const QString& text, int perLine)
{
    const QStringList chars = platform::splitCharacters(text);
    const qsizetype n = chars.size();
    const qsizetype room = qMax(1, perLine);
    QStringList lines;
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = pos + room;
        if (end >= n) {
            lines.append(chars.mid(pos).join(QString()));
            break;
        }
        if (!mayBreakAt(chars, end)) {
            qsizetype word = 0;
            qsizetype anywhere = 0;
            for (qsizetype b = end - 1; b > pos && word == 0; --b) {
                if (!mayBreakAt(chars, b))
                    continue;
                if (anywhere == 0)
                    anywhere = b;
                if (wordEndsAt(chars, b))
                    word = b;
            }
            // A line of marks alone has no place to break: it breaks where it is full.
            if (word > 0)
                end = word;
            else if (anywhere > 0)
                end = anywhere;
        }
        lines.append(chars.mid(pos, end - pos).join(QString()));
        pos = end;
    }
    return lines;
}

} // namespace withholding_slip
