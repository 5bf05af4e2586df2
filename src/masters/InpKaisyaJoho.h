#pragma once

#include "InpKaisyaJohoUi.h"

#include "common/ReadState.h"
#include "platform/FormBase.h"

#include <QString>

namespace platform {
class NumberField;
}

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
    void connectControls();
    void relabel(bool corporation);
    void markChanged();
    void numberEdited(platform::NumberField* field);
    void showShownEmptyNotice();
    void setEditButtons(bool enabled);
    CompanyRecord gatherRecord() const;
    bool isEditMode() const;

    InpKaisyaJohoUi m_ui;

    ReadingCollector* m_companyReading = nullptr;
    ReadingCollector* m_representativeReading = nullptr;

    // What the shown row holds that could not be read: shown empty until the user types it, and
    // the row is not saved before.
    common::ReadState m_readState;

    bool m_loaded = false;
    bool m_loadRun = false;
    bool m_closing = false;
};

} // namespace masters
