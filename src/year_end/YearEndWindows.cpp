/*
 * Registers a factory for the year-end screen, which deletes itself on close.
 */
#include "YearEndWindows.h"

#include "inpNentyo.h"

#include "platform/WindowRegistry.h"

namespace year_end {

void registerWindows()
{
    platform::registerWindow(QStringLiteral("inpNentyo"), [] { return new inpNentyo; });
}

} // namespace year_end
