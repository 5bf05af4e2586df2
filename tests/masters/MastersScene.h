#pragma once

#include "support/SceneRows.h"

#include "masters/CompanyRepository.h"

#include <QString>
#include <QVariant>

// Small builders for the masters' tests: rows of any data table for a company and employee, a
// failure made on purpose by a trigger, reading a stored value back, and a company with every
// field filled.
namespace masters_test {

using testing_support::addRow;
using testing_support::failOn;
using testing_support::readValue;

inline int countWhere(const QString& tableName, const QString& cid, const QString& code)
{
    return readValue(QStringLiteral("SELECT COUNT(*) FROM ") + common::table(tableName).name
                         + QStringLiteral(" WHERE CID = ? AND JGICODE = ?"),
                     {cid, code})
        .toInt();
}

using testing_support::kErrorReport;

// A company as the program stores it, every field filled, so that a save that loses or alters
// any value shows in the row.
inline masters::CompanyRecord fullCompany()
{
    masters::CompanyRecord r;
    r.name = QStringLiteral("株式会社アルド");
    r.furigana = QStringLiteral("アルド");
    r.zip = QStringLiteral("100-0001");
    r.prefecture = QStringLiteral("東京都");
    r.address1 = QStringLiteral("千代田区千代田1-1");
    r.address2 = QStringLiteral("アルドビル3F");
    r.tel = QStringLiteral("03-1111-2222");
    r.fax = QStringLiteral("03-1111-3333");
    r.title = QStringLiteral("代表取締役");
    r.representative = QStringLiteral("山田太郎");
    r.representativeFurigana = QStringLiteral("ヤマダタロウ");
    r.corporateNumber = QStringLiteral("1234567890123");
    r.numbers = {9.98, 11.58, 18.3, 0.0055, 173.8, 12000, 5000, 1.25, 1.35, 1.5, 1.6, 1.5, 1.75};
    r.registeredOn = QStringLiteral("2024/04/01");
    return r;
}

} // namespace masters_test
