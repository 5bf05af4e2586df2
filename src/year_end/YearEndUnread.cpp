/*
 * Builds the source, item and remedy texts that the year-end screen's read state keeps when a load
 * fails.
 */
#include "YearEndUnread.h"

namespace year_end {

common::UnreadValue unreadStatementsOfYear(const QString& year)
{
    return {QStringLiteral("%1年の給与・賞与明細").arg(year), QString(), common::kMendByReopening};
}

common::UnreadValue unreadStatement(const QString& month, bool bonus)
{
    // The kind also begins the remedy: 賞与明細 gives 賞与明細登録, where the statement is entered again.
    const QString kind = bonus ? QStringLiteral("賞与明細") : QStringLiteral("給与明細");
    return {bonus ? common::bonusStatementSource(month) : common::salaryStatementSource(month), QString(),
            kind + QStringLiteral("登録でその明細を削除して入力し直してから、この画面を開き直して下さい。")};
}

common::UnreadValue unreadRecord(const QString& year, const QString& code, const QString& item)
{
    // Both values go in at once, so a "%1" inside the code stays literal.
    const QString source = QStringLiteral("%1年の年末調整データ（%2）").arg(year, code);
    if (item.isEmpty())
        return {source, QString(), common::kMendByReopening};
    return {source, item, QStringLiteral("この年末調整データを削除して、入力し直して下さい。")};
}

} // namespace year_end
