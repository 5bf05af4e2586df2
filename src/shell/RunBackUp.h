#pragma once

#include "platform/FormBase.h"

class QLabel;
class QPushButton;

namespace shell {

// The backup window: manual backup, restore and compaction of the database.
class RunBackUp : public platform::FormBase {
    Q_OBJECT
public:
    explicit RunBackUp(QWidget* parent = nullptr);

    // Writes the backup of the current company. window shows the progress in its label
    // "lblMessage". The target is the folder the user chooses when the caller is empty or
    // "cmdBackUp" and the backup window is visible; otherwise the automatic backup folder. The
    // completion message appears only when the main menu is hidden and the caller is not
    // "cmdCompact". False when nothing was written (cancelled or failed).
    static bool BackUpData(QWidget* window, const QString& caller);

    void cmdBackUp_Click();
    void cmdLoalBack_Click();
    void cmdCompact_Click();
    void cmdBack_Click();
    void cmdQuestion_Click();

protected:
    bool functionKeyPressed(int number) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void updateCaption();
    void finishAction();

    QLabel* m_lblReadMe;
    QLabel* m_lblMessage;
    QPushButton* m_cmdBackUp;
    QPushButton* m_cmdLoalBack;
    QPushButton* m_cmdCompact;
    QPushButton* m_cmdBack;
    QPushButton* m_cmdQuestion;
};

} // namespace shell
