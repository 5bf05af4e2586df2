#pragma once

#include <QString>

// The refusals of a screen that could not read what it shows, written out as the user reads them,
// for the statement screens' tests to compare with the boxes shown.
namespace testing_support {

inline QString refusalToStore(const QString& unread, const QString& mend)
{
    return unread + QStringLiteral("を読み込めなかったため、登録できません。\n") + mend;
}

inline QString refusalToPrint(const QString& refusalToStore)
{
    return QString(refusalToStore).replace(QStringLiteral("登録できません。"), QStringLiteral("印刷できません。"));
}

inline const QString kMendCompany = QStringLiteral("会社情報で入力し直してから、この画面を開き直して下さい。");
inline const QString kMendEmployee = QStringLiteral("従業員マスタで入力し直してから、この画面を開き直して下さい。");
inline const QString kMendStatement = QStringLiteral("この明細を削除して、入力し直して下さい。");

} // namespace testing_support
