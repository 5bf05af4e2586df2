#pragma once

#include "SalaryRules.h"

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace platform {
class ListGrid;
class NumberField;
class TextField;
} // namespace platform

namespace salary {

// The controls of the salary screen, made and laid out once by buildKyuyoForm: every field with
// its caption, display format, range, colour and place in the tab order. The screen's procedures
// (inpKyuyo) work on these.
struct KyuyoControls {
    platform::TextField* txtYear = nullptr;
    platform::TextField* txtMonth = nullptr;
    QComboBox* cmbJyugyoin = nullptr;

    platform::NumberField* txtKihonQ = nullptr;
    platform::NumberField* txtYHosyu = nullptr;
    platform::NumberField* txtBTime = nullptr;
    std::array<platform::NumberField*, 8> txtJiq{};
    platform::NumberField* txtFood = nullptr;
    platform::NumberField* txtHome = nullptr;
    platform::NumberField* txtFamily = nullptr;
    platform::NumberField* txtSikaku = nullptr;
    platform::NumberField* txtFukaQ = nullptr;
    platform::NumberField* txtTukin = nullptr;
    platform::ListGrid* flxTeate = nullptr;

    // txtGTime, txtHTime, txtJTime, txtSHTime, txtGTime60, txtSYTime60 and their amounts
    // txtGTMoney, txtHTMoney, txtJTMoney, txtSHMoney, txtGTMoney60, txtSYMoney60.
    std::array<platform::NumberField*, kTimeKinds> timeHours{};
    std::array<platform::NumberField*, kTimeKinds> timePay{};
    platform::NumberField* txtQjituDay = nullptr;
    platform::NumberField* txtQ = nullptr;
    platform::NumberField* txtQjitu = nullptr;
    platform::NumberField* txtYobidasiKai = nullptr;
    platform::NumberField* txtY = nullptr;
    platform::NumberField* txtYobidasi = nullptr;
    platform::NumberField* txtKTSTime = nullptr;
    platform::NumberField* txtKTSTMoney = nullptr;

    platform::NumberField* txtKinmuDay = nullptr;
    platform::NumberField* txtYuQDay = nullptr;
    platform::NumberField* txtFusyunum = nullptr;
    platform::NumberField* txtFusyutime = nullptr;

    platform::NumberField* txtHealth = nullptr;
    platform::NumberField* txtNenkin = nullptr;
    platform::NumberField* txtKoyoHoken = nullptr;
    platform::NumberField* txtSyotoku = nullptr;
    platform::NumberField* txtSiminTax = nullptr;
    std::array<platform::NumberField*, kOtherDeductions> txtKojyo{};
    platform::NumberField* txtNentyo = nullptr;

    platform::NumberField* txtQyoSogaku = nullptr;
    platform::NumberField* txtHikazeigaku = nullptr;
    platform::NumberField* txtKazeiQyo = nullptr;
    platform::NumberField* txtSyakaiKei = nullptr;
    platform::NumberField* txtSasiQyoKojo = nullptr;
    platform::NumberField* txtKojoKei = nullptr;
    platform::NumberField* txtSasiSiq = nullptr;

    QPushButton* cmdWrite = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// Makes the controls inside `window` and lays them out.
void buildKyuyoForm(QWidget* window, KyuyoControls& c);

// The design captions.
inline constexpr const char* kBasicPayCaption = "基本給";
inline constexpr const char* kHourlyBasicPayCaption = "= 基本給";
inline constexpr const char* kKoyoHokenCaption = "雇用保険料";
inline constexpr const char* kSyotokuCaption = "所得税";
inline constexpr const char* kTypedSuffix = "（修正可）";

// The number fields of the statement that clear_data sets to 0 in both modes: every one but the
// unit prices txtQ and txtY.
QList<platform::NumberField*> statementFields(const KyuyoControls& c);

} // namespace salary
