// ArdoKyuyo: the main menu is the first window; its load step is the start-up and its unload
// step the shutdown.
#include "shell/MainMenu.h"
#include "shell/ProgramEnd.h"
#include "shell/ShellWindows.h"

#include "platform/Fonts.h"
#include "platform/WindowRegistry.h"

#ifdef ARDO_HAVE_MASTERS
#include "masters/MastersWindows.h"
#endif
#ifdef ARDO_HAVE_COMMON_PRINT
#include "common/SetUsePrinter.h"
#endif
#ifdef ARDO_HAVE_SALARY
#include "salary/SalaryWindows.h"
#endif
#ifdef ARDO_HAVE_BONUS
#include "bonus/BonusWindows.h"
#endif
#ifdef ARDO_HAVE_YEAR_END
#include "year_end/YearEndWindows.h"
#endif
#ifdef ARDO_HAVE_LEDGER_MONTHLY
#include "ledger_monthly/LedgerMonthlyWindows.h"
#endif
#ifdef ARDO_HAVE_LEDGER_INDIVIDUAL
#include "ledger_individual/LedgerIndividualWindows.h"
#endif

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ArdoKyuyo"));
    platform::installJapaneseFontSubstitutes();

    shell::registerWindows();
#ifdef ARDO_HAVE_COMMON_PRINT
    common::registerPrinterChoiceWindow();
#endif
#ifdef ARDO_HAVE_MASTERS
    masters::registerWindows();
#endif
#ifdef ARDO_HAVE_SALARY
    salary::registerWindows();
#endif
#ifdef ARDO_HAVE_BONUS
    bonus::registerWindows();
#endif
#ifdef ARDO_HAVE_YEAR_END
    year_end::registerWindows();
#endif
#ifdef ARDO_HAVE_LEDGER_MONTHLY
    ledger_monthly::registerWindows();
#endif
#ifdef ARDO_HAVE_LEDGER_INDIVIDUAL
    ledger_individual::registerWindows();
#endif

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
