/*
 * Supplies the picker's query and its values, which must stay in step.
 */
#include "SlipRepository.h"

namespace bonus::SlipRepository {

QString candidateSelect()
{
    return QStringLiteral("SELECT J.JGICODE, J.JGINAME FROM JYUGYOIN J INNER JOIN MEISAI M ON J.JGICODE = M.JGICODE"
                          " WHERE J.CID = ? AND M.CID = ? AND M.SIKYUBI = ? AND M.SIKYUKBN = ?"
                          " GROUP BY J.JGICODE, J.JGINAME ORDER BY J.JGICODE");
}

QVariantList candidateParams(const QString& cid, const QString& payMonth, const QString& kind)
{
    // The company is bound twice because the join matches employee codes alone.
    return {cid, cid, payMonth, kind};
}

} // namespace bonus::SlipRepository
