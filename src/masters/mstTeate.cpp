/*
 * Supplies only the settings that make OtherItemsForm the allowances window, matched by position;
 * the behaviour is the base class's.
 */
#include "mstTeate.h"

namespace masters {

mstTeate::mstTeate(QWidget* parent)
    : OtherItemsForm({OtherItemsKind::Allowances, QStringLiteral("その他手当の設定"), QStringLiteral("その他手当の登録を行います。"), 9,
                      QStringLiteral("手当名称"), QStringLiteral("支給額"),
                      QStringLiteral("MstTeate"), QStringLiteral("その他手当")},
                     parent)
{
}

} // namespace masters
