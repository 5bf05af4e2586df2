#pragma once

#include "year_end/YearEndRecord.h"

#include <QString>

#include <array>

// The 78 texts of one employee's withholding-tax slip, as the form and the values procedures
// take them, and their assembly from a year-end record.
namespace withholding_slip {

// Element n is the text of the slip's item n. Amounts are plain decimal texts of whole yen
// ("0" for zero, a leading minus), counts decimal digits, flags "1" or "0", dates yyyymmdd as
// entered; elements 0 and 41 stay empty.
using GensenData = std::array<QString, 78>;

namespace element {
constexpr int PayerZip = 1, PayerAddress1 = 2, PayerAddress2 = 3, PayerName = 4, PayerTel = 5;
constexpr int Pay = 6, TaxWithheld = 7, SocialInsurance = 8, PayAfterDeduction = 9, TotalDeductions = 10;
constexpr int SpouseDeduction = 11, SpousePresent = 12;
constexpr int LifeDeduction = 19, EarthquakeDeduction = 20, ComputedTax = 21, HousingCredit = 22;
constexpr int Remarks1 = 32, Remarks2 = 33, Remarks3 = 34;
constexpr int WorkingStudent = 36, ElderlySpouse = 37;
constexpr int SpouseNumber = 49, FurtherDependants = 62, FurtherUnder16 = 75;
constexpr int PayerNumber = 76, MutualAid = 77;
} // namespace element

// Empties the elements the assembler owns (6 to 40, 42 to 75 and 77), so that nothing of an
// employee printed before stays on the next one's slip; the payer's elements are kept.
void clearEmployeeElements(GensenData& data);

// Fills the employee's elements from a year-end record, the stored one or the year-end screen's
// fields as they stand: first empties them, then writes 6, 7, 77, 8, 9 to 40 and 42 to 75. The
// texts are taken as the record holds them (the screen's remarks keep the blanks typed).
void set_gensen_data(const year_end::YearEndRecord& record, GensenData& data);

} // namespace withholding_slip
