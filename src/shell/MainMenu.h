#pragma once

#include "platform/FormBase.h"

class QLabel;
class QPushButton;

namespace shell {

class CompanyList;
class FrmOpenscr;

// The program's home window: the company list (choosing an entry is the company switch), the
// buttons to the company form, the two sub-menus and the monthly salary window, and the end of
// the program. Its load step is the program's start-up and its unload step the shutdown.
class MainMenu : public platform::FormBase {
    Q_OBJECT
public:
    explicit MainMenu(QWidget* parent = nullptr);
    ~MainMenu() override;

    // Start-up. True when the main menu is to be shown; false when the start was refused (the
    // program has then ended through Form_Unload).
    bool Form_load();
    // Shutdown: the automatic backup after a normal run, the end record, the end of the program.
    void Form_Unload();
    // The main menu unloads itself (closes), which runs the shutdown.
    void Unload();
    // Each activation: ends a refused run, asks the start-up password once, records the opener.
    void Form_Activate();

    // Reads BASIC and fills the company list; false after reporting a failure.
    bool set_start();

    void cmbKaisya_Click();
    void cmdNewKaisyaJoho_Click();
    void cmdSyokiSet_Click();
    void cmdInOutsyori_Click();
    void cmdKyuyo_Click();
    void cmdEnd_Click();
    void lblHomePageLink_Click();

    bool passwordRequired() const { return m_passwordRequired; }
    bool unloaded() const { return m_unloaded; }
    // The read-me text beside the company list.
    static QString readMeText();

protected:
    bool functionKeyPressed(int number) override;
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    // False after reporting the refusal (preset company or a failed query).
    bool presetCheck(const QString& place, const QString& secondLine);
    void applyButtonStates();
    void startupFailed(const QString& text, const QString& title, int exitState);

    QLabel* m_lblTital;
    QLabel* m_label7;
    CompanyList* m_cmbKaisya;
    QPushButton* m_cmdNewKaisyaJoho;
    QPushButton* m_cmdSyokiSet;
    QPushButton* m_cmdInOutsyori;
    QPushButton* m_cmdKyuyo;
    QPushButton* m_cmdEnd;
    QLabel* m_lblReadMe;
    QLabel* m_lblMessage;
    QLabel* m_lblHomePageLink;
    FrmOpenscr* m_splash = nullptr;

    bool m_passwordRequired = false;
    bool m_hasCompanies = false;
    bool m_unloaded = false;
};

} // namespace shell
