#pragma once

#include "OtherItemsRepository.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

// What the employee register reads: the chosen employees' JYUGYOIN rows, their other allowances
// and deductions packed into entries, and the amounts of their qualification and extra-pay codes.
// Each reader reports its own failure through LogError under the place its caller names.
namespace masters::RegisterRepository {

// The print screen's candidates for the picker (code and name, in code order; the company code is
// its one parameter): every employee, or only those still in service (no retirement date).
QString candidateSelect(bool inServiceOnly);

// One stored JYUGYOIN row, its values by column name.
class RegisterRow {
public:
    // The column's value; a missing value (or a name the table does not have) as an empty one.
    QVariant value(const char* column) const;
    // The column's text as stored; a missing value as "".
    QString text(const char* column) const;

    // The values in the table's column order.
    explicit RegisterRow(std::vector<QVariant> values)
        : m_values(std::move(values))
    {
    }

private:
    std::vector<QVariant> m_values;
};

// The employee's row; an empty optional when there is none.
bool loadEmployee(const QString& cid, const QString& code, std::optional<RegisterRow>& out, const QString& place);

// The rows of those of the codes that the company still has, in code order, read in as few
// queries as the statement's parameter limit allows. `out` holds the rows read before a failure.
bool loadEmployees(const QString& cid, const QStringList& codes, QList<RegisterRow>& out, const QString& place);

// An employee's other allowances or deductions, packed from entry 1 in the order of their codes
// whatever the codes are; entry 0 is never used.
struct Entries {
    static constexpr int kSize = 10;
    std::array<QString, kSize> names;   // trimmed
    std::array<qint32, kSize> amounts{};
    int count = 0;                      // entries filled, 1 to count
};

// Clears the entries and fills them. A row beyond entry 9, or an amount beyond the 32-bit range,
// is an error: reported, with the entries read before it kept.
bool loadEntries(OtherItemsKind kind, const QString& cid, const QString& code, Entries& out, const QString& place);

// One stored allowance or deduction as it was read (SNTNAME, SNTMONEY).
struct ItemRow {
    QVariant name;
    QVariant amount;
};
// The entries of rows read in code order, with the errors of loadEntries.
bool packEntries(const QList<ItemRow>& rows, Entries& out, const QString& place);

// The amount of the company's qualification (SIKAKU) or extra-pay (FUKAKYU) code; an empty
// optional when the code has no row.
enum class CodeAmount { Qualification, ExtraPay };
bool codeAmount(CodeAmount which, const QString& cid, const QString& code, std::optional<double>& out,
                const QString& place);

// What a register run reads, read for all its employees in a few statements: a thousand
// employees read one by one took longer than drawing their register.
class RegisterBatch {
public:
    // False after a failed read, which is not reported: the run then reads employee by employee,
    // and each failure is reported where it happens.
    bool load(const QString& cid, const QStringList& codes);

    // The employee's row; nullptr when the company has no such employee.
    const RegisterRow* employee(const QString& code) const;
    QList<ItemRow> items(OtherItemsKind kind, const QString& code) const;
    // The amount of the code; empty when the company's list has no such code.
    std::optional<double> amount(CodeAmount which, const QString& code) const;

private:
    QHash<QString, RegisterRow> m_employees;
    QHash<QString, QList<ItemRow>> m_allowances;
    QHash<QString, QList<ItemRow>> m_deductions;
    QHash<QString, double> m_qualifications;
    QHash<QString, double> m_extraPay;
};

} // namespace masters::RegisterRepository
