#pragma once

#include "YearLedgerRules.h"

#include "common/PrintHelpers.h"
#include "ledger_monthly/LedgerForm.h"
#include "ledger_monthly/LedgerRow.h"
#include "ledger_monthly/StatementCursor.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <memory>
#include <optional>

// The printed individual wage ledger on landscape A4 or B4: for each chosen employee the ruled
// frame, the captions, the employee's header, a row per salary statement in its month's row, the
// bonus rows and the salary, bonus and year totals. Every position is twips from the run's
// origin; B4 repeats A4 at 1.25 times the offsets with larger fonts, except where the form says
// otherwise. Draws on the program's current printer.
namespace ledger_individual {

using ledger_monthly::LedgerTotals;
using ledger_monthly::StatementCursor;

using ledger_monthly::kLedgerFont;
using ledger_monthly::Paper;

// Where and how a size-rule amount prints: font size, field width in characters and x offset
// from the column's cursor. Below 100,000 in absolute value the regular amount size (A4 8, B4
// 10) and six characters 8 (B4 10) twips left of the cursor; from 100,000 on one point smaller,
// seven characters, 20 (B4 45) twips left of it. The rule looks at the absolute value, so a large
// negative amount takes the wider field as a large positive one does.
struct FigureField {
    int fontSize = 0;
    int width = 0;
    int offset = 0;
};
FigureField ruleField(double value, Paper paper);

// What a run reads for an employee; a failure comes back as the error's number and description.
class LedgerSource {
public:
    virtual ~LedgerSource() = default;
    // out stays empty when the company has no such employee; false after a failure.
    virtual bool particulars(const QString& code, std::optional<EmployeeParticulars>& out,
                             common::PrintFailure& failure) = 0;
    // The statements of one kind ("1" salary, "2" bonus) of the run's year, by pay month; empty
    // after a failure.
    virtual std::unique_ptr<StatementCursor> statements(const QString& code, const QString& kind,
                                                        common::PrintFailure& failure) = 0;
};

// One print run: the origin and page counter, and the parts of an employee's pages.
class YearLedgerRun {
public:
    YearLedgerRun(Paper paper, const QString& year, LedgerSource& source);

    Paper paper() const { return m_paper; }

    qint16 OriginX = 0;
    qint16 OriginY = 0;
    qint16 PageNo = 0;

    // The origin of the paper (A4 540 and 1500, B4 400 and 1700) and the page counter 0.
    void start();

    // Every chosen employee in order: frame, captions and body, a new page between employees.
    // A failure inside an employee's body is reported there and the run goes on; any other
    // failure (frame, captions, the printer) is thrown to the caller as a RuntimeError or a
    // platform::PrintError.
    void print_employees(const QStringList& codes);

    // The 132 strokes of the ruled frame. Leaves the pen solid and thin.
    void print_frame();
    // The title line (company, year, title, page number after counting the page), the captions
    // of the header band, columns and formulas with the circled letters, the month rows' labels
    // and the bonus block's caption.
    void print_headings();
    // The employee's particulars in the header band's cells; reports its own failure (place
    // "PrtKojinDaityo.print_title_data") and goes on.
    void print_title_data(const QString& code);
    // One employee's body: the header, the salary rows and totals, the bonus rows and totals and
    // the year totals. Bonus rows beyond the page's four continue on a further page with frame,
    // captions and header; the bonus and year totals stand on the employee's last page. A failure
    // is reported (place "PrtKojinDaityo.print_data"); what was printed stays and the result is
    // false.
    bool print_data(const QString& code, LedgerTotals& YearTotals, LedgerTotals& KindTotals);
    // The rows of a cursor from the row reference (x, y): a salary statement in its month's row,
    // a bonus statement in the next bonus row. Each row's A, C, D, E, F and H go into KindTotals,
    // and at the end KindTotals into YearTotals. Throws for a figure out of range.
    void print_rows(qint64 x, qint64 y, StatementCursor& rs, LedgerTotals& YearTotals, LedgerTotals& KindTotals);
    // The six totals at the six x and at y, in the font in force.
    void print_total_line(const std::array<qint64, 6>& xs, qint64 y, const LedgerTotals& totals);

private:
    void printBody(const QString& code, LedgerTotals& YearTotals, LedgerTotals& KindTotals);
    void printParticulars();
    // A further page of the employee: frame, captions and header again.
    void continuePage();
    void printRow(const ledger_monthly::LedgerStatement& s, qint64 x, qint64 r, LedgerTotals& KindTotals);
    // A distance of the A4 form on this paper.
    qint64 d(qint64 a4) const;
    bool b4() const { return m_paper == Paper::B4; }

    Paper m_paper;
    QString m_year;
    LedgerSource& m_source;
    std::optional<EmployeeParticulars> m_particulars;
    QString m_code;
};

} // namespace ledger_individual
