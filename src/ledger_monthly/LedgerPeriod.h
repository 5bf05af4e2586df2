#pragma once

#include <QList>
#include <QString>
#include <optional>

// The range of pay months the monthly wage ledger covers, and the periods (a pay month with one
// kind of statement) its display lists. Plain functions on texts.
namespace ledger_monthly {

// The year field on leaving it: a non-blank text of digits is written with four digits ("20"
// becomes "0020"); a blank text stays as it is.
QString normalizeYearText(const QString& year);

// The four period fields as the screen holds them.
struct PeriodFields {
    QString year1, month1, year2, month2;
};

// What the period check found: the field to give the focus when refused (none when the period
// is only reversed), the message, and the fields with an empty end taken from the start.
struct PeriodCheck {
    enum class Focus { None, Year1, Month1 };
    bool ok = false;
    QString message;
    Focus focus = Focus::None;
    PeriodFields fields;

    QString start() const { return fields.year1.trimmed() + fields.month1.trimmed(); }
    QString end() const { return fields.year2.trimmed() + fields.month2.trimmed(); }
};

// The checks of the print and display buttons, in their order: the start year, the start month,
// an empty end year or month taken from the start, then the start not after the end (compared
// as text).
PeriodCheck checkPeriod(const PeriodFields& fields);

inline const QString kNoStartYear = QStringLiteral("開始年を入力した後、印刷ボタンを押して下さい。");
inline const QString kNoStartMonth = QStringLiteral("開始月を入力した後、印刷ボタンを押して下さい。");
inline const QString kReversedPeriod = QStringLiteral("開始・終了期間が間違いました。再入力して下さい。");
inline const QString kNothingToPrint = QStringLiteral("印刷可能なデータを決めた後、印刷ボタンを押して下さい。");
inline const QString kNothingToShow = QStringLiteral("表示可能なデータを決めた後、表示ボタンを押して下さい。");
inline const QString kAllPeriods = QStringLiteral("全データ一覧");

// One period of the display: a pay month and a kind ("1" salary, "2" bonus).
struct Period {
    QString month; // yyyymm
    QString kind;

    bool operator==(const Period&) const = default;
};

// The list entry of a period: "2020年06月分給料台帳---給与" (or "---賞与").
QString periodEntry(const Period& period);
// The period an entry stands for, read back by character position; empty for the entry of all
// periods or a text too short to be an entry.
std::optional<Period> periodOfEntry(const QString& entry);
// The list's entries for the periods in query order, one per period, with "全データ一覧" last
// when there are two or more.
QList<QString> periodEntries(const QList<Period>& periodsInOrder);

} // namespace ledger_monthly
