#pragma once

#include "GensenData.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The print run of withholding-tax slips shared by the slip print screen and the year-end screen:
// the payer's particulars, the printer set to B5 portrait, then each employee's slip, four copies
// on plain paper or one page on the preprinted form, a new page between employees, one document
// for the whole run.
namespace withholding_slip {

enum class SlipPaper { Preprinted, Plain };

// The era of a slip year: its name and the year within it ("2020" gives 令和 and 2).
struct SlipEra {
    QString name;
    qint16 year = 0;
};
SlipEra eraOfYear(const QString& year);

// Fills one employee's elements of the record (the payer's are already there). False when the
// employee's slip cannot be made: the filler has reported why, the employee is skipped and the
// run goes on with the next.
using SlipFiller = std::function<bool(const QString& code, GensenData& data)>;

struct SlipRunResult {
    bool completed = false;   // the document was ended (false: dropped after a reported error)
    int printed = 0;          // employees whose slips are in the document
    QStringList skipped;      // codes of the employees the filler refused
};

// Prints the slips of the employees in the order given. Any failure of the payer's read, the
// printer or a value ends the run: the document is dropped whole, never left half-printed as if
// complete, and the failure is reported through LogError under errorPlace.
SlipRunResult printSlips(SlipPaper paper, const QString& year, const QStringList& codes, const SlipFiller& fill,
                         const QString& errorPlace);

// One employee's pages onto the open document: the four copies of the plain paper (the form then
// the values of each), or the values on the preprinted form. Throws on a failure.
void printOneSlip(SlipPaper paper, const QString& code, const QString& year, const SlipEra& era,
                  const GensenData& data);

} // namespace withholding_slip
