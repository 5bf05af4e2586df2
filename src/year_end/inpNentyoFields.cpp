/*
 * Moves the year-end data between the screen's widgets and plain structs, in both directions, and
 * computes no tax itself. Reading goes through figures(), which gathers the inputs of the
 * calculation, and record(), which starts from figures() and adds the rest of what is stored.
 * Writing goes through showRecord() for a stored record, showCarriedDeclarations() for the
 * declarations alone, and showResults() for calculated amounts. The widgets are the only state, so
 * a value read back is whatever was last typed or shown. columnCaption() turns a database column
 * name into the wording the user sees on the screen.
 */
#include "inpNentyoFields.h"

#include "common/Conversions.h"
#include "platform/InputRules.h"
#include "platform/ListGrid.h"
#include "platform/NumberField.h"
#include "platform/SheetGrid.h"
#include "platform/TextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace year_end {
namespace {

// A field value that cannot be held as an Amount counts as 0, so callers get a usable number but
// no sign that the conversion failed.
Amount amountOf(const platform::NumberField* field)
{
    return Amount::fromDouble(field->value()).value_or(Amount{});
}

// A totals cell ("#,###", thousands separators, empty for 0) as whole yen.
qint64 cellYen(const platform::ListGrid* grid, int row, int column)
{
    // Text that does not read as a number gives 0, just as a value outside the range of Amount
    // does on the next line.
    const double v = common::TryNullToNum(grid->text(row, column)).value_or(0.0);
    return wholeYenHalfEven(Amount::fromDouble(v).value_or(Amount{}));
}

QString trimmedCell(const platform::SheetGrid* grid, int row, int column)
{
    return grid->text(row, column).trimmed();
}

// Sheet rows count from 1 and the array from 0: row 1 shows persons[0], row 4 shows persons[3].
// Row 5 has no person of its own; its first cell carries the free text for further people.
void showPersons(platform::SheetGrid* grid, const std::array<Person, 4>& persons, const QString& further)
{
    for (int r = 1; r <= 4; ++r) {
        const Person& p = persons[static_cast<size_t>(r - 1)];
        grid->setText(r, 1, p.name);
        grid->setText(r, 2, p.kana);
        grid->setText(r, 3, p.number);
    }
    grid->setText(5, 1, further);
}

// Mirrors the layout of showPersons(), so a change to rows or columns must be made in both. Cells
// are trimmed, so blanks typed around a name do not reach the record.
void readPersons(const platform::SheetGrid* grid, std::array<Person, 4>& persons, QString& further)
{
    for (int r = 1; r <= 4; ++r)
        persons[static_cast<size_t>(r - 1)] = {trimmedCell(grid, r, 1), trimmedCell(grid, r, 2), trimmedCell(grid, r, 3)};
    further = trimmedCell(grid, 5, 1);
}

// A caption of the totals grid without the blanks that space it out ("賞　与　等" reads "賞与等").
QString unspaced(QString text)
{
    // The text is taken by value, so the grid keeps its spacing. Both the full-width blank
    // (U+3000) and the ordinary space are dropped.
    return text.remove(QChar(0x3000)).remove(QLatin1Char(' '));
}

} // namespace

// The text goes into the totals grid and comes back through cellYen(), so the format has to stay
// one that cellYen() can read: 1234567 is shown as "1,234,567". The detour through double is exact
// up to 2^53 yen.
QString totalsText(qint64 amount)
{
    return common::FormatNumber(static_cast<double>(amount), QStringLiteral("#,###"));
}

// Also used for counts such as dependants, so a fraction there is rounded as well: 2.5 becomes 2
// and 3.5 becomes 4.
qint64 wholeYenOf(const platform::NumberField* field)
{
    return wholeYenHalfEven(amountOf(field));
}

// Brings the spouse inputs in line with the option: button 0 means there is a spouse. Without one
// the inputs are emptied before they are locked, because figures() and record() read them whether
// or not they are enabled, and leftovers would otherwise be stored.
void NentyoFields::applySpouseOption()
{
    const bool present = m_c.opHaigusya[0]->isChecked();
    if (!present) {
        m_c.chkOldHaigusya->setChecked(false);
        for (int r = 1; r <= 3; ++r)
            m_c.spHaigusya->setText(r, 1, QString());
    }
    m_c.chkOldHaigusya->setEnabled(present);
    m_c.spHaigusya->setEnabled(present);
}

// Grid rows are 1 salary, 2 bonus, 3 previous employer and 4 total; column 1 is pay and column 2
// tax. Only the given row is written, so the total does not follow by itself.
void NentyoFields::setTotalsRow(int row, const PayAndTax& amounts)
{
    m_c.flxNentyo->setText(row, 1, totalsText(amounts.pay));
    m_c.flxNentyo->setText(row, 2, totalsText(amounts.tax));
}

