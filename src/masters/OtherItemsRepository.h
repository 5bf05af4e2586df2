#pragma once

#include "StorageSteps.h"

#include <QList>
#include <QString>

// Each employee's other allowances (SONOTA, with the hourly-wage flag) and other deductions
// (SONOTAKOJYO): up to 9 or 5 entries, an employee's whole list replaced at once.
namespace masters {

enum class OtherItemsKind { Allowances, Deductions };

struct OtherItem {
    int line = 0;         // SNTCODE: the grid line it was saved from, 1 to 9 (or 5)
    QString name;         // SNTNAME
    double amount = 0;    // SNTMONEY
    bool amountRead = true; // false: the stored amount is no number (an infinite one included)
    bool flagged = false; // KEISANKBN "1": counts in the hourly wage (allowances only)
};

namespace OtherItemsRepository {

// Every row of the employee's list ordered by SNTCODE: a row whose amount cannot be read comes
// with amountRead false and amount 0, reported once for the whole read under `place`. False when
// the list could not be read at all (reported).
bool load(OtherItemsKind kind, const QString& cid, const QString& code, QList<OtherItem>& out, const QString& place);

// Replaces the employee's whole list in one transaction: the stored rows are deleted, then one
// row per item whose trimmed name is not empty is written with its line number and the amount's
// decimal text. On a failure everything is rolled back and the old list stays; the failing step
// has reported it under `places`.
struct ItemRow {
    int line = 0;
    QString name;
    QString amountText;
    bool flagged = false;
};
bool replaceAll(OtherItemsKind kind, const QString& cid, const QString& code, const QList<ItemRow>& rows,
                const SavePlaces& places);

} // namespace OtherItemsRepository
} // namespace masters
