/*
 * Holds the key and amount checks of the grid lists as plain functions over strings and row
 * indexes, free of widgets and message boxes. A finding comes back as a row or text in an
 * optional, and the two message functions only build wording.
 */
#include "GridRules.h"

#include "EmployeeRules.h"

#include "common/Conversions.h"


namespace masters {

QString duplicateCodeMessage(const QString& code)
{
    return QStringLiteral("同じコード[ ") + code + QStringLiteral(" ]が既に存在しています。");
}

std::optional<int> findOtherRowWith(const QStringList& cells, const QString& text, int row)
{
    if (text.isEmpty())
        return std::nullopt;
    for (int i = 0; i < cells.size(); ++i) {
        // Compares the cells as they stand: "a1" and "A1" differ here, whereas checkKeysForSave
        // upper-cases and trims first.
        if (i != row && !cells[i].isEmpty() && cells[i] == text)
            return i;
    }
    return std::nullopt;
}

KeyCheck checkKeysForSave(const QStringList& cells)
{
    KeyCheck result;
    for (const QString& c : cells)
        result.normalised.append(c.toUpper());
    // Each key is compared with the rows above it, so the later row is reported: "a1", "", "A1 "
    // gives duplicate "A1 " in row 2, since blanks are skipped and trimming matches row 0.
    for (int i = 0; i < result.normalised.size(); ++i) {
        const QString key = result.normalised[i].trimmed();
        if (key.isEmpty())
            continue;
        for (int j = 0; j < i; ++j) {
            if (result.normalised[j].trimmed() == key) {
                result.duplicate = result.normalised[i];
                result.duplicateRow = i;
                return result;
            }
        }
    }
    return result;
}

std::optional<int> findCodeNotLettersOrDigits(const QStringList& codes)
{
    for (int i = 0; i < codes.size(); ++i) {
        for (QChar c : codes[i].trimmed()) {
            const bool letterOrDigit = (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
            if (!letterOrDigit)
                return i;
        }
    }
    return std::nullopt;
}

QString codeCharactersMessage(const QString& code)
{
    return QStringLiteral("コード[ ") + code + QStringLiteral(" ]は英数字で入力してください。");
}

std::optional<QString> gridAmountText(const QString& cellText)
{
    const std::optional<double> v = common::TryNullToNum(cellText);
    if (!v)
        return std::nullopt;
    return storedNumberText(*v);
}

} // namespace masters