// The total comes from row 4 as displayed, not from adding rows 1 to 3, so that row must be up to
// date before the call. The kojyo amounts include results shown earlier as well as typed inputs.
Figures NentyoFields::figures() const
{
    Figures f;
    const auto row = [this](int r) { return PayAndTax{cellYen(m_c.flxNentyo, r, 1), cellYen(m_c.flxNentyo, r, 2)}; };
    f.salary = row(1);
    f.bonus = row(2);
    f.previous = row(3);
    f.total = row(4);
    // These stay Amounts as entered, while the counts below are rounded to whole numbers.
    for (size_t k = 0; k < f.kojyo.size(); ++k)
        f.kojyo[k] = amountOf(m_c.txtKojyo[k]);
    for (size_t i = 0; i < f.dependants.size(); ++i)
        f.dependants[i] = wholeYenOf(m_c.txtFuyo[i]);
    for (size_t i = 0; i < f.disabled.size(); ++i)
        f.disabled[i] = wholeYenOf(m_c.txtSyogaisya[i]);
    f.singleParent = m_c.chkSyogaisya[1]->isChecked();
    f.widow = m_c.chkSyogaisya[2]->isChecked();
    f.workingStudent = m_c.chkSyogaisya[3]->isChecked();
    f.spousePresent = m_c.opHaigusya[0]->isChecked();
    f.elderlySpouse = m_c.chkOldHaigusya->isChecked();
    f.incomeAdjustmentApplies = m_c.chkTyouseiOn->isChecked();
    f.adjust = m_c.opNentyo[0]->isChecked();
    return f;
}

// Writes only the kojyo fields from PayAfterDeduction to Difference; those outside that range keep
// their contents. With clearsInputs the fields take what f holds, so they become zero only if the
// caller has put zero there.
void NentyoFields::showResults(const Figures& f, bool clearsInputs)
{
    for (int k = PayAfterDeduction; k <= Difference; ++k) {
        // Five fields in the range are inputs. Normally they are skipped, so a recalculation does
        // not overwrite them; with clearsInputs only SocialFromPay is still skipped.
        const bool input = k == PayAfterDeduction || k == SocialFromPay || k == SocialDeclared || k == MutualAid
            || k == HousingCredit;
        // Not adjusted: field 5 and the declared fields 7, 8 and 16 are cleared with the results.
        if (input && !(clearsInputs && k != SocialFromPay))
            continue;
        m_c.txtKojyo[static_cast<size_t>(k)]->setValue(f.kojyo[static_cast<size_t>(k)].toDouble());
    }
}

void NentyoFields::showCarriedDeclarations(const YearEndRecord& r)
{
    const Figures& f = r.figures;
    for (size_t i = 0; i < 3; ++i)
        m_c.txtTekiyo[i]->setText(r.remarks[i]);
    for (size_t i = 0; i < 6; ++i)
        m_c.txtFuyo[i]->setValue(static_cast<double>(f.dependants[i]));
    // The option first (choosing "無し" empties and locks the spouse inputs), then the names and
    // the elderly box, so the option's reaction cannot undo them.
    m_c.opHaigusya[f.spousePresent ? 0 : 1]->setChecked(true);
    // Called directly because setChecked() emits no clicked signal, and no toggled signal when the
    // button already had that state; the locks and leftovers of the previous employee would then
    // remain.
    applySpouseOption();
    // With no spouse the cells stay empty as applySpouseOption() left them, even if the record
    // holds a name.
    if (f.spousePresent) {
        m_c.spHaigusya->setText(1, 1, r.spouse.name);
        m_c.spHaigusya->setText(2, 1, r.spouse.kana);
        m_c.spHaigusya->setText(3, 1, r.spouse.number);
    }
    m_c.chkOldHaigusya->setChecked(f.elderlySpouse);
    for (size_t i = 0; i < 3; ++i)
        m_c.txtSyogaisya[i]->setValue(static_cast<double>(f.disabled[i]));
    m_c.chkSyogaisya[0]->setChecked(r.agedPerson);
    m_c.chkSyogaisya[1]->setChecked(f.singleParent);
    m_c.chkSyogaisya[2]->setChecked(f.widow);
    m_c.chkSyogaisya[3]->setChecked(f.workingStudent);
    m_c.txtsYear->setText(r.residenceStart[0].year);
    m_c.txtsMonth->setText(r.residenceStart[0].month);
    m_c.txtsDay->setText(r.residenceStart[0].day);
    m_c.txtsYear2->setText(r.residenceStart[1].year);
    m_c.txtsMonth2->setText(r.residenceStart[1].month);
    m_c.txtsDay2->setText(r.residenceStart[1].day);
    m_c.txtJutakuKariNum->setValue(static_cast<double>(r.loanCount));
    m_c.txtJyutakuKariKin->setValue(r.loanCreditable.toDouble());
    platform::setListText(m_c.cmbJyutakuKariFlag1, r.loanCategories[0]);
    platform::setListText(m_c.cmbJyutakuKariFlag2, r.loanCategories[1]);
    m_c.txtJyutakuKariZan1->setValue(r.loanBalances[0].toDouble());
    m_c.txtJyutakuKariZan2->setValue(r.loanBalances[1].toDouble());
    showPersons(m_c.spFuyo, r.dependantPersons, r.furtherDependants);
    showPersons(m_c.spFuyo16, r.under16, r.furtherUnder16);
}

