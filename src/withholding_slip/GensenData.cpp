/*
 * Flattens one year-end record into the numbered texts of GensenData. set_gensen_data clears the
 * employee's elements and then fills them by number, so the same array can serve one employee
 * after another. The clearing spares elements 0 to 5, 41 and PayerNumber, which keep what was put
 * there before.
 */
#include "GensenData.h"

namespace withholding_slip {
namespace {

using year_end::Amount;
using year_end::decimalText;

QString amountText(Amount a)
{
    return decimalText(a);
}

QString yenText(qint64 yen)
{
    return QString::number(yen);
}

QString flagText(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString dateText(const year_end::DateParts& d)
{
    // Joined without separators or padding: "6", "4" and "1" give "641"; empty parts give an empty
    // text.
    return d.year + d.month + d.day;
}

// Takes three elements per person, twelve in all: first = 50 fills 50 to 61, and 63 fills 63 to
// 74. The element after each run, 62 and 75, is left for the further persons.
void setPersons(GensenData& data, int first, const std::array<year_end::Person, 4>& persons)
{
    for (int k = 0; k < 4; ++k) {
        const year_end::Person& p = persons[static_cast<size_t>(k)];
        data[static_cast<size_t>(first + 3 * k)] = p.name;
        data[static_cast<size_t>(first + 3 * k + 1)] = p.kana;
        data[static_cast<size_t>(first + 3 * k + 2)] = p.number;
    }
}

} // namespace

void clearEmployeeElements(GensenData& data)
{
    for (int n = 6; n <= 77; ++n) {
        if (n != 41 && n != element::PayerNumber)
            data[static_cast<size_t>(n)].clear();
    }
}

void set_gensen_data(const year_end::YearEndRecord& r, GensenData& data)
{
    using namespace year_end;
    clearEmployeeElements(data);
    const Figures& f = r.figures;
    const auto k = [&f](int index) { return f.kojyo[static_cast<size_t>(index)]; };
    const auto put = [&data](int n, const QString& text) { data[static_cast<size_t>(n)] = text; };

    put(6, yenText(f.previous.pay + f.salary.pay + f.bonus.pay));
    // Tax withheld: less the year-end difference only when the year is adjusted.
    const Amount withheld = Amount::yen(f.previous.tax + f.salary.tax + f.bonus.tax);
    // With 80000 withheld in total and a difference of 5000, an adjusted year gives 75000 and an
    // unadjusted one 80000; a negative difference raises the figure.
    put(7, amountText(f.adjust ? withheld - k(Difference) : withheld));
    put(77, amountText(k(MutualAid)));
    // The social insurance from pay holds the previous employer's as well.
    put(8, amountText(k(SocialFromPay) + k(SocialDeclared) + k(MutualAid)));
    put(9, amountText(k(PayAfterDeduction)));
    put(10, amountText(k(TotalDeductions)));
    put(11, amountText(k(SpouseDeduction)));
    put(12, flagText(f.spousePresent));
    // Element order is not index order: 13 to 16 take dependants 1, 2, 3, 0, while 4 and 5 follow
    // at 35 and 39. The disabled counts 1, 0, 2 go to 17, 18 and 38.
    put(13, yenText(f.dependants[1]));
    put(14, yenText(f.dependants[2]));
    put(15, yenText(f.dependants[3]));
    put(16, yenText(f.dependants[0]));
    put(17, yenText(f.disabled[1]));
    put(18, yenText(f.disabled[0]));
    put(19, amountText(k(LifeDeduction)));
    put(20, amountText(k(EarthquakeDeduction)));
    put(21, amountText(k(ComputedTax)));
    put(22, amountText(k(HousingCredit)));
    put(23, amountText(r.nationalPension));
    put(24, amountText(k(SpouseIncome)));
    put(25, amountText(k(NewLife)));
    put(26, amountText(k(OldLife)));
    put(27, amountText(k(MedicalCare)));
    put(28, amountText(k(NewPension)));
    put(29, amountText(k(OldPension)));
    put(30, amountText(k(OldLongTermDamage)));
    put(31, dateText(r.residenceStart[0]));
    put(32, r.remarks[0]);
    put(33, r.remarks[1]);
    put(34, r.remarks[2]);
    put(35, yenText(f.dependants[4]));
    put(36, flagText(f.workingStudent));
    put(37, flagText(f.elderlySpouse));
    put(38, yenText(f.disabled[2]));
    put(39, yenText(f.dependants[5]));
    put(40, yenText(r.loanCount));
    put(42, dateText(r.residenceStart[1]));
    put(43, r.loanCategories[0]);
    put(44, r.loanCategories[1]);
    put(45, amountText(r.loanBalances[0]));
    put(46, amountText(r.loanBalances[1]));
    put(47, r.spouse.name);
    put(48, r.spouse.kana);
    put(49, r.spouse.number);
    setPersons(data, 50, r.dependantPersons);
    put(62, r.furtherDependants);
    setPersons(data, 63, r.under16);
    put(75, r.furtherUnder16);
}

} // namespace withholding_slip
