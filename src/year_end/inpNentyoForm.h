#pragma once

#include "YearEndRules.h"

#include <QColor>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace platform {
class ListGrid;
class NumberField;
class SheetGrid;
class TextField;
} // namespace platform

namespace year_end {

// The controls of the year-end screen, by the names its procedures use. Control arrays keep their
// index: txtKojyo[5] is the field named "txtKojyo(5)".
struct NentyoControls {
    std::array<QRadioButton*, 2> opYousi{};
    platform::TextField* txtYear = nullptr;
    QComboBox* cmbJyugyoin = nullptr;
    std::array<QRadioButton*, 2> opNentyo{};
    platform::ListGrid* flxNentyo = nullptr;
    std::array<platform::NumberField*, KojyoCount> txtKojyo{};
    QTabWidget* SSTab1 = nullptr;

    std::array<platform::NumberField*, 3> txtKurikosi{};
    platform::SheetGrid* spLastYear = nullptr;
    platform::NumberField* txtKKMNenkin = nullptr;
    std::array<platform::TextField*, 3> txtTekiyo{};
    QPushButton* cmdGetData = nullptr;

    std::array<platform::NumberField*, 6> txtFuyo{};
    std::array<QRadioButton*, 2> opHaigusya{};
    QCheckBox* chkOldHaigusya = nullptr;
    platform::SheetGrid* spHaigusya = nullptr;
    std::array<platform::NumberField*, 3> txtSyogaisya{};
    std::array<QCheckBox*, 4> chkSyogaisya{};
    QCheckBox* chkTyouseiOn = nullptr;

    platform::SheetGrid* spFuyo = nullptr;
    platform::SheetGrid* spFuyo16 = nullptr;

    platform::NumberField* txtJutakuKariNum = nullptr;
    platform::NumberField* txtJyutakuKariKin = nullptr;
    platform::TextField* txtsYear = nullptr;
    platform::TextField* txtsMonth = nullptr;
    platform::TextField* txtsDay = nullptr;
    platform::TextField* txtsYear2 = nullptr;
    platform::TextField* txtsMonth2 = nullptr;
    platform::TextField* txtsDay2 = nullptr;
    QComboBox* cmbJyutakuKariFlag1 = nullptr;
    QComboBox* cmbJyutakuKariFlag2 = nullptr;
    platform::NumberField* txtJyutakuKariZan1 = nullptr;
    platform::NumberField* txtJyutakuKariZan2 = nullptr;

    QPushButton* cmdWrite = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdCancel = nullptr;
};

// Builds the screen's controls into the window: fields with their formats, ranges and colours,
// the grids with their headers and cell rules, the tab order with the result fields left out.
void buildNentyoForm(QWidget* window, NentyoControls& c);

// Light cyan of the result fields and the totals cells.
QColor resultColour();

} // namespace year_end
