#pragma once

namespace ledger_monthly {

// Makes the monthly wage ledger's windows known by the names the menus open: prtGetuDaityo
// (the input/output menu's "５）月別賃金台帳印刷") and dspGetuDaityo (opened by the print screen).
void registerWindows();

} // namespace ledger_monthly
