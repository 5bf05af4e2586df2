#include "SalaryWindows.h"

#include "inpKyuyo.h"

#include "platform/WindowRegistry.h"

namespace salary {

void registerWindows()
{
    platform::registerWindow(QStringLiteral("inpKyuyo"), [] { return new inpKyuyo; });
}

} // namespace salary
