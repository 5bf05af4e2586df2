#pragma once

#include "OtherItemsRepository.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

// What the employee register reads: the chosen employees' JYUGYOIN rows, their other allowances
// and deductions packed into entries, and the amounts of their qualification and extra-pay codes.
// Each reader reports its own failure through LogError under the place its caller names.
namespace masters::RegisterRepository {

// One stored JYUGYOIN row, its values by column name.
class RegisterRow {
public:
    QVariant value(const char* column) const { return m_values.value(QString::fromLatin1(column)); }
    // The column's text as stored; a missing value as "".
    QString text(const char* column) const;
    void set(const QString& column, const QVariant& value) { m_values.insert(column, value); }

private:
    QHash<QString, QVariant> m_values;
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

// The amount of the company's qualification (SIKAKU) or extra-pay (FUKAKYU) code; an empty
// optional when the code has no row.
enum class CodeAmount { Qualification, ExtraPay };
bool codeAmount(CodeAmount which, const QString& cid, const QString& code, std::optional<double>& out,
                const QString& place);

} // namespace masters::RegisterRepository
