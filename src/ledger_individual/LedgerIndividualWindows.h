#pragma once

namespace ledger_individual {

// Makes the individual wage ledger's print and display screens known by name
// ("prtKojinDaityo", "dspKojinDaityo").
void registerWindows();

} // namespace ledger_individual
