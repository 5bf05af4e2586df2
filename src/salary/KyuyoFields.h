#pragma once

#include "KyuyoForm.h"
#include "PaySlip.h"
#include "SalaryRules.h"
#include "SalaryStatement.h"

#include <optional>

// Between the salary screen's fields and the plain data of the rules and the stored row. The
// screen's kept values (kind, dependants, care flag), its coefficients and the statement's key are
// the screen's own and are filled in by it.
namespace salary {

// The chain's inputs as the fields hold them (switches, rate, coefficients, dependants and pay
// month left for the screen).
StatementInput fieldInputs(const KyuyoControls& c);

// Writes the results of the steps the chain completed into their fields.
void showStatementResult(KyuyoControls& c, const StatementResult& r);

// Fills the fields from a stored statement, in the order of its columns: the hours of hourly staff
// go in while the wage is still 0 and the stored basic pay follows, so the screen ends with the
// stored basic pay, not a product of the two.
void showStoredStatement(KyuyoControls& c, const SalaryStatement& s);

// The stored columns as the fields hold them; empty when an allowance amount is no number.
std::optional<SalaryStatement> fieldStatement(const KyuyoControls& c);

// The slip's figures as the fields hold them; the hours column shows the hours worked of hourly
// staff, the absence hours of the others. Raises a figure that is no number to the print command.
SalarySlipFigures slipFigures(const KyuyoControls& c, bool hourly);

} // namespace salary
