#pragma once

#include "MenuWindow.h"

namespace shell {

// The input/output menu: salary and bonus entry, slips, ledgers, year-end adjustment,
// withholding slips, backup and the printer choice.
class InOutMenu : public MenuWindow {
    Q_OBJECT
public:
    explicit InOutMenu(QWidget* parent = nullptr);

    // Each activation records the menu as the opener of what it opens next.
    void Form_Activate();
    bool loaded() const { return m_loaded; }

protected:
    bool event(QEvent* event) override;

private:
    bool m_loaded = false;
};

} // namespace shell
