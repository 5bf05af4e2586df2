#pragma once

#include "YearEndRecord.h"
#include "YearEndRepository.h"
#include "inpNentyoFields.h"
#include "inpNentyoForm.h"

#include "common/ReadState.h"
#include "platform/FormBase.h"
#include "platform/SettleGuard.h"

#include <QString>
#include <optional>

class QComboBox;

namespace platform {
class NumberField;
class TextField;
} // namespace platform

namespace year_end {

// The year-end adjustment of one employee and year of the current company: the year's pay
// totals, the declarations of the four tabs, the annual tax recalculated on every change, the
// stored record (save with the December write-back, load, delete) and last year's declarations
// taken over on request.
class inpNentyo : public platform::FormBase {
    Q_OBJECT
public:
    explicit inpNentyo(QWidget* parent = nullptr);
    ~inpNentyo() override;

    // The year the employee list was built for, and the employee whose data is on the screen
    // (empty when the screen holds none). Save, delete, print and take-over act on these.
    QString ShownYear() const { return m_shownYear; }
    QString ShownCode() const { return m_shownCode; }

    void Form_Load();
    bool check_input(const QString& buttonName);
    void clear_data();
    void set_jyugyoin_combo();
    void set_jyutaku_combo(QComboBox* combo);

    void read_meisai_data();
    bool read_nentyo_data(bool& found);
    bool read_zennendo_data();
    bool delete_data();

    void calc_kyuyo_syotoku();
    // Recalculates the results; amounts too large to compute clear them and are told.
    void calculate_data();

    void cmdWrite_Click();
    void cmdDelete_Click();
    void cmdGetData_Click();
    void cmdPrint_Click();
    void cmdCancel_Click();

protected:
    bool functionKeyPressed(int number) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectHandlers();
    void cmbJyugyoin_Click();
    void txtYear_LostFocus();
    void opHaigusya_Click();
    void opNentyo_Click();
    void txtKurikosi_LostFocus(int index);
    void residenceYearLeft(platform::TextField* year);
    void residenceMonthLeft(platform::TextField* month);
    void residenceDayLeft(platform::TextField* year, platform::TextField* month, platform::TextField* day);

    // Before a function key acts: the leave step of the focused field runs, as leaving it would,
    // and an open cell edit ends. False when that brought another year or employee onto the
    // screen, so the key must not act on it.
    bool settleFocusedField();
    // The employee code the list shows (its first five characters).
    QString listedCode() const;
    // Whether the figures on the screen can be calculated (not too large), without showing.
    bool calculationComputes() const;
    YearEndRepository::Key key() const;
    // Whether the screen read in full what it shows: the employee list, the stored record or the
    // statements it summed. While not, F1 stores nothing and F5 prints nothing.
    common::ReadState m_readState;

    NentyoControls m_c;
    NentyoFields m_fields{m_c};
    QString m_shownYear;
    QString m_shownCode;
    bool m_loadRun = false;
    // Set while the screen fills or clears its fields, or a declaration is being typed: the
    // calculations on the way show their results but tell nothing.
    bool m_quiet = false;
    // How many times the user has been told that the amounts are too large to compute.
    int m_cannotCalculateTold = 0;
    // Runs the leave steps before a key or a click; told of every other employee or year brought up.
    platform::SettleGuard m_settle{this};
};

} // namespace year_end
