/*
 * Supplies only the settings that make OtherItemsForm the deductions window, matched by position;
 * the behaviour is the base class's.
 */
#include "mstKojyo.h"

namespace masters {

mstKojyo::mstKojyo(QWidget* parent)
    : OtherItemsForm({OtherItemsKind::Deductions, QStringLiteral("その他控除の設定"), QStringLiteral("その他控除の登録を行います。"), 5,
                      QStringLiteral("控除名称"), QStringLiteral("控除額"),
                      QStringLiteral("MstTeate"), QStringLiteral("その他控除")},
                     parent)
{
}

} // namespace masters
