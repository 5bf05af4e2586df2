/*
 * Registers two windows under their class names, each with a factory that returns a new object per
 * call.
 */
#include "BonusWindows.h"

#include "inpSyoyo.h"
#include "prtKyuyoSyoyo.h"

#include "platform/WindowRegistry.h"

namespace bonus {

void registerWindows()
{
    platform::registerWindow(QStringLiteral("inpSyoyo"), [] { return new inpSyoyo; });
    platform::registerWindow(QStringLiteral("prtKyuyoSyoyo"), [] { return new prtKyuyoSyoyo; });
}

} // namespace bonus
