/*
 * Configures the shared CodeMasterForm for the extra-pay list by its constructor arguments alone,
 * adding no behaviour itself.
 */
#include "mstFukakyu.h"

namespace masters {

mstFukakyu::mstFukakyu(QWidget* parent)
    : CodeMasterForm({CodeListKind::ExtraPay, QStringLiteral("付加給マスタ保守"), QStringLiteral("付加給データの登録を行います。"), 20,
                      QStringLiteral("職務名称"), 28.5, 40, QStringLiteral("MstFukakyu"), QStringLiteral("付加給マスタ")},
                     parent)
{
}

} // namespace masters
