/*
 * Turns a list of unreadable column names into emptied amount fields and tracks each until it
 * holds a value again. showEmpty() matches the names against one table, empties the fields and
 * marks them in the shared ReadState; typing then reaches filled(), which withdraws the mark.
 * Marks are keyed by source and field caption, so setEmployee() must run before showEmpty().
 */
#include "mstJyugyoinUnread.h"

#include "mstJyugyoinUi.h"

#include "common/ReadState.h"
#include "platform/NumberField.h"

namespace masters {
namespace {

// The amount fields in the order the screen shows them, each with the column it is read from.
struct AmountColumn {
    const char* column;
    // A pointer to member, resolved through m_ui at each use, so the fields may be created after
    // this object but before connectFields().
    platform::NumberField* mstJyugyoinUi::*field;
};
constexpr AmountColumn kAmountColumns[] = {
    {"KIHONKYU", &mstJyugyoinUi::txtKihonQ},  {"YHOSYU", &mstJyugyoinUi::txtYHosyu},
    {"TUKINTEATE", &mstJyugyoinUi::txtTukin}, {"FOODTEATE", &mstJyugyoinUi::txtFood},
    {"HOMETEATE", &mstJyugyoinUi::txtHome},   {"FAMITEATE", &mstJyugyoinUi::txtFamily},
    {"FAMINUM", &mstJyugyoinUi::txtFuyoman},  {"TIMEMONEY", &mstJyugyoinUi::txtTimeMoney},
    {"HEALTH", &mstJyugyoinUi::txtHealth},    {"NENKIN", &mstJyugyoinUi::txtNenkin},
    {"SIMIZEI", &mstJyugyoinUi::txtSiminTax},
};

} // namespace

UnreadAmounts::UnreadAmounts(const mstJyugyoinUi& ui, common::ReadState& state)
    : m_ui(ui)
    , m_state(state)
{
}

void UnreadAmounts::connectFields()
{
    for (const AmountColumn& a : kAmountColumns) {
        platform::NumberField* field = m_ui.*a.field;
        QObject::connect(field, &platform::NumberField::valueEdited, field, [this, field] { filled(field); });
    }
}

void UnreadAmounts::setEmployee(const QString& code)
{
    m_source = QStringLiteral("従業員マスタ（") + code + QStringLiteral("）");
}

void UnreadAmounts::clear()
{
    // Without a source isUnread() answers false for every field, so later typing mends nothing;
    // marks already in the state are not withdrawn here.
    m_source.clear();
    for (const AmountColumn& a : kAmountColumns) {
        if (a.field != &mstJyugyoinUi::txtTimeMoney)
            (m_ui.*a.field)->setAllowEmpty(false);
    }
}

QString UnreadAmounts::showEmpty(const QStringList& columns)
{
    // Collects this call's fields alone, so the notice leaves out whatever else m_state already
    // holds.
    common::ReadState shownEmpty;
    for (const AmountColumn& a : kAmountColumns) {
        if (!columns.contains(QLatin1String(a.column)))
            continue;
        platform::NumberField* field = m_ui.*a.field;
        field->setAllowEmpty(true);
        field->clearValue();
        const common::UnreadValue value{m_source, field->caption(), common::kMendByTyping};
        m_state.markUnread(value);
        shownEmpty.markUnread(value);
    }
    return shownEmpty.shownEmptyNotice();
}

bool UnreadAmounts::isUnread(const platform::NumberField* field) const
{
    return !m_source.isEmpty() && m_state.isUnread(m_source, field->caption());
}

void UnreadAmounts::filled(platform::NumberField* field)
{
    // Emptying a field again keeps its mark, and edits to an ordinary field stop here.
    if (field->isEmptyValue() || !isUnread(field))
        return;
    m_state.markMended(m_source, field->caption());
    if (field != m_ui.txtTimeMoney)
        field->setAllowEmpty(false);
}

} // namespace masters
