#pragma once

#include "YearEndRecord.h"
#include "inpNentyoForm.h"

#include <QString>
#include <optional>

namespace platform {
class NumberField;
}

namespace year_end {

// Reads and writes the year-end screen's controls as plain data: the figures the calculation
// works on, its results, and the whole record as stored.
class NentyoFields {
public:
    explicit NentyoFields(NentyoControls& controls)
        : m_c(controls)
    {
    }

    Figures figures() const;
    // Writes the calculation's results; with "しない" also the declared fields it clears.
    void showResults(const Figures& f, bool clearsInputs);
    void setTotalsRow(int row, const PayAndTax& amounts);

    // Everything on the screen as the record to store; empty when a value cannot be read.
    std::optional<YearEndRecord> record() const;
    void showRecord(const YearEndRecord& r);
    // The declarations a new year takes over from the last one.
    void showCarriedDeclarations(const YearEndRecord& r);
    // What choosing a spouse option does to the spouse inputs: "無し" empties and locks them.
    void applySpouseOption();

    // The caption on the screen of the field a stored column of the record is shown in
    // ("前年の年末調整に基づき繰り越した過不足税額", "1行目の還付又は徴収した税額", "給料・手当等の金額");
    // empty for a column the screen names no field for.
    QString columnCaption(const QString& column) const;

private:
    NentyoControls& m_c;
};

// A totals cell's text: "#,###", thousands separators, empty for 0.
QString totalsText(qint64 amount);
// An amount field's value as whole yen (a half to the even neighbour).
qint64 wholeYenOf(const platform::NumberField* field);

} // namespace year_end
