#pragma once

#include <QColor>

class QComboBox;
class QPushButton;
class QWidget;

namespace platform {
class NumberField;
class TextField;
} // namespace platform

namespace bonus {

// The controls of the bonus screen, made and laid out once by buildSyoyoForm: every field with
// its caption, display format, range, colour and place in the tab order. The screen's procedures
// (inpSyoyo) work on these.
struct SyoyoControls {
    platform::TextField* txtYear = nullptr;
    platform::TextField* txtMonth = nullptr;
    QComboBox* cmbJyugyoin = nullptr;
    platform::NumberField* txtQyoSogaku = nullptr;
    platform::NumberField* txtHealth = nullptr;
    platform::NumberField* txtNenkin = nullptr;
    platform::NumberField* txtKoyoHoken = nullptr;
    platform::NumberField* txtSyakaiKei = nullptr;
    platform::NumberField* txtSasiQyoKojo = nullptr;
    platform::NumberField* txtSyotoku = nullptr;
    platform::TextField* txtKojyoNM1 = nullptr;
    platform::NumberField* txtKojyo1 = nullptr;
    platform::TextField* txtKojyoNM2 = nullptr;
    platform::NumberField* txtKojyo2 = nullptr;
    platform::NumberField* txtKojoKei = nullptr;
    platform::NumberField* txtSasiSiq = nullptr;
    QPushButton* cmdWrite = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// Makes the controls inside `window` and lays them out.
SyoyoControls buildSyoyoForm(QWidget* window);

// The ground of display-only amounts, apart from the fields the user types into.
QColor displayOnlyColour();

} // namespace bonus