// Fills the screen from a stored record, including the stored results, without recalculating. Row
// 4 of the totals grid is not written here.
void NentyoFields::showRecord(const YearEndRecord& r)
{
    const Figures& f = r.figures;
    m_c.txtKurikosi[0]->setValue(r.carriedTax.toDouble());
    for (int row = 1; row <= 2; ++row) {
        const size_t i = static_cast<size_t>(row - 1);
        m_c.spLastYear->setText(row, 1, r.refundMonths[i]);
        m_c.spLastYear->setText(row, 2, decimalText(r.refundAmounts[i]));
        // The balance is for display: record() reads back only columns 1 and 2 of this sheet.
        m_c.spLastYear->setText(row, 3, decimalText(r.balances[i]));
    }
    m_c.txtKurikosi[1]->setValue(static_cast<double>(f.previous.pay));
    m_c.txtKurikosi[2]->setValue(static_cast<double>(f.previous.tax));
    // The previous employer's amounts appear twice, in the input fields and in row 3. figures()
    // reads the row and record() the fields, so both have to be set.
    setTotalsRow(3, f.previous);
    setTotalsRow(1, f.salary);
    setTotalsRow(2, f.bonus);
    showCarriedDeclarations(r);
    for (size_t k = 0; k < f.kojyo.size(); ++k)
        m_c.txtKojyo[k]->setValue(f.kojyo[k].toDouble());
    m_c.opNentyo[f.adjust ? 0 : 1]->setChecked(true);
    m_c.txtKKMNenkin->setValue(r.nationalPension.toDouble());
    m_c.chkTyouseiOn->setChecked(f.incomeAdjustmentApplies);
}

