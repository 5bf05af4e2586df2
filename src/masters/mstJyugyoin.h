#pragma once

#include "EmployeeRules.h"

#include "platform/FormBase.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace platform {
class NumberField;
class TextField;
} // namespace platform

namespace masters {

class ReadingCollector;

// The employee master: one employee of the current company at a time, loaded by its code,
// edited, saved (the stored row replaced in one transaction) or deleted.
class mstJyugyoin : public platform::FormBase {
    Q_OBJECT
public:
    explicit mstJyugyoin(QWidget* parent = nullptr);
    ~mstJyugyoin() override;

    // What the other-allowance and other-deduction windows read when they open.
    QString codeText() const;
    QString nameText() const;
    // Recomputes the hourly wage shown here (also called by those windows after they save).
    void calculate_timemoney();

    QString loadedCode() const { return m_loadedCode; }
    bool dataChanged() const { return m_dataChanged; }

    void Form_Load();
    void read_data();
    void clear_data(bool keepCode);
    void set_sikaku_combo();
    void set_fukakyu_combo();
    QString get_sikaku_item(const QString& code) const;
    QString get_kubun_item(const QString& code) const;
    QString get_fukakyu_item(const QString& code) const;
    qint64 get_sonota_teate() const;
    double get_month_time() const;

    void cmdWrite_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdTeate_Click();
    void cmdKojyo_Click();

protected:
    bool functionKeyPressed(int number) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void txtCode_LostFocus();
    void yearLeft(platform::TextField* year);
    void monthLeft(platform::TextField* month);
    void dayLeft(platform::TextField* year, platform::TextField* month, platform::TextField* day);
    void birthDayLeft();
    void kubunClicked();
    // Runs the leave step of the field that still has the focus (the code field apart), as
    // leaving it would, so a function key saves what a mouse click would.
    void settleFocusedField();
    // The leave step of the focused field, the code field's load included. False when the code
    // shown was not the one loaded: it is loaded now, and a function key does nothing more.
    bool settleFocusedFieldKeepsRecord();
    // True when the code shown is the one loaded, is not stored, or the user agrees to replace
    // the stored employee of that code with what the screen shows.
    bool mayReplaceStoredRecord();
    void fillRecord(const EmployeeRecord& record);
    EmployeeRecord gatherRecord() const;
    void markChanged();
    void openOtherWindow(const QString& windowName, const QString& refusal);

    platform::TextField* m_txtCode = nullptr;
    platform::TextField* m_txtName = nullptr;
    platform::TextField* m_txtKana = nullptr;
    QComboBox* m_cmbSeibetu = nullptr;
    platform::TextField* m_txtsYear = nullptr;
    platform::TextField* m_txtsMonth = nullptr;
    platform::TextField* m_txtsDay = nullptr;
    QLabel* m_lblNenrei = nullptr;
    platform::TextField* m_txtMyNumber = nullptr;
    QCheckBox* m_chkGaijin = nullptr;
    platform::TextField* m_txtTel = nullptr;
    platform::TextField* m_txtYubin = nullptr;
    platform::TextField* m_txtAdd1 = nullptr;
    platform::TextField* m_txtAdd2 = nullptr;
    QComboBox* m_cmbKubun = nullptr;
    platform::TextField* m_txtSyokumu = nullptr;
    platform::TextField* m_txtYear = nullptr;
    platform::TextField* m_txtMonth = nullptr;
    platform::TextField* m_txtDay = nullptr;
    platform::TextField* m_txtTYear = nullptr;
    platform::TextField* m_txtTMonth = nullptr;
    platform::TextField* m_txtTDay = nullptr;
    QCheckBox* m_chkKoyohoken = nullptr;
    QCheckBox* m_chkTax = nullptr;
    QCheckBox* m_chkKaigoHoken = nullptr;
    platform::NumberField* m_txtKihonQ = nullptr;
    platform::NumberField* m_txtYHosyu = nullptr;
    platform::NumberField* m_txtTukin = nullptr;
    platform::NumberField* m_txtFood = nullptr;
    platform::NumberField* m_txtHome = nullptr;
    QCheckBox* m_chkFamily1 = nullptr;
    QCheckBox* m_chkFamily2 = nullptr;
    QCheckBox* m_chkFamily3 = nullptr;
    platform::NumberField* m_txtFamily = nullptr;
    platform::NumberField* m_txtFuyoman = nullptr;
    QComboBox* m_cmbSikaku = nullptr;
    QComboBox* m_cmbFukaq = nullptr;
    QPushButton* m_cmdTeate = nullptr;
    platform::NumberField* m_txtTimeMoney = nullptr;
    platform::NumberField* m_txtHealth = nullptr;
    platform::NumberField* m_txtNenkin = nullptr;
    platform::NumberField* m_txtSiminTax = nullptr;
    QPushButton* m_cmdKojyo = nullptr;
    QPushButton* m_cmdWrite = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdPrint = nullptr;
    QPushButton* m_cmdCancel = nullptr;

    ReadingCollector* m_nameReading = nullptr;

    QString m_loadedCode;
    // The code whose last read failed, until a read succeeds or the record is cleared.
    QString m_failedReadCode;
    bool m_dataChanged = false;
    bool m_loadRun = false;
    bool m_closing = false;
};

} // namespace masters
