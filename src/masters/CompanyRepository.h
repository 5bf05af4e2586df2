#pragma once

#include "platform/Database.h"

#include <QString>
#include <array>
#include <optional>

// The COMPANY row as the company form reads and writes it, and the company delete.
// Every statement takes its values as parameters. Failures are reported through LogError under
// the place the caller gives.
namespace masters {

struct CompanyRecord {
    QString name;                   // COMPANY
    QString furigana;               // CFKN
    QString zip;                    // ZIP
    QString prefecture;             // ADRSTDHK
    QString address1;               // ADRS1
    QString address2;               // ADRS2
    QString tel;                    // TEL
    QString fax;                    // FAX
    QString title;                  // TYAKU
    QString representative;         // TNAME
    QString representativeFurigana; // TFKN
    QString corporateNumber;        // HOJINNUM
    // KEKOHOKEN, KEKOHOKEN2, KONEHOKEN, KOYOHOKENRITU, KIJYUNTIME, KYUJITUTANKA, KINKYUTANKA,
    // JKGNOMAL, JKGHOTEQ, JKGNOMALSINYA, JKGHOTESINYA, JKGNOMAL60, JKGSINYA60, in column order.
    std::array<double, 13> numbers{};
    QString registeredOn;           // TOROKUBI "yyyy/mm/dd"
};

// The names of the thirteen number columns, in the order of CompanyRecord::numbers.
const std::array<QString, 13>& companyNumberColumns();

// The stored row as the company form reads it. A number column that holds no number (an infinite
// one included) is left 0 in the record and marked here, so the form can show what it read and
// leave that value for the user to type; the other values are read as ever.
struct LoadedCompany {
    CompanyRecord record;
    std::array<bool, 13> unreadNumbers{};

    bool readInFull() const;
};

namespace CompanyRepository {

// The stored row of the company, texts trimmed and missing numbers as 0; an empty optional when
// there is none. Numbers that cannot be read are reported once (an error report for the whole
// row) and marked in the result, which still holds everything else. False after a reported error
// of the query itself, when nothing of the row was read.
bool load(const QString& cid, std::optional<LoadedCompany>& out, const QString& place);

// The number of companies, or an empty optional after a reported error.
std::optional<int> count(const QString& place);

// Inserts a new company through WriteCompanyTable (which reports its own failure).
bool insert(const QString& cid, const CompanyRecord& record);

// Rewrites every column but CID in place, texts exactly as given.
bool update(const QString& cid, const CompanyRecord& record, const QString& place);

// Deletes the company's rows from the eight data tables in one transaction. On a failure the
// transaction is rolled back and the error given back unreported, so the caller can end its
// hourglass before the error box shows.
std::optional<platform::DbError> remove(const QString& cid);

} // namespace CompanyRepository
} // namespace masters
