#pragma once

#include <QComboBox>

namespace shell {

// The main menu's company list: one entry per company in the company directory (which the
// company form keeps in step with COMPANY), the current company selected, and the shown text
// kept in the shared state as the current company's name. Choosing an entry, by the user or at
// another window's request, emits chosen(): the company switch.
class CompanyList : public QComboBox {
    Q_OBJECT
public:
    explicit CompanyList(QWidget* parent = nullptr);

    // The selected entry's code as two digits ("0#"); empty when nothing is selected.
    QString selectedCode() const;

Q_SIGNALS:
    void chosen();

private:
    void refill();
    void selectOnRequest(const QString& code);

    bool m_filling = false;
};

} // namespace shell
