#pragma once

#include "LedgerForm.h"
#include "LedgerRow.h"
#include "StatementCursor.h"

#include <QString>
#include <QtGlobal>

// The printed monthly wage ledger on landscape A4 or B4: the ruled page frame, the page header
// and column headings, the two-line rows, the month and grand totals. Every position is twips
// from the page origin of the run; B4 repeats A4 at 1.25 times the offsets with larger fonts,
// except where the form says otherwise. Draws on the program's current printer.
namespace ledger_monthly {

// Where and how an amount of a row prints: its font size, its field width in characters and its
// x offset from the origin.
struct FigureField {
    int fontSize = 0;
    int width = 0;
    int x = 0;
};

// The size rule of the row amounts: below 100,000 in absolute value the column's regular font
// and six characters at the column's x; from 100,000 on one size smaller, seven characters,
// starting a little further left (12 twips on A4, 35 on B4). The income tax on B4 takes seven
// and eight characters at its own places. The rule looks at the absolute value, so a large
// negative amount gets the wider field as a large positive one does.
FigureField sizedField(double value, int a4x, Paper paper, bool incomeTax = false);

// A figure of the ledger in its field of width characters: as PrintAt prints it when it fits
// (figures are digits, separators, signs and blanks, one character each), otherwise whole in a
// smaller size through common::PrintFigure.
void printLedgerFigure(const QString& figure, qint64 x, qint64 y, int width);

// One print run of the ledger: the origin and the page counter of the run, and the page parts.
class LedgerPrintRun {
public:
    explicit LedgerPrintRun(Paper paper);

    Paper paper() const { return m_paper; }

    // The run's page origin and page counter, set once before the first page.
    qint16 OriginX = 0;
    qint16 OriginY = 0;
    qint16 PageNo = 0;

    // Sets the origin of the paper (A4 1400 and 500, B4 1500 and 500) and the page counter to 0.
    void start();

    // The ruled grid of a page. Leaves the draw width thin and the style solid.
    void print_frame();
    // The page header for the pay month (yyyymm) with the company name, the page number (the
    // counter advanced first), the column captions, the encircled letters A to H, the formulas
    // and the labels of the fifteen row slots.
    void print_headings(const QString& sikyubi);
    // kind 0: the month's totals into the frame's total boxes, then carried into allTot and
    // grpTot cleared. Any other kind: the grand totals in a second row of thick boxes.
    void print_total_line(int kind, LedgerTotals& grpTot, LedgerTotals& allTot);

    // The body: every statement of the cursor as a two-line row, fifteen to a page, a new page for
    // a full page or a new pay month (with frame and header), the month's totals on its last page
    // and the grand totals on the last page. sikyubi holds the pay month of the first page, whose
    // frame and header are printed, and comes back with the last one. A failure ends the body: it
    // is reported (place "PrtGetuDaityo.print_data") and what was printed stays; the result is
    // then false.
    bool print_data(StatementCursor& rs, QString& sikyubi);

private:
    void printBody(StatementCursor& rs, QString& sikyubi);
    void printRow(const LedgerStatement& s, qint64 y, LedgerTotals& grpTot);
    // A distance of the A4 form on this paper.
    qint64 d(qint64 a4) const;
    // A font size of the A4 rows on this paper.
    int pt(int a4Points) const;
    void font(int a4Points) const;

    Paper m_paper;
};

} // namespace ledger_monthly
