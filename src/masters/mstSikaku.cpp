/*
 * Supplies only the settings that make CodeMasterForm the qualification window, matched by
 * position; behaviour is the base class's.
 */
#include "mstSikaku.h"

namespace masters {

mstSikaku::mstSikaku(QWidget* parent)
    : CodeMasterForm({CodeListKind::Qualification, QStringLiteral("資格マスタ保守"), QStringLiteral("資格データの登録を行います。"), 30,
                      QStringLiteral("資格名称"), 39.11, 80, QStringLiteral("MstSikaku"), QStringLiteral("資格マスタ")},
                     parent)
{
}

} // namespace masters
