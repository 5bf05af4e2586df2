#pragma once

#include "platform/FormBase.h"

#include <QString>
#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform {
class NumberField;
class TextField;
} // namespace platform

namespace masters {

struct CompanyRecord;
class ReadingCollector;

// Company information: registers a new company ("MainMenu" opened it) or edits and deletes the
// current one ("SyokiSetMenu" opened it), and keeps the main menu's company list in step.
class InpKaisyaJoho : public platform::FormBase {
    Q_OBJECT
public:
    explicit InpKaisyaJoho(QWidget* parent = nullptr);
    ~InpKaisyaJoho() override;

    bool isLoaded() const { return m_loaded; }

    void Form_Load();
    bool set_data_to_form();
    bool update_data();
    bool kaisha_num_check();
    void lock_input();
    void clear_data();
    bool check_input();
    QString get_new_cid() const;

    void cmdTouroku_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void cmdBack_Click();

protected:
    bool functionKeyPressed(int number) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void relabel(bool corporation);
    void markChanged();
    void setEditButtons(bool enabled);
    CompanyRecord gatherRecord() const;
    bool isEditMode() const;

    QLabel* m_label1 = nullptr;
    QRadioButton* m_optHojin = nullptr;
    QRadioButton* m_optKojin = nullptr;

    platform::TextField* m_txtKaisyaName = nullptr;
    platform::TextField* m_txtKaisyaFurigana = nullptr;
    platform::TextField* m_txtYubin = nullptr;
    platform::TextField* m_txtTodohuken = nullptr;
    platform::TextField* m_txtJyusho1 = nullptr;
    platform::TextField* m_txtJyusho2 = nullptr;
    platform::TextField* m_txtTel = nullptr;
    platform::TextField* m_txtFax = nullptr;
    platform::TextField* m_txtHojinNum = nullptr;
    platform::TextField* m_txtDaihyoYakusyoku = nullptr;
    platform::TextField* m_txtDaihyoName = nullptr;
    platform::TextField* m_txtDaihyoFurigana = nullptr;

    QGroupBox* m_frame4 = nullptr;
    // KEKOHOKEN .. KINKYUTANKA, then txtJKGKesu(0) to (5): the column order of the record.
    std::array<platform::NumberField*, 13> m_numbers{};

    QPushButton* m_cmdTouroku = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdBack = nullptr;

    ReadingCollector* m_companyReading = nullptr;
    ReadingCollector* m_representativeReading = nullptr;

    bool m_loaded = false;
    bool m_loadRun = false;
    bool m_closing = false;
};

} // namespace masters
