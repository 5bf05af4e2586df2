#pragma once

#include "platform/FormBase.h"

class QLabel;

namespace platform {
class TextField;
}

namespace shell {

// The password window: the start-up check (opened by the main menu), or setting and changing
// the password (opened by the initial-settings menu). Closing the window checks and stores.
class Password : public platform::FormBase {
    Q_OBJECT
public:
    enum class Mode { StartupCheck, Set, Change };

    explicit Password(QWidget* parent = nullptr);

    Mode mode() const { return m_mode; }
    void cmdOk_Click();
    // The unload step; false keeps the window open (new password and confirmation differ).
    bool Form_Unload();
    bool check_password();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool storePassword(const QString& normalized);

    Mode m_mode = Mode::StartupCheck;
    QLabel* m_lblTital;
    platform::TextField* m_txtPassword0;
    platform::TextField* m_txtPassword1;
    platform::TextField* m_txtPassword2;
    bool m_closing = false;
    bool m_closed = false;
};

} // namespace shell
