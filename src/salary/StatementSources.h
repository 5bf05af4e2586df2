#pragma once

#include "common/ReadState.h"

#include <QString>
#include <QStringList>

// How the statement screens name a value they could not read: the master or statement it belongs
// to as the user knows it, the item as the screen where the user types it captions it, and what
// the user does so that it reads again. The readers say which column failed; these tables turn a
// column into the words of the refusal, so the salary and bonus screens speak one way.
namespace salary {

// "会社情報": the company's row.
QString companySource();
// "従業員マスタ（00001）": an employee's row.
QString employeeSource(const QString& code);
// "従業員マスタ": the list of employees as a whole.
QString employeeListSource();
// "資格マスタ", "付加給マスタ": the code lists a statement takes its two allowances from.
QString qualificationSource();
QString extraPaySource();
// "その他手当（00001）", "その他控除（00001）": an employee's other allowances and deductions.
QString otherAllowancesSource(const QString& code);
QString otherDeductionsSource(const QString& code);
// "従業員マスタの「その他手当設定」で入力し直してから、この画面を開き直して下さい。": what the user
// does for a value of an employee's other allowances (other deductions: 「その他控除設定」).
QString mendInOtherAllowances();
QString mendInOtherDeductions();
// A stored statement of a pay month: "2024年4月の給与明細", "2024年12月の賞与明細".
using common::bonusStatementSource;
using common::salaryStatementSource;

// The caption on the company screen of a COMPANY column ("KOYOHOKENRITU": "雇用保険料率").
QString companyItem(const QString& column);
// The caption on the employee master of a JYUGYOIN column ("KIHONKYU": "基本給").
QString employeeItem(const QString& column);
// The caption on the salary screen of a MEISAI column of a salary statement ("KIHONKYU": "基本給",
// "STEATE3": "手当金額（3行目）").
QString salaryStatementItem(const QString& column);
// The caption on the bonus screen of a MEISAI column of a bonus statement ("KIHONKYU": "賞与総額").
QString bonusStatementItem(const QString& column);
// The item of a code list's row: "コード05の金額".
using common::codeAmountItem;
// The item of a row of an employee's other allowances or deductions, by its place in code order
// as a reader gives it ("3"): "3行目の金額".
QString lineAmountItem(const QString& line);

// What a reader could not read of its row, as the repositories say it.
struct ReadFailure {
    bool failed = false;      // something of the row was not read
    bool queryFailed = false; // the database did not answer: nothing of the row is known
    QStringList columns;      // the columns that could not be read; empty: the row as a whole

    static ReadFailure query() { return {true, true, {}}; }
    static ReadFailure row() { return {true, false, {}}; }
};

// Marks in the state what a reader could not read: each column as the item itemOf names it, or
// the source as a whole. A database that did not answer is mended by opening the screen again;
// anything else by `mend`.
void markUnread(common::ReadState& state, const ReadFailure& failure, const QString& source,
                QString (*itemOf)(const QString&), const QString& mend);

// The same for a reader of the company's row, whose values are entered again in 会社情報, and of
// an employee's row, entered again in the employee master.
void markCompanyUnread(common::ReadState& state, const ReadFailure& failure);
void markEmployeeUnread(common::ReadState& state, const ReadFailure& failure, const QString& code);

// What the user does when last month's salary statement, which a bonus's tax reads, could not be
// read: that statement is deleted and entered again on the salary screen.
inline const QString kMendPreviousSalary =
    QStringLiteral("前月の給与明細を削除して入力し直してから、この画面を開き直して下さい。");

} // namespace salary