// Finds the caption by the position of the name in a list, which doubles as the index of the
// widget, so the names must stay in widget order. Captions are read from the widgets where
// possible, so they match the screen.
QString NentyoFields::columnCaption(const QString& column) const
{
    const auto totalsCell = [this](int row, int col) {
        return unspaced(m_c.flxNentyo->text(row, 0)) + QStringLiteral("の") + unspaced(m_c.flxNentyo->text(0, col));
    };
    const auto refundRow = [this](int row) {
        return QStringLiteral("%1行目の").arg(row) + m_c.spLastYear->text(0, 2);
    };
    const auto caption = [](const platform::NumberField* f) { return f->caption(); };
    // Compares whole names without regard to case, so "FAMINUM" does not match "FAMINUM1". Returns
    // the position, or -1 when the name is not in the list.
    const auto inColumns = [&column](std::initializer_list<const char*> names) {
        int i = 0;
        for (const char* n : names) {
            if (column.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
                return i;
            ++i;
        }
        return -1;
    };

    if (int i = inColumns({"MAETEX", "MAEKEI", "MAETAXKEI"}); i >= 0)
        return caption(m_c.txtKurikosi[static_cast<size_t>(i)]);
    if (int i = inColumns({"TKMONEY1", "TKMONEY2"}); i >= 0)
        return refundRow(i + 1);
    if (int i = inColumns({"FAMINUM", "FAMINUM1", "FAMINUM2", "FAMINUM3", "FAMINUM4", "FAMINUM5"}); i >= 0) {
        // "その他" stands under the frame "老人": named with it.
        if (i == 3)
            return QStringLiteral("老人のその他");
        return caption(m_c.txtFuyo[static_cast<size_t>(i)]);
    }
    if (inColumns({"HAIGUKBN"}) == 0)
        return QStringLiteral("配偶者");
    if (inColumns({"OLDHAIGU"}) == 0)
        return m_c.chkOldHaigusya->text();
    if (int i = inColumns({"SYUGAISYA", "SYUGAISYA1", "SYUGAISYA2"}); i >= 0)
        return caption(m_c.txtSyogaisya[static_cast<size_t>(i)]);
    if (int i = inColumns({"OLDNAM", "TKWOMAN", "SINGNAM", "GAKUSEI"}); i >= 0)
        return m_c.chkSyogaisya[static_cast<size_t>(i)]->text();
    // Two columns per row: SYOYOTAX is at position 3, giving row 1 + 3 / 2 = 2 and column 1 + 3 %
    // 2 = 2, the tax of the bonus.
    if (int i = inColumns({"kyuryo", "KYURYOTAX", "syoyo", "SYOYOTAX"}); i >= 0)
        return totalsCell(1 + i / 2, 1 + i % 2);
    // The amount fields in the order of their columns; the previous employer's social insurance is
    // shown within the one from pay.
    if (int k = inColumns({"HAIGUMONEY", "NENKINHOKEN", "SONGAIHOKEN", "SEMEHOKEN", "SONGAIHOKEN1", "KOJYOGO", "HOKEN1",
                           "HOKEN2", "KAKEKIN", "SEMEKOJYO", "SONGAKOJYO", "HAIGUKOJYO", "HFKSKOJYO", "KOJYOKEI",
                           "SASIMONEY", "YEARTAX", "TOKUKOJYO", "CALYEARTAX", "KAKUTETAX", "SASIHIKI",
                           "SEMEHOKEN_NEW", "NENKINHOKEN_NEW", "KAIGOIRYOHOKEN"});
        k >= 0)
        return caption(m_c.txtKojyo[static_cast<size_t>(k)]);
    if (inColumns({"MAEHOKEN"}) == 0)
        return caption(m_c.txtKojyo[SocialFromPay]);
    if (inColumns({"KKMNENKIN"}) == 0)
        return caption(m_c.txtKKMNenkin);
    if (int i = inColumns({"JYUTAKUKARINUM", "JYUTAKUKARIKIN", "JYUTAKUKARIZAN1", "JYUTAKUKARIZAN2"}); i >= 0) {
        const platform::NumberField* const loan[] = {m_c.txtJutakuKariNum, m_c.txtJyutakuKariKin,
                                                     m_c.txtJyutakuKariZan1, m_c.txtJyutakuKariZan2};
        return caption(loan[i]);
    }
    if (inColumns({"TYOUSEISW"}) == 0)
        return m_c.chkTyouseiOn->text();
    // An unknown column gives an empty string, which the caller has to expect.
    return QString();
}

// Gives no record when a refund amount cannot be read as a number. Other amounts that cannot be
// converted become 0 instead and do not stop the record.
std::optional<YearEndRecord> NentyoFields::record() const
{
    YearEndRecord r;
    r.figures = figures();
    // Replaces the values figures() took from row 3 of the grid with those in the input fields, so
    // what was typed is what is stored.
    r.figures.previous = {wholeYenOf(m_c.txtKurikosi[1]), wholeYenOf(m_c.txtKurikosi[2])};
    r.carriedTax = amountOf(m_c.txtKurikosi[0]);
    for (int row = 1; row <= 2; ++row) {
        const size_t i = static_cast<size_t>(row - 1);
        r.refundMonths[i] = m_c.spLastYear->text(row, 1);
        const std::optional<double> refund = common::TryNullToNum(m_c.spLastYear->text(row, 2));
        const std::optional<common::ExactDecimal> amount =
            refund ? common::ExactDecimal::fromDouble(*refund) : std::nullopt;
        // A carried-over amount is stored as whole yen, a half to the even neighbour (straight
        // from the typed decimal, never through a coarser rounding first).
        if (!amount)
            return std::nullopt;
        r.refundAmounts[i] = Amount::yen(amount->toWhole(common::Rounding::HalfEven));
    }
    for (size_t i = 0; i < 3; ++i)
        r.remarks[i] = m_c.txtTekiyo[i]->text();
    // The first box of this group is read here because figures() takes only boxes 1 to 3.
    r.agedPerson = m_c.chkSyogaisya[0]->isChecked();
    r.nationalPension = amountOf(m_c.txtKKMNenkin);
    r.spouse = {trimmedCell(m_c.spHaigusya, 1, 1), trimmedCell(m_c.spHaigusya, 2, 1), trimmedCell(m_c.spHaigusya, 3, 1)};
    readPersons(m_c.spFuyo, r.dependantPersons, r.furtherDependants);
    readPersons(m_c.spFuyo16, r.under16, r.furtherUnder16);
    r.loanCount = wholeYenOf(m_c.txtJutakuKariNum);
    r.loanCreditable = amountOf(m_c.txtJyutakuKariKin);
    // The date parts are kept as the text in the fields; nothing here checks that they form a
    // date.
    r.residenceStart = {DateParts{m_c.txtsYear->text(), m_c.txtsMonth->text(), m_c.txtsDay->text()},
                        DateParts{m_c.txtsYear2->text(), m_c.txtsMonth2->text(), m_c.txtsDay2->text()}};
    r.loanCategories = {m_c.cmbJyutakuKariFlag1->currentText().trimmed(),
                        m_c.cmbJyutakuKariFlag2->currentText().trimmed()};
    r.loanBalances = {amountOf(m_c.txtJyutakuKariZan1), amountOf(m_c.txtJyutakuKariZan2)};
    return r;
}

} // namespace year_end
