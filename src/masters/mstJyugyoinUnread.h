#pragma once

#include <QString>
#include <QStringList>

namespace common {
class ReadState;
}
namespace platform {
class NumberField;
}

namespace masters {

struct mstJyugyoinUi;

// The employee's amounts that the employee master could not read. Each stands empty on the
// screen and is named in the window's read state (the employee as its source, the field's
// caption as its item) until a value stands in it again; the window's save asks that state.
class UnreadAmounts {
public:
    UnreadAmounts(const mstJyugyoinUi& ui, common::ReadState& state);

    // Joins each amount field's typing to the state; once the fields are built.
    void connectFields();

    // The employee shown, as the read state names it: "従業員マスタ（00001）".
    void setEmployee(const QString& code);
    const QString& source() const { return m_source; }

    // No employee read: every amount field reads as an ordinary one again (the wage field keeps
    // standing empty for a wage that could not be computed).
    void clear();

    // Shows the amounts of the unreadable columns empty and names them in the state; gives the
    // notice that says so, empty when every amount was read.
    QString showEmpty(const QStringList& columns);

    bool isUnread(const platform::NumberField* field) const;

    // A value stands in the field again, typed by the user or worked out from what was read: it
    // is no longer unread, and the field reads as every amount field.
    void filled(platform::NumberField* field);

private:
    const mstJyugyoinUi& m_ui;
    common::ReadState& m_state;
    QString m_source;
};

} // namespace masters
