#pragma once

#include "BonusRules.h"
#include "BonusStatement.h"

#include "salary/SalaryRepository.h"

#include <QList>
#include <QString>

#include <optional>

// What the bonus statement reads and writes: the company's premium rates, the previous month's
// salary statement, the employee list and master defaults, and the MEISAI bonus row of one
// company, pay month and employee. Every statement takes its values as parameters. Each reader
// reports its own failure through LogError under the bonus screen's place for it
// ("InpSyoyo.<procedure>") and says so in its result, and in a ReadFailure what it could not read
// (the row, or which columns), so that the screen can name it.
namespace bonus::BonusRepository {

using salary::ReadFailure;

// The three premium rates of the company, in single precision. After a reported failure, a
// missing company included ("InpSyoyo.get_syakaihokenritu"), false and `rates` as it was.
bool get_syakaihokenritu(const QString& cid, PremiumRates& rates, ReadFailure* failure = nullptr);

// The previous month's salary after its three premiums, from the stored salary statement (kind
// "1") of that month; empty when there is none. A failure is reported
// ("InpSyoyo.get_zengetu_kyuyo") and gives 0: a column that cannot be read, or an amount beyond
// the 32-bit range (the statement as a whole).
std::optional<qint32> get_zengetu_kyuyo(const QString& cid, const QString& previousMonth, const QString& code,
                                        ReadFailure* failure = nullptr);

// The company's employees still employed (empty TAISYABI), by code. False after a reported
// failure ("InpSyoyo.set_jyugyoin_combo").
bool set_jyugyoin_combo(const QString& cid, QList<salary::SalaryRepository::EmployeeEntry>& out);

// What a new bonus statement takes from the employee master.
struct EmployeeDefaults {
    QString employeeKind;  // JGIKBN
    qint32 dependants = 0; // FAMINUM, to the nearest whole (halves to even)
    QString careInsurance; // KEHOKBN as stored ("" when null)
    double health = 0;     // the monthly premiums, which decide whether the bonus's are computed
    double pension = 0;
};

// The JYUGYOIN row of the employee; an empty optional when there is none. False after a
// reported failure ("InpSyoyo.read_data").
bool read_data(const QString& cid, const QString& code, std::optional<EmployeeDefaults>& out,
               ReadFailure* failure = nullptr);

// The stored bonus statement of the key; an empty optional when there is none. False after a
// reported failure ("InpSyoyo.read_meisai_data"); nothing is given of a row that failed.
bool read_meisai_data(const QString& cid, const QString& payMonth, const QString& code,
                      std::optional<BonusStatement>& out, ReadFailure* failure = nullptr);

// Deletes the bonus statement of the key (true also when there was none), inside the caller's
// transaction if there is one. False after a reported failure ("InpSyoyo.delete_data").
bool delete_data(const QString& cid, const QString& payMonth, const QString& code);

// Replaces the stored bonus statement of the statement's key in one transaction: the old row
// deleted, the new one inserted through WriteMeisaiTable, then committed. On any failure all is
// rolled back, the old row stays, and the failure has been reported exactly once: by delete_data,
// by the writer, or under `place` for anything else (the transaction itself).
bool save(const BonusStatement& statement, const QString& place);

} // namespace bonus::BonusRepository
