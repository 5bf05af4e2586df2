#pragma once

#include <QString>
#include <QVariantList>

// What the slip batch print reads: the employees with a stored statement of a pay month and kind.
namespace bonus::SlipRepository {

// The candidate query of the slip batch print for the employee picker: code and name of each
// employee of the company with a stored statement of the pay month and kind, once, in code order.
QString candidateSelect();
QVariantList candidateParams(const QString& cid, const QString& payMonth, const QString& kind);

} // namespace bonus::SlipRepository
