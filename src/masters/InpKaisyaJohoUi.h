#pragma once

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace platform {
class NumberField;
class TextField;
} // namespace platform

namespace masters {

// The controls of the company form as its design lays them out: the heading, the 法人/個人
// choice, the twelve text fields with their labels, lengths, characters and input method, the
// thirteen number fields in Frame4 with their ranges and opening values, the buttons, and the
// tab order. The window joins them to its procedures.
struct InpKaisyaJohoUi {
    // Builds the controls on the window (which owns them) and lays them out.
    void setupUi(QWidget* window);
    // The twelve text fields in tab order.
    std::array<platform::TextField*, 12> textFields() const;

    QLabel* label1 = nullptr;
    QRadioButton* optHojin = nullptr;
    QRadioButton* optKojin = nullptr;

    platform::TextField* txtKaisyaName = nullptr;
    platform::TextField* txtKaisyaFurigana = nullptr;
    platform::TextField* txtYubin = nullptr;
    platform::TextField* txtTodohuken = nullptr;
    platform::TextField* txtJyusho1 = nullptr;
    platform::TextField* txtJyusho2 = nullptr;
    platform::TextField* txtTel = nullptr;
    platform::TextField* txtFax = nullptr;
    platform::TextField* txtHojinNum = nullptr;
    platform::TextField* txtDaihyoYakusyoku = nullptr;
    platform::TextField* txtDaihyoName = nullptr;
    platform::TextField* txtDaihyoFurigana = nullptr;

    QGroupBox* frame4 = nullptr;
    // KEKOHOKEN .. KINKYUTANKA, then txtJKGKesu(0) to (5): the column order of the record.
    std::array<platform::NumberField*, 13> numbers{};

    QPushButton* cmdTouroku = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdBack = nullptr;
};

} // namespace masters
