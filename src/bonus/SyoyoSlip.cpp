#include "SyoyoSlip.h"

namespace bonus {

using salary::kAmountX;

void printBonusData(salary::SlipWriter& w, const BonusSlip& slip)
{
    w.font(11);
    w.amount(slip.bonus, kAmountX[10], salary::kAllowancesY);
    w.amount(slip.health, kAmountX[0], salary::kDeductionsY);
    w.amount(slip.pension, kAmountX[1], salary::kDeductionsY);
    w.amount(slip.employmentInsurance, kAmountX[2], salary::kDeductionsY);
    w.amount(slip.incomeTax, kAmountX[3], salary::kDeductionsY);
    w.amount(slip.deduction1, kAmountX[6], salary::kDeductionsY);
    // Three twips left of the deductions total below it, as the form has always had it.
    w.amount(slip.deduction2, 8977, salary::kDeductionsY);
    w.amount(slip.deductionsTotal, kAmountX[7], salary::kTotalsY);
    w.amount(slip.netPay, kAmountX[10], salary::kTotalsY);
}

void printBonusTitle(salary::SlipWriter& w, const BonusSlip& slip)
{
    salary::printSlipHeader(w, {QStringLiteral("賞 与 明 細 書"),
                                slip.year + QStringLiteral("年") + slip.month + QStringLiteral("月"),
                                slip.employeeCode, slip.employeeName});
    // No officer pay on a bonus: the other payment captions each stand one column further left.
    struct Caption {
        const char* text;
        int x;
    };
    w.font(10);
    w.text(QStringLiteral("支"), 366, 1286);
    for (const Caption& c : {Caption{"基 本 給", 880}, Caption{"通勤手当", 2045}, Caption{"食事手当", 3220},
                             Caption{"住宅手当", 4370}, Caption{"家族手当", 5550}, Caption{"資格手当", 6710},
                             Caption{"付 加 給", 7870}, Caption{"時間外手当", 8910}})
        w.text(QString::fromUtf8(c.text), c.x, 1286);
    w.font(9);
    w.text(QStringLiteral("休日出勤手当"), 10065, 1286);
    w.text(QStringLiteral("緊急呼出手当"), 11210, 1286);
    w.font(10);
    w.text(QStringLiteral("給"), 366, 1786);
    w.text(QStringLiteral("欄"), 366, 2286);
    salary::printPaymentTotalCaptions(w);
    salary::printDeductionCaptions(w);
    w.font(10);
    w.cellName(slip.deductionName1, 7650, 2728);
    w.cellName(slip.deductionName2, 8820, 2728);
    salary::printTotalCaptions(w);
    // The bonus slip has no attendance figures: its third column is always captioned for absence.
    salary::printAttendanceCaptions(w, salary::hoursCaption(false));
    salary::printCompanyLine(w, slip.company);
}

} // namespace bonus
