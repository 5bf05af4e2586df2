/*
 * Turns stored employee and statement values into the texts and row positions of the year ledger,
 * without touching the database or a window. The display takes its title line, list entries and
 * grid rows from here, the last by editing the row the monthly ledger builds. Nothing is kept
 * between calls except a constant table of kind names.
 */
#include "YearLedgerRules.h"

#include "ledger_monthly/LedgerPeriod.h"

#include "common/Conversions.h"
#include "platform/TextCharacters.h"

namespace ledger_individual {
namespace {

// The leading digits of a text as a whole number; 0 when it does not begin with a digit.
int leadingNumber(const QString& text)
{
    // Adds digit by digit, so "04" gives 4. The callers ask for at most two characters, which
    // keeps the int far from overflow.
    int value = 0;
    for (const QChar ch : text.trimmed()) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            break;
        value = value * 10 + (ch.unicode() - u'0');
    }
    return value;
}

} // namespace

QString firstPayMonth(const QString& year)
{
    return year + QStringLiteral("01");
}

QString lastPayMonth(const QString& year)
{
    return year + QStringLiteral("12");
}

QString jobTitle(const QString& kind)
{
    bool ok = false;
    // Because the comparison is numeric, "01" and " 1" both give 正社員; particularsLine accepts only
    // the exact text "1".
    const double n = kind.trimmed().toDouble(&ok);
    if (!ok)
        return {};
    if (n == 0)
        return QStringLiteral("役員");
    if (n == 1)
        return QStringLiteral("正社員");
    if (n == 2)
        return QStringLiteral("契約社員");
    if (n == 3)
        return QStringLiteral("パート");
    if (n == 4)
        return QStringLiteral("アルバイト");
    return {};
}

QString particularsLine(const EmployeeParticulars& p)
{
    // The year is shown as stored, cut in whole characters (never half of a pair).
    QString line = QStringLiteral("　入社年月日：") + platform::firstCharacters(p.NYUSYABI, 4) + QStringLiteral("年")
        + QString::number(leadingNumber(platform::middleCharacters(p.NYUSYABI, 4, 2))) + QStringLiteral("月")
        + QString::number(leadingNumber(platform::lastCharacters(p.NYUSYABI, 2))) + QStringLiteral("日");
    // The display names the kinds by their text, "0" to "4".
    static const QString kinds[] = {QStringLiteral("役員"), QStringLiteral("正社員"), QStringLiteral("契約社員"),
                                    QStringLiteral("パート"), QStringLiteral("アルバイト")};
    for (int k = 0; k < 5; ++k) {
        // Without an exact match the whole 職名 part is left out of the line.
        if (p.JGIKBN == QString::number(k)) {
            line += QStringLiteral("　職名：") + kinds[k];
            break;
        }
    }
    line += QStringLiteral("　住所：") + p.ADD1 + QLatin1Char(' ') + p.ADD2;
    line += QStringLiteral("　性別：") + p.SEX;
    return line;
}

QString employeeEntry(const QString& code, const QString& name)
{
    return code + QLatin1Char(' ') + common::TrimSpaces(name);
}

QList<QString> employeeEntries(const QList<QString>& entriesInOrder)
{
    QList<QString> out = entriesInOrder;
    // The extra entry must come last, since dspKojinDaityo::set_combox preselects the last one.
    if (out.size() >= 2)
        out.append(ledger_monthly::kAllPeriods);
    return out;
}

std::optional<ledger_monthly::DisplayRow> yearDisplayRow(const LedgerStatement& s)
{
    std::optional<ledger_monthly::DisplayRow> row = ledger_monthly::displayRow(s);
    if (!row)
        return std::nullopt;
    auto& c = row->cells;
    // The pay month ends in the month, so 201507 gives "07" with its zero kept.
    c[0] = s.SIKYUBI.right(2);
    if (!s.isSalary()) {
        c[0] += QStringLiteral("\n賞与");
        c[1].clear();
        c[2].clear();
    }
    return row;
}

BonusPlace bonusPlace(int index)
{
    // Index 3 gives page 0, row 3; index 4 gives page 1, row 0; index 9 gives page 2, row 1. The
    // index must not be negative.
    return {index / kBonusRowsPerPage, index % kBonusRowsPerPage};
}

} // namespace ledger_individual
