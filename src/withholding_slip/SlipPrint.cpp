/*
 * Prints a list of employees as one document: the payer is read once into a record that all
 * employees share, the caller's filler adds the employee's part, and the pages follow at once.
 * Setup and loop sit in one guarded block, so an error caught there ends the run and aborts the
 * document.
 */
#include "SlipPrint.h"

#include "GensenForm.h"
#include "GensenValues.h"
#include "SlipRepository.h"

#include "common/Log.h"
#include "common/PrintHelpers.h"
#include "common/SharedState.h"
#include "common/Wareki.h"
#include "platform/Printers.h"

namespace withholding_slip {

SlipEra eraOfYear(const QString& year)
{
    SlipEra era;
    const QString text = common::ToWarekiText(year, era.name, 0);
    // toInt gives 0 when the first two characters are no number.
    era.year = static_cast<qint16>(text.left(2).toInt());
    return era;
}

void printOneSlip(SlipPaper paper, const QString& code, const QString& year, const SlipEra& era,
                  const GensenData& data)
{
    if (paper == SlipPaper::Preprinted) {
        GensenValues::print_gensen_data_genshi(code, year, data, GensenValues::kPreprintedX,
                                               GensenValues::kPreprintedY);
        return;
    }
    for (qint16 copy = 1; copy <= 4; ++copy) {
        GensenForm::PrintByPlainPaper(copy, era.year, era.name);
        GensenValues::print_gensen_data(copy, code, year, data, GensenValues::kPlainX, GensenValues::kPlainY);
    }
}

SlipRunResult printSlips(SlipPaper paper, const QString& year, const QStringList& codes, const SlipFiller& fill,
                         const QString& errorPlace)
{
    SlipRunResult result;
    GensenData data;
    const SlipEra era = eraOfYear(year);
    platform::PrintSurface& printer = platform::currentPrinter();
    const QString mincho = QStringLiteral("ＭＳ 明朝");
    const auto failure = common::CatchPrintFailure([&] {
        SlipRepository::readPayer(common::shared().CurrentCid, data);
        common::SetupPrinterPage(mincho, 10, 13, 1, 9000, 6600);
        common::SetPrinterFont(mincho, 12);
        common::SetPrinterFont(mincho, 10);
        for (const QString& code : codes) {
            // Removes what the previous employee left before the filler writes the next one's
            // values.
            clearEmployeeElements(data);
            if (!fill(code, data)) {
                result.skipped.append(code);
                continue;
            }
            // Tests slips printed, not codes visited: if A is refused and B and C are accepted, B
            // needs no break and only C asks for one, so a skipped employee leaves no blank page.
            if (result.printed > 0)
                printer.newPage();
            printOneSlip(paper, code, year, era, data);
            ++result.printed;
        }
        printer.endDoc();
    });
    if (failure) {
        printer.abortDoc();
        common::logState().CurrentStep = QStringLiteral("1");
        common::LogError(failure->number, failure->description, errorPlace);
        // printed and skipped keep their values from before the failure, so callers must check
        // completed first.
        return result;
    }
    result.completed = true;
    return result;
}

} // namespace withholding_slip
