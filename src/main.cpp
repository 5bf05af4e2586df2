// ArdoKyuyo: the main menu is the first window; its load step is the start-up and its unload
// step the shutdown.
#include "shell/MainMenu.h"
#include "shell/ProgramEnd.h"
#include "shell/ShellWindows.h"

#include "platform/Fonts.h"
#include "platform/WindowRegistry.h"

#include "common/SetUsePrinter.h"
#include "masters/MastersWindows.h"
#include "salary/SalaryWindows.h"
#include "bonus/BonusWindows.h"
#include "ledger_monthly/LedgerMonthlyWindows.h"
#include "ledger_individual/LedgerIndividualWindows.h"
#include "withholding_slip/WithholdingWindows.h"
#include "year_end/YearEndWindows.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ArdoKyuyo"));
    platform::installJapaneseFontSubstitutes();

    // Every subsystem's windows, known by the names the menus open.
    shell::registerWindows();
    common::registerPrinterChoiceWindow();
    masters::registerWindows();
    salary::registerWindows();
    bonus::registerWindows();
    ledger_monthly::registerWindows();
    ledger_individual::registerWindows();
    withholding_slip::registerWindows();
    year_end::registerWindows();

    auto* menu = platform::windowAs<shell::MainMenu>(QStringLiteral("MainMenu"));
    if (!menu->Form_load())
        return shell::programExitCode();
    menu->show();
    menu->activateWindow();
    if (shell::programEnded())
        return shell::programExitCode();
    const int code = QApplication::exec();
    platform::destroyAllWindows();
    return code;
}
