/*
 * Runs each subsystem's own registration in turn, so the windows a subsystem offers are decided in
 * its own code. A new subsystem needs its include and its call added here, or its windows stay
 * unregistered.
 */
#include "AppWindows.h"

#include "shell/ShellWindows.h"

#include "bonus/BonusWindows.h"
#include "common/SetUsePrinter.h"
#include "ledger_individual/LedgerIndividualWindows.h"
#include "ledger_monthly/LedgerMonthlyWindows.h"
#include "masters/MastersWindows.h"
#include "salary/SalaryWindows.h"
#include "withholding_slip/WithholdingWindows.h"
#include "year_end/YearEndWindows.h"

void registerEveryWindow()
{
    shell::registerWindows();
    common::registerPrinterChoiceWindow();
    masters::registerWindows();
    salary::registerWindows();
    bonus::registerWindows();
    ledger_monthly::registerWindows();
    ledger_individual::registerWindows();
    withholding_slip::registerWindows();
    year_end::registerWindows();
}
