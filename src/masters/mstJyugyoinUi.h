#pragma once

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace platform {
class NumberField;
class TextField;
} // namespace platform

namespace masters {

// The controls of the employee master as its design lays them out: the frames 基本情報, 賃金情報,
// 家族手当 and 控除, every field with its caption, length, characters and input method, the
// buttons, and the tab order. The window joins them to its procedures.
struct mstJyugyoinUi {
    // Builds the controls on the window (which owns them) and lays them out.
    void setupUi(QWidget* window);

    platform::TextField* txtCode = nullptr;
    platform::TextField* txtName = nullptr;
    platform::TextField* txtKana = nullptr;
    QComboBox* cmbSeibetu = nullptr;
    platform::TextField* txtsYear = nullptr;
    platform::TextField* txtsMonth = nullptr;
    platform::TextField* txtsDay = nullptr;
    QLabel* lblNenrei = nullptr;
    platform::TextField* txtMyNumber = nullptr;
    QCheckBox* chkGaijin = nullptr;
    platform::TextField* txtTel = nullptr;
    platform::TextField* txtYubin = nullptr;
    platform::TextField* txtAdd1 = nullptr;
    platform::TextField* txtAdd2 = nullptr;
    QComboBox* cmbKubun = nullptr;
    platform::TextField* txtSyokumu = nullptr;
    platform::TextField* txtYear = nullptr;
    platform::TextField* txtMonth = nullptr;
    platform::TextField* txtDay = nullptr;
    platform::TextField* txtTYear = nullptr;
    platform::TextField* txtTMonth = nullptr;
    platform::TextField* txtTDay = nullptr;
    QCheckBox* chkKoyohoken = nullptr;
    QCheckBox* chkTax = nullptr;
    QCheckBox* chkKaigoHoken = nullptr;
    platform::NumberField* txtKihonQ = nullptr;
    platform::NumberField* txtYHosyu = nullptr;
    platform::NumberField* txtTukin = nullptr;
    platform::NumberField* txtFood = nullptr;
    platform::NumberField* txtHome = nullptr;
    QCheckBox* chkFamily1 = nullptr;
    QCheckBox* chkFamily2 = nullptr;
    QCheckBox* chkFamily3 = nullptr;
    platform::NumberField* txtFamily = nullptr;
    platform::NumberField* txtFuyoman = nullptr;
    QComboBox* cmbSikaku = nullptr;
    QComboBox* cmbFukaq = nullptr;
    QPushButton* cmdTeate = nullptr;
    platform::NumberField* txtTimeMoney = nullptr;
    platform::NumberField* txtHealth = nullptr;
    platform::NumberField* txtNenkin = nullptr;
    platform::NumberField* txtSiminTax = nullptr;
    QPushButton* cmdKojyo = nullptr;
    QPushButton* cmdWrite = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace masters
