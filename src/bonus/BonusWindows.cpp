#include "BonusWindows.h"

#include "inpSyoyo.h"

#include "platform/WindowRegistry.h"

namespace bonus {

void registerWindows()
{
    platform::registerWindow(QStringLiteral("inpSyoyo"), [] { return new inpSyoyo; });
}

} // namespace bonus
