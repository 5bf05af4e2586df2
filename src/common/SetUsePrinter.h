#pragma once

#include "platform/FormBase.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace common {

// The printer choice: the user picks, from the installed printers, the printer every later print
// of this run goes to. The system's default printer is left as it is, and the choice is not
// stored. Opened by a menu that disables itself until the window closes.
class SetUsePrinter : public platform::FormBase {
    Q_OBJECT
public:
    static const QString kWindowName;  // "SetUsePrinter"

    explicit SetUsePrinter(QWidget* parent = nullptr);

    // Fills cmbPrinterList with the printer list and selects its first entry.
    void FillPrinterList();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdSetPrinter_Click();
    void cmdCancel_Click();

    QLabel* m_label1 = nullptr;
    QComboBox* m_cmbPrinterList = nullptr;
    QPushButton* m_cmdSetPrinter = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

// Registers the window under its name with the window registry.
void registerPrinterChoiceWindow();

} // namespace common
