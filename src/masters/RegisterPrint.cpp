#include "RegisterPrint.h"

#include "RegisterRules.h"
#include "dspJyugyoin.h"

#include "common/Conversions.h"
#include "common/Log.h"
#include "common/PrintHelpers.h"
#include "common/RuntimeError.h"
#include "common/SharedState.h"
#include "platform/Printers.h"

namespace masters {
namespace {

// The frame spans these edges; eight bands of 1290 twips, each of four rows of a quarter band.
constexpr double kLeft = 700;
constexpr double kRight = 15800;
constexpr double kTop = 600;
constexpr double kBottom = 10920;
constexpr double kBand = 1290;
constexpr double kRow = 322.5;

struct Heading {
    const char* text;
    int x;
    int y;
    int size;
};

// The column headings of band 0, in the order they print.
constexpr Heading kHeadings[] = {
    {"従業員番号", 910, 670, 9},   {"生年月日", 2310, 670, 9},   {"性別", 3430, 670, 9},
    {"在籍区分", 4250, 670, 9},    {"職務内容", 5650, 670, 9},   {"基本給", 6960, 670, 9},
    {"役員報酬", 7860, 670, 9},    {"食事手当", 8860, 670, 9},   {"通勤手当", 9860, 670, 9},
    {"資格手当", 10860, 670, 9},   {"住宅手当", 11860, 670, 9},  {"家族手当", 12860, 670, 9},
    {"付加給", 13950, 670, 9},     {"配偶者", 14710, 670, 9},    {"外国人", 15250, 670, 9},
    {"郵便番号", 2170, 990, 9},    {"健康保険区分", 3600, 990, 9}, {"電話番号", 5650, 990, 9},
    {"氏　名", 1080, 1340, 10},    {"その他手当1", 6700, 990, 9}, {"その他手当2", 7700, 990, 9},
    {"その他手当3", 8700, 990, 9}, {"その他手当4", 9700, 990, 9}, {"その他手当5", 10700, 990, 9},
    {"その他手当6", 11700, 990, 9}, {"その他手当7", 12700, 990, 9}, {"その他手当8", 13700, 990, 9},
    {"第一子", 14710, 990, 9},     {"雇保", 15350, 920, 8},      {"計算", 15350, 1080, 8},
    {"自宅住所", 3270, 1480, 9},   {"入社年月日", 5570, 1320, 9}, {"その他手当9", 6700, 1320, 9},
    {"時間割賃金", 12750, 1320, 9}, {"扶養家族数", 13750, 1320, 9}, {"第二子", 14710, 1320, 9},
    {"所得税", 15280, 1250, 8},    {"計算", 15380, 1410, 8},     {"退社年月日", 5570, 1630, 9},
    {"健康保険料", 6750, 1630, 9}, {"厚生年金", 7850, 1560, 8},   {"保険料", 7950, 1720, 8},
    {"市町村民税", 8750, 1630, 9}, {"その他控除1", 9700, 1630, 9}, {"その他控除2", 10700, 1630, 9},
    {"その他控除3", 11700, 1630, 9}, {"その他控除4", 12700, 1630, 9}, {"その他控除5", 13700, 1630, 9},
};

// Column lines from the top of the frame to its bottom.
constexpr double kFullColumns[] = {2000, 5300, 6700, 7700, 8700, 9700, 10700, 11700, 12700, 13700, 14700, 15250};

// Widths of the cells a text of the block may take, from the text's x to just short of the rule
// that ends its cell: a longer text prints whole in a smaller size rather than over the rule.
constexpr int kRuleGap = 20;
// Row 1: the code to the name column's line at 2000, the sex to 3900, the kind to 5300, the
// duties to 6700.
constexpr int kCodeWidth = 2000 - 1100 - kRuleGap;
constexpr int kSexWidth = 3900 - 3500 - kRuleGap;
constexpr int kKindWidth = 5300 - 4200 - kRuleGap;
constexpr int kDutiesWidth = 6700 - 5520 - kRuleGap;
// Row 2: the postcode to 3000, the telephone to 6700.
constexpr int kZipWidth = 3000 - 2120 - kRuleGap;
constexpr int kTelWidth = 6700 - 5360 - kRuleGap;
// The name and its reading from 860 to just short of the name column's line at 2000; the address
// lines from 2100 to just short of the line at 5300.
constexpr int kNameWidth = 2000 - 860 - kRuleGap;
constexpr int kAddressWidth = 5300 - 2100 - kRuleGap;
// The company's name above the frame, up to a blank's width short of the title at 7000.
constexpr int kCompanyNameWidth = 7000 - 700 - 200;

// From x to just short of the next full-height column line: the width of an other allowance's or
// deduction's name.
qint64 columnWidthFrom(qint64 x)
{
    for (const double line : kFullColumns)
        if (line > x)
            return qint64(line) - x - kRuleGap;
    return qint64(kRight) - x - kRuleGap;
}

const QString kPrintDataPlace = QStringLiteral("prtJyugyoin.print_data");

bool isOne(const RegisterRepository::RegisterRow& row, const char* column)
{
    return row.text(column) == QStringLiteral("1");
}

// The x of other allowance k (1 to 9) and of other deduction k (1 to 5).
qint64 allowanceX(int k)
{
    return k == 1 || k == 9 ? 6790 : 7800 + 1000 * (k - 2);
}

qint64 deductionX(int k)
{
    return 9800 + 1000 * (k - 1);
}

} // namespace

const QString RegisterPrint::kFont = QStringLiteral("ＭＳ 明朝");

RegisterPrint::RegisterPrint(QString companyName)
    : m_companyName(std::move(companyName))
{
}

void RegisterPrint::print(const QStringList& codes)
{
    if (!common::SetupPrinterPage(kFont, 10, platform::paper::A4, platform::orientation::Landscape, 0, 0))
        return;
    common::SetPrinterFont(kFont, 10);
    m_originX = 0;
    m_originY = 0;
    m_pageNo = 1;
    m_blockNo = 1;
    // Everything the run prints, read at once; when that fails, each employee is read (and each
    // failure reported) as the block is printed.
    RegisterRepository::RegisterBatch batch;
    m_batch = batch.load(common::shared().CurrentCid, codes) ? &batch : nullptr;
    struct Forget {
        const RegisterRepository::RegisterBatch*& batch;
        ~Forget() { batch = nullptr; }
    } forget{m_batch};
    for (const QString& code : codes) {
        if (m_blockNo == 1) {
            print_frame();
            print_headings();
        }
        print_data(code);
        common::AdvanceLine(kFont, 10, m_pageNo, m_blockNo, kBlocksPerPage, 1);
    }
    // A page break after the last block begins no page: the document ends where it stands.
    platform::currentPrinter().endDoc();
}

void RegisterPrint::print_frame()
{
    platform::PrintSurface& printer = platform::currentPrinter();
    const double ox = m_originX;
    const double oy = m_originY;
    printer.setDrawStyle(platform::DrawStyle::Solid);
    printer.setDrawWidth(3);
    printer.drawBox(ox + kLeft, oy + kTop, ox + kRight, oy + kBottom, Qt::black);
    for (int i = 1; i <= 7; ++i)
        printer.drawLine(ox + kLeft, oy + kTop + kBand * i, ox + kRight, oy + kTop + kBand * i, Qt::black);
    printer.setDrawWidth(1);
    // The rows within each band: the first row line crosses the whole width, the second starts
    // after the name column, the third after the dates.
    for (int j = 1; j <= 31; ++j) {
        if (j % 4 == 0)
            continue;
        const double from = j % 4 == 1 ? kLeft : j % 4 == 2 ? 2000 : 6700;
        printer.drawLine(ox + from, oy + kTop + kRow * j, ox + kRight, oy + kTop + kRow * j, Qt::black);
    }
    for (const double x : kFullColumns)
        printer.drawLine(ox + x, oy + kTop, ox + x, oy + kBottom, Qt::black);
    for (int n = 0; n <= 7; ++n) {
        const double band = oy + kTop + kBand * n;
        printer.drawLine(ox + 3300, band, ox + 3300, band + kRow, Qt::black);
        printer.drawLine(ox + 3900, band, ox + 3900, band + kRow, Qt::black);
        printer.drawLine(ox + 3000, band + kRow, ox + 3000, band + 2 * kRow, Qt::black);
    }
}

void RegisterPrint::print_headings()
{
    common::SetPrinterFont(kFont, 10);
    // A long company name prints smaller rather than into the title.
    common::PrintFitted(m_companyName, m_originX + 700, m_originY + 300, kCompanyNameWidth, common::FieldAlign::Left);
    common::PrintAt(QStringLiteral("P.") + QString::number(m_pageNo), m_originX + 15400, m_originY + 300);
    common::SetPrinterFont(kFont, 14);
    common::PrintAt(QStringLiteral("従　業　員　名　簿"), m_originX + 7000, m_originY + 200);
    for (const Heading& h : kHeadings) {
        common::SetPrinterFont(kFont, h.size);
        common::PrintAt(QString::fromUtf8(h.text), m_originX + h.x, m_originY + h.y);
    }
}

qint64 RegisterPrint::bandY(qint64 offset) const
{
    return qint64(m_originY) + 1290 * qint64(m_blockNo) + offset;
}

void RegisterPrint::at(const QString& text, qint64 x, qint64 yOffset)
{
    common::PrintAt(text, m_originX + x, bandY(yOffset));
}

void RegisterPrint::fittedAt(const QString& text, qint64 x, qint64 yOffset, qint64 width)
{
    common::PrintFitted(text, m_originX + x, bandY(yOffset), width, common::FieldAlign::Left);
}

void RegisterPrint::amountAt(const QVariant& value, qint64 x, qint64 yOffset)
{
    common::PrintFigure(registerAmount(value), m_originX + x, bandY(yOffset), kAmountWidth);
}

void RegisterPrint::print_data(const QString& code)
{
    common::SetPrinterFont(kFont, 10);
    std::optional<RegisterRepository::RegisterRow> read;
    const RegisterRepository::RegisterRow* row = nullptr;
    if (m_batch) {
        row = m_batch->employee(code);
    } else {
        if (!RegisterRepository::loadEmployee(common::shared().CurrentCid, code, read, kPrintDataPlace))
            return;
        row = read ? &*read : nullptr;
    }
    if (!row)
        return; // deleted since it was chosen: its slot stays empty
    // A value that cannot be read or placed ends this block; the run goes on with the next. A
    // failure of the printer itself is the run's, and goes on up.
    try {
        printBlock(*row, code);
    } catch (const common::RuntimeError& e) {
        common::SetPrinterFont(kFont, 10);
        common::logState().CurrentStep = QStringLiteral("1");
        common::LogError(e.number(), e.description(), kPrintDataPlace);
    }
}

void RegisterPrint::printBlock(const RegisterRepository::RegisterRow& row, const QString& code)
{
    const auto text = [&row](const char* column) { return row.text(column); };
    const auto date = [&row](const char* column) { return common::NormalizeDate(row.text(column)); };
    const auto amount = [&row](const char* column) { return row.value(column); };

    // Row 1: codes, personal data, the fixed monthly pay items.
    // Each text in its cell: one too long for it (a full-width code, the longest kind names, duties
    // such as "経理部長兼総務部長代理") prints whole in a smaller size. A date always fits its cell.
    fittedAt(text("JGICODE"), 1100, 650, kCodeWidth);
    at(date("BIRTHDAY"), 2160, 650);
    fittedAt(text("SEX"), 3500, 650, kSexWidth);
    fittedAt(kindNameOfStored(text("JGIKBN")), 4200, 650, kKindWidth);
    fittedAt(text("SYOKUMU"), 5520, 650, kDutiesWidth);
    amountAt(amount("KIHONKYU"), 6790, 650);
    amountAt(amount("YHOSYU"), 7800, 650);
    amountAt(amount("FOODTEATE"), 8800, 650);
    amountAt(amount("TUKINTEATE"), 9800, 650);
    amountAt(qualificationAllowance(text("SIKACODE")), 10800, 650);
    amountAt(amount("HOMETEATE"), 11800, 650);
    amountAt(amount("FAMITEATE"), 12800, 650);
    amountAt(extraPay(text("FUKACODE")), 13800, 650);
    if (isOne(row, "HAIGUKBN"))
        at(QStringLiteral("有"), 14890, 650);
    if (isOne(row, "GAIJINKBN"))
        at(QStringLiteral("Yes"), 15390, 650);

    // Row 2: reading, postcode, health insurance, telephone, other allowances 1 to 8.
    fittedAt(toNarrow(text("JGIKANA")), 860, 1120, kNameWidth);
    fittedAt(text("ZIP"), 2120, 970, kZipWidth);
    if (isOne(row, "KEHOKBN"))
        at(QStringLiteral("介護保険第2号被保険者"), 3110, 970);
    else
        at(QStringLiteral("一般"), 3820, 970);
    fittedAt(text("TELNO"), 5360, 970, kTelWidth);
    RegisterRepository::Entries entries;
    get_sonota_teate(code, entries);
    const auto entryAt = [this, &entries](int k, qint64 x, int row) {
        if (!entries.names[k].isEmpty())
            itemAt(entries.names[k], entries.amounts[k], x, row);
    };
    for (int k = 1; k <= 8; ++k)
        entryAt(k, allowanceX(k), 2);
    if (isOne(row, "CHILD1"))
        at(QStringLiteral("有"), 14890, 970);
    if (isOne(row, "KOYOKBN"))
        at(QStringLiteral("する"), 15330, 970);

    // Row 3: address, entry date, name, allowance 9, hourly wage, dependants. A name or address
    // too long for its cell prints whole in a smaller size rather than into the next column.
    fittedAt(text("ADD1"), 2100, 1310, kAddressWidth);
    at(date("NYUSYABI"), 5520, 1290);
    fittedAt(text("JGINAME"), 860, 1390, kNameWidth);
    entryAt(9, allowanceX(9), 3);
    amountAt(amount("TIMEMONEY"), 12800, 1290);
    amountAt(amount("FAMINUM"), 13800, 1290);
    if (isOne(row, "CHILD2"))
        at(QStringLiteral("有"), 14890, 1290);
    if (isOne(row, "CALCUTAX"))
        at(QStringLiteral("する"), 15330, 1290);

    // Row 4: address, retirement date, premiums and taxes, other deductions 1 to 5 (a sixth to
    // ninth is read but has no column).
    fittedAt(text("ADD2"), 2100, 1590, kAddressWidth);
    at(date("TAISYABI"), 5520, 1610);
    amountAt(amount("HEALTH"), 6790, 1610);
    amountAt(amount("NENKIN"), 7800, 1610);
    amountAt(amount("SIMIZEI"), 8800, 1610);
    get_sonota_kojyo(code, entries);
    for (int k = 1; k <= 5; ++k) {
        if (!entries.names[k].isEmpty())
            itemAt(entries.names[k], entries.amounts[k], deductionX(k), 4);
    }
}

void RegisterPrint::itemAt(const QString& name, const QVariant& amount, qint64 x, int row)
{
    // An other allowance or deduction stands in its row of the block as two lines, its name over
    // its amount. The row (322.5 twips) is lower than the ink of a name at 8 points over an
    // amount at 10 points, which touched the rules above and below: the amount keeps its size and
    // ends just above the rule below, and the name, at 7 points, begins just under the rule above.
    const double rowTop = kTop + kRow * (row - 1);
    common::SetPrinterFont(kFont, 7);
    fittedAt(name, x, qint64(rowTop), columnWidthFrom(x));
    common::SetPrinterFont(kFont, 10);
    amountAt(amount, x, qint64(rowTop + kRow - 200));
}

qint32 RegisterPrint::qualificationAllowance(const QString& code) const
{
    if (!m_batch)
        return dspJyugyoin::Get_Sikaku_Teate(code);
    return dspJyugyoin::sikakuTeate(m_batch->amount(RegisterRepository::CodeAmount::Qualification, code));
}

QString RegisterPrint::extraPay(const QString& code) const
{
    if (!m_batch)
        return dspJyugyoin::Get_Fukakyu(code);
    return dspJyugyoin::fukakyuText(m_batch->amount(RegisterRepository::CodeAmount::ExtraPay, code));
}

bool RegisterPrint::get_sonota_teate(const QString& code, RegisterRepository::Entries& entries)
{
    static const QString place = QStringLiteral("prtJyugyoin.get_sonota_teate");
    if (m_batch)
        return RegisterRepository::packEntries(m_batch->items(OtherItemsKind::Allowances, code), entries, place);
    return RegisterRepository::loadEntries(OtherItemsKind::Allowances, common::shared().CurrentCid, code, entries, place);
}

bool RegisterPrint::get_sonota_kojyo(const QString& code, RegisterRepository::Entries& entries)
{
    static const QString place = QStringLiteral("prtJyugyoin.get_sonota_kojyo");
    if (m_batch)
        return RegisterRepository::packEntries(m_batch->items(OtherItemsKind::Deductions, code), entries, place);
    return RegisterRepository::loadEntries(OtherItemsKind::Deductions, common::shared().CurrentCid, code, entries, place);
}

} // namespace masters
