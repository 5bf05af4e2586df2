#pragma once

#include "SalaryStatement.h"
#include "StatementSources.h"
#include "StatementStore.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// What the salary statement reads and writes: the employee's switches, the company's unit prices,
// coefficients and rate, the employee list and master defaults, and the MEISAI salary row of one
// company, pay month and employee. Every statement takes its values as parameters. Each reader
// reports its own failure through LogError under the salary screen's place for it
// ("InpKyuyo.<procedure>"), as the bonus screen's calls do too, and says so in its result; where a
// reader takes a ReadFailure, it also says there what it could not read (the row, or which
// columns), so that the screen can name it.
namespace salary::SalaryRepository {

// KOYOKBN of the employee ("1": the employment-insurance premium is computed). A missing row is
// a failure: reported ("InpKyuyo.GetKoyohokenSw") and the empty text.
QString GetKoyohokenSw(const QString& cid, const QString& code, ReadFailure* failure = nullptr);

// CALCUTAX of the employee ("1": the income tax is computed); "0" when there is no row, which
// is no failure. A database error is reported ("InpKyuyo.GetTaxKubun") and gives "0".
QString GetTaxKubun(const QString& cid, const QString& code, ReadFailure* failure = nullptr);

// COMPANY.KOYOHOKENRITU (a fraction) in single precision; 0 after a reported failure, a missing
// row included ("InpKyuyo.get_koyohokenritu"). A rate beyond a single's range is read (the
// premium on it cannot be calculated).
float get_koyohokenritu(const QString& cid, ReadFailure* failure = nullptr);

// The company's holiday-work and call-out unit prices and its six premium coefficients.
struct CompanyPrices {
    qint32 holidayUnitPrice = 0; // KYUJITUTANKA
    qint32 callOutUnitPrice = 0; // KINKYUTANKA
    // Whether the prices and the six coefficients were all read; if not, what was not.
    bool readInFull = false;
    ReadFailure failure;
};

// Reads the unit prices (whole yen, halves to even) and the coefficients (single precision) into
// `rates`. After a reported failure, a missing row included ("InpKyuyo.get_kaisya_kihon"), the
// prices are 0, `readInFull` is false and `rates` keeps what it held. A coefficient beyond a
// single's range is such a failure. Every value is read, so the failure names each one that could
// not be; it is reported once.
CompanyPrices get_kaisya_kihon(const QString& cid, std::array<float, kTimeKinds>& rates);

using EmployeeEntry = StatementStore::EmployeeEntry;

// The company's employees still employed (empty TAISYABI), by code. False after a reported
// failure ("InpKyuyo.set_jyugyoin_combo"), with the entries read until then.
bool set_jyugyoin_combo(const QString& cid, QList<EmployeeEntry>& out);

// The master defaults of one employee.
struct EmployeeDefaults {
    double basicPay = 0;
    double officerPay = 0;
    double meal = 0;
    double commuting = 0;
    QString qualificationCode; // SIKACODE
    double housing = 0;
    double family = 0;
    QString extraPayCode;      // FUKACODE
    double health = 0;
    double pension = 0;
    double residentTax = 0;
    QString employeeKind;      // JGIKBN
    qint32 dependants = 0;     // FAMINUM, to the nearest whole (halves to even)
    QString careInsurance;     // KEHOKBN as stored ("" when null)
    double hourlyWage = 0;     // TIMEMONEY
};

// The JYUGYOIN row of the employee; an empty optional when there is none. False after a
// reported failure ("InpKyuyo.read_data"), with every column that could not be read.
bool read_data(const QString& cid, const QString& code, std::optional<EmployeeDefaults>& out,
               ReadFailure* failure = nullptr);

// The amount of a qualification / extra-pay code; 0 when there is no row (an empty code finds
// none) and after a reported failure ("InpKyuyo.get_sikaku", "InpKyuyo.get_fukakyu"), whose
// column is the code.
double get_sikaku(const QString& cid, const QString& code, ReadFailure* failure = nullptr);
double get_fukakyu(const QString& cid, const QString& code, ReadFailure* failure = nullptr);

// The employee's other allowances (SONOTA) and other deductions (SONOTAKOJYO) in code order:
// allowance names trimmed, deduction names as stored (a null name is the empty text). False
// after a reported failure ("InpKyuyo.get_sonota_teate", "InpKyuyo.get_sonota_kojyo"), with the
// rows read until then; the failure's column is the place in code order (from 1) of the row
// whose amount failed, the row the employee's list shows it on.
bool get_sonota_teate(const QString& cid, const QString& code, QList<NamedAmount>& out,
                      ReadFailure* failure = nullptr);
bool get_sonota_kojyo(const QString& cid, const QString& code, QList<NamedAmount>& out,
                      ReadFailure* failure = nullptr);

// The stored salary statement of the key; an empty optional when there is none. False after a
// reported failure ("InpKyuyo.read_meisai_data"), with every column that could not be read;
// nothing is given of a row that failed.
bool read_meisai_data(const QString& cid, const QString& payMonth, const QString& code,
                      std::optional<SalaryStatement>& out, ReadFailure* failure = nullptr);

// The stored statement of the key and kind ("1" salary, "2" bonus: a bonus row reads as a
// statement whose other columns are 0), for the slips printed from stored statements; an empty
// optional when there is none. Reports nothing: false with the error's number and description.
bool readStoredStatement(const QString& cid, const QString& payMonth, const QString& code, const QString& kind,
                         std::optional<SalaryStatement>& out, int& errorNumber, QString& errorDescription);

// Every stored statement of a pay month and kind for the company, by employee code, read in one
// query: a batch of slips takes each statement from here instead of one query a slip. Reports
// nothing: false with the error's number and description, and out then empty.
bool readStoredStatements(const QString& cid, const QString& payMonth, const QString& kind,
                          QHash<QString, SalaryStatement>& out, int& errorNumber, QString& errorDescription);

// Deletes the salary statement of the key inside the caller's transaction (true also when
// there was none). False after a reported failure ("InpKyuyo.delete_data").
bool delete_data(const QString& cid, const QString& payMonth, const QString& code);

// Replaces the stored salary statement of the statement's key in one transaction: the old row
// deleted, the new one inserted through WriteMeisaiTable, then committed. On any failure all is
// rolled back, the old row stays, and the failure has been reported exactly once: by delete_data,
// by the writer, or under `place` for anything else (the transaction itself).
bool save(const SalaryStatement& statement, const QString& place);

} // namespace salary::SalaryRepository
