#pragma once

#include "StorageSteps.h"

#include <QList>
#include <QString>
#include <optional>

// The per-company code lists SIKAKU (qualification allowances) and FUKAKYU (extra pay by job
// title): one row per code, a whole company's list replaced at once.
namespace masters {

enum class CodeListKind { Qualification, ExtraPay };

struct CodeEntry {
    QString code;
    QString name;
    double amount = 0;
    bool amountRead = true; // false: the stored amount is no number (an infinite one included)

    bool operator==(const CodeEntry&) const = default;
};

namespace CodeListRepository {

// The company's list ordered by code, codes and names trimmed, as the employee master offers it:
// false after a reported error, with the rows read before it in `out` (a stored amount that is
// no number stops the read there). `place` is the reading procedure's error place.
bool load(CodeListKind kind, const QString& cid, QList<CodeEntry>& out, const QString& place);

// Every row of the company's list, as the list's own window shows it: a row whose amount cannot
// be read comes with amountRead false and amount 0, reported once for the whole read under
// `place`. False when the list could not be read at all (reported), so that the window knows it
// holds no rows of it.
bool loadEveryRow(CodeListKind kind, const QString& cid, QList<CodeEntry>& out, const QString& place);

// Replaces the company's whole list in one transaction: every stored row of the company is
// deleted, then one row per entry whose trimmed code is not empty is written in the given order
// (amounts as the decimal texts given). On a failure everything is rolled back and the old list
// stays; the failing step has reported it under `places`. Other companies' rows are never touched.
struct CodeRow {
    QString code;
    QString name;
    QString amountText;
};
bool replaceAll(CodeListKind kind, const QString& cid, const QList<CodeRow>& rows, const SavePlaces& places);

} // namespace CodeListRepository
} // namespace masters
