/*
 * Ties each window name to a function that creates the window, so code elsewhere can ask for a
 * window by its name without including its header.
 */
#include "MastersWindows.h"

#include "InpKaisyaJoho.h"
#include "dspJyugyoin.h"
#include "mstFukakyu.h"
#include "mstJyugyoin.h"
#include "mstKojyo.h"
#include "mstSikaku.h"
#include "mstTeate.h"
#include "prtJyugyoin.h"

#include "platform/WindowRegistry.h"

namespace masters {

void registerWindows()
{
    // The lambda creates nothing at registration; each call of it makes a new window.
    platform::registerWindow(QStringLiteral("InpKaisyaJoho"), [] { return new InpKaisyaJoho; });
    // OtherItemsForm looks this window up by the same string, so the two must change together.
    platform::registerWindow(QStringLiteral("mstJyugyoin"), [] { return new mstJyugyoin; });
    platform::registerWindow(QStringLiteral("mstSikaku"), [] { return new mstSikaku; });
    platform::registerWindow(QStringLiteral("mstFukakyu"), [] { return new mstFukakyu; });
    platform::registerWindow(QStringLiteral("mstTeate"), [] { return new mstTeate; });
    platform::registerWindow(QStringLiteral("mstKojyo"), [] { return new mstKojyo; });
    platform::registerWindow(QStringLiteral("prtJyugyoin"), [] { return new prtJyugyoin; });
    platform::registerWindow(QStringLiteral("dspJyugyoin"), [] { return new dspJyugyoin; });
}

} // namespace masters
