/*
 * Runs a company entry window whose mode follows the shared CallerForm. The first show event
 * starts the load, and m_loaded then decides whether the window stays or closes itself. Field
 * signals switch the save and cancel buttons, while m_readState remembers values the load could
 * not read and holds back saving until they are typed. A successful update, insert or delete in
 * CompanyRepository is then repeated in the in-memory CompanyDirectory, so the table must be
 * written first. Closing brings back the menu that matches the mode.
 */
#include "InpKaisyaJoho.h"

#include "CompanyRepository.h"
#include "CompanyRules.h"
#include "ReadingCollector.h"
#include "StorageSteps.h"
#include "WindowSize.h"

#include "common/ScreenHelpers.h"
#include "common/SharedState.h"
#include "platform/FormBase.h"
#include "platform/MessageBox.h"
#include "platform/NumberField.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace masters {
namespace {

const QString kCaption = QStringLiteral("会社情報設定");
// The COMPANY row as the other screens name it to the user.
const QString kCompanySource = QStringLiteral("会社情報");
const QString kLimitMessage = QStringLiteral("会社情報の登録数は99個までです。これ以上は登録できません。");

QString todayText()
{
    const QDate d = QDate::currentDate();
    return registrationDateText(d.year(), d.month(), d.day());
}

} // namespace

InpKaisyaJoho::InpKaisyaJoho(QWidget* parent)
    : FormBase(parent)
{
    // Qt deletes the form once a close is accepted, so pointers to it must not be kept past that
    // point.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    m_ui.setupUi(this);
    // Needs the widgets that setupUi creates, so it has to follow it.
    connectControls();
    fixWindowSize(this);
}

InpKaisyaJoho::~InpKaisyaJoho() = default;

void InpKaisyaJoho::connectControls()
{
    // Any change of a field's content enables save and cancel.
    for (auto* field : m_ui.textFields())
        connect(field, &QLineEdit::textChanged, this, &InpKaisyaJoho::markChanged);
    for (auto* field : m_ui.numbers) {
        connect(field, &platform::NumberField::valueChanged, this, &InpKaisyaJoho::markChanged);
        connect(field, &platform::NumberField::valueEdited, this, [this, field] { numberEdited(field); });
    }

    m_companyReading = new ReadingCollector(m_ui.txtKaisyaName, m_ui.txtKaisyaFurigana, this);
    m_representativeReading = new ReadingCollector(m_ui.txtDaihyoName, m_ui.txtDaihyoFurigana, this);

    // clicked comes only from the user, while toggled also fires when code calls setChecked, as
    // clear_data does for this second button. toggled fires on switching off as well, hence the
    // test of `on`; without it, choosing optHojin would also run relabel(false).
    connect(m_ui.optHojin, &QRadioButton::clicked, this, [this] { relabel(true); });
    connect(m_ui.optKojin, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            relabel(false);
    });
    connect(m_ui.cmdTouroku, &QPushButton::clicked, this, &InpKaisyaJoho::cmdTouroku_Click);
    connect(m_ui.cmdCancel, &QPushButton::clicked, this, &InpKaisyaJoho::cmdCancel_Click);
    connect(m_ui.cmdDelete, &QPushButton::clicked, this, &InpKaisyaJoho::cmdDelete_Click);
    connect(m_ui.cmdBack, &QPushButton::clicked, this, &InpKaisyaJoho::cmdBack_Click);
}

// Read from shared state at every call, not stored when the window opens, so CallerForm must keep
// its value while the window is up: saving, cancelling and the menu shown on closing all depend on
// it.
bool InpKaisyaJoho::isEditMode() const
{
    return common::shared().CallerForm != QStringLiteral("MainMenu");
}

void InpKaisyaJoho::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    if (m_loadRun)
        return;
    // Set before the load, so a later show event (after hiding, for instance) does not load again
    // over what the user has typed.
    m_loadRun = true;
    Form_Load();
    // Queued on the event loop, so the close begins only after this show event has returned.
    if (!m_loaded)
        QTimer::singleShot(0, this, &QWidget::close);
}

void InpKaisyaJoho::changeEvent(QEvent* event)
{
    FormBase::changeEvent(event);
    // A second chance to close after a failed load, when the window becomes active. m_loadRun is
    // tested because m_loaded is also false before the first load, and an activation that early
    // must not close the form.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_loadRun && !m_loaded)
        QTimer::singleShot(0, this, &QWidget::close);
}

void InpKaisyaJoho::Form_Load()
{
    centreOnScreen(kCentreAllowanceSmall);
    m_loaded = false;
    if (common::shared().CallerForm != QStringLiteral("SyokiSetMenu")) {
        m_ui.label1->setText(QStringLiteral("会社情報新規登録"));
        relabel(true);
        lock_input();
        m_ui.cmdDelete->setEnabled(false);
    } else if (!set_data_to_form()) {
        // Leaves m_loaded false, which makes showEvent close the window.
        return;
    }
    // Must come after the filling and relabelling above, since relabel and the change signals of
    // the fields switch the buttons on.
    setEditButtons(false);
    m_loaded = true;
    showShownEmptyNotice();
}

// Fills the fields from the stored row of the current company, for the first load and again for a
// cancel in edit mode. Returns false only when the read itself failed; the fields then keep their
// contents and the unread mark makes cmdTouroku_Click refuse to save, until a later call resets
// the state and reads successfully.
bool InpKaisyaJoho::set_data_to_form()
{
    m_readState.reset();
    std::optional<LoadedCompany> loaded;
    if (!CompanyRepository::load(common::shared().CurrentCid, loaded, QStringLiteral("InpKaisyaJoho.set_data_to_form"))) {
        // Nothing of the row was read: what the fields hold now is not the stored row.
        m_readState.markUnread({kCompanySource, QString(), common::kMendByReopening});
        return false;
    }
    // A read that worked but found no row is no failure: the fields stay as they are and nothing
    // is marked unread.
    if (!loaded)
        return true;
    const CompanyRecord* record = &loaded->record;
    m_ui.txtKaisyaName->setText(record->name);
    m_ui.txtKaisyaFurigana->setText(record->furigana);
    m_ui.txtYubin->setText(record->zip);
    m_ui.txtTodohuken->setText(record->prefecture);
    m_ui.txtJyusho1->setText(record->address1);
    m_ui.txtJyusho2->setText(record->address2);
    m_ui.txtTel->setText(record->tel);
    m_ui.txtFax->setText(record->fax);
    m_ui.txtHojinNum->setText(record->corporateNumber);
    m_ui.txtDaihyoYakusyoku->setText(record->title);
    m_ui.txtDaihyoName->setText(record->representative);
    m_ui.txtDaihyoFurigana->setText(record->representativeFurigana);
    // The index ties three lists together: m_ui.numbers, record->numbers and unreadNumbers.
    // gatherRecord writes back by the same index, so a changed order of the fields must be matched
    // in the record, or values land in the wrong column.
    for (size_t i = 0; i < m_ui.numbers.size(); ++i) {
        platform::NumberField* field = m_ui.numbers[i];
        // A value that could not be read is shown empty, for the user to type; it may stand
        // empty only while it is unread.
        const bool unread = loaded->unreadNumbers[i];
        field->setAllowEmpty(unread);
        if (unread) {
            field->clearValue();
            m_readState.markUnread({kCompanySource, field->caption(), common::kMendByTyping});
        } else {
            field->setValue(record->numbers[i]);
        }
    }
    return true;
}

CompanyRecord InpKaisyaJoho::gatherRecord() const
{
    CompanyRecord r;
    r.name = m_ui.txtKaisyaName->text();
    r.furigana = m_ui.txtKaisyaFurigana->text();
    r.zip = m_ui.txtYubin->text();
    r.prefecture = m_ui.txtTodohuken->text();
    r.address1 = m_ui.txtJyusho1->text();
    r.address2 = m_ui.txtJyusho2->text();
    r.tel = m_ui.txtTel->text();
    r.fax = m_ui.txtFax->text();
    r.title = m_ui.txtDaihyoYakusyoku->text();
    r.representative = m_ui.txtDaihyoName->text();
    r.representativeFurigana = m_ui.txtDaihyoFurigana->text();
    r.corporateNumber = m_ui.txtHojinNum->text();
    for (size_t i = 0; i < m_ui.numbers.size(); ++i)
        r.numbers[i] = m_ui.numbers[i]->value();
    // Today's date is put in at every gather, for an update as well as for a new company; the date
    // of the loaded row is not carried along.
    r.registeredOn = todayText();
    return r;
}

bool InpKaisyaJoho::update_data()
{
    const QString cid = common::shared().CurrentCid;
    const CompanyRecord record = gatherRecord();
    // On failure the directory and the shared name stay untouched, so they still agree with the
    // stored row.
    if (!CompanyRepository::update(cid, record, QStringLiteral("InpKaisyaJoho.update_data")))
        return false;
    const QString shown = record.name.trimmed();
    common::CompanyDirectory::instance().rename(cid, shown);
    common::shared().CompanyName = shown;
    return true;
}

bool InpKaisyaJoho::kaisha_num_check()
{
    // A count that fails also returns false, so lock_input blocks a new registration when the
    // number of companies is unknown, just as when the limit is reached.
    const std::optional<int> n = CompanyRepository::count(QStringLiteral("InpKaisyaJoho.kaisha_num_check"));
    if (!n)
        return false;
    if (*n >= kCompanyLimit) {
        platform::showMessage(kLimitMessage, QStringLiteral("警告"), platform::MsgIcon::Exclamation);
        return false;
    }
    return true;
}

void InpKaisyaJoho::lock_input()
{
    // Despite its name the method locks only when the check fails; with room left it changes
    // nothing. It only disables, and does not enable the fields again.
    if (kaisha_num_check())
        return;
    for (auto* f : m_ui.textFields())
        f->setEnabled(false);
    m_ui.frame4->setEnabled(false);
    m_ui.cmdBack->setFocus();
    // During the load the window is not on screen yet; the focus goes there once it is.
    QTimer::singleShot(0, m_ui.cmdBack, [this] { m_ui.cmdBack->setFocus(); });
}

void InpKaisyaJoho::clear_data()
{
    common::ClearControls(this);
    setEditButtons(false);
    // If the button was not checked yet, this fires toggled, which sets the labels through
    // relabel(false).
    m_ui.optKojin->setChecked(true);
    m_ui.txtKaisyaName->setFocus();
}

// Returns true when the input must be refused, the reverse of kaisha_num_check. Only the name is
// required, and a name of nothing but spaces counts as missing because it is trimmed first.
bool InpKaisyaJoho::check_input()
{
    if (!m_ui.txtKaisyaName->text().trimmed().isEmpty())
        return false;
    platform::showMessage(m_ui.optHojin->isChecked() ? QStringLiteral("会社名が入力されていません。")
                                                  : QStringLiteral("屋号又は氏名が入力されていません。"),
                          common::kProductName, platform::MsgIcon::Exclamation);
    m_ui.txtKaisyaName->setFocus();
    return true;
}

// Works from the codes in CompanyDirectory, not from the table. That is why cmdTouroku_Click
// appends each inserted company: otherwise the next code would be worked out from a list lacking
// the last one.
QString InpKaisyaJoho::get_new_cid() const
{
    QStringList codes;
    for (const auto& e : common::CompanyDirectory::instance().entries())
        codes.append(e.code);
    return newCompanyCode(codes);
}

void InpKaisyaJoho::cmdTouroku_Click()
{
    // Never over a row the window did not read in full.
    if (!m_readState.readInFull()) {
        common::ShowRefusal(m_readState.refusalToStore());
        return;
    }
    if (check_input())
        return;
    if (isEditMode()) {
        update_data();
        return;
    }
    const QString code = get_new_cid();
    // F1 gets here even when lock_input has disabled the fields, so the limit is checked once
    // more, this time on the new code.
    if (isBeyondCompanyLimit(code)) {
        platform::showMessage(kLimitMessage, QStringLiteral("警告"), platform::MsgIcon::Exclamation);
        return;
    }
    const CompanyRecord record = gatherRecord();
    bool inserted = false;
    {
        // The inner block ends the wait cursor as soon as the insert returns.
        platform::WaitCursor wait;
        inserted = CompanyRepository::insert(code, record);
    }
    if (!inserted)
        return;
    // The list shows the name as typed; the table holds it trimmed.
    common::CompanyDirectory::instance().append(code, record.name);
    clear_data();
}

void InpKaisyaJoho::cmdCancel_Click()
{
    if (isEditMode()) {
        set_data_to_form();
    } else {
        clear_data();
        lock_input();
    }
    // Comes after the refill or clearing, because changed field contents switch the buttons on
    // again.
    setEditButtons(false);
    showShownEmptyNotice();
}

void InpKaisyaJoho::cmdDelete_Click()
{
    const QString cid = common::shared().CurrentCid;
    // Checked before the question, so the user is not asked to confirm a delete that would be
    // refused. F3 passes through here too.
    if (cid == QStringLiteral("01")) {
        platform::showMessage(QStringLiteral("家計簿は削除できません"), common::kProductName,
                              platform::MsgIcon::Exclamation);
        return;
    }
    if (platform::showMessage(QStringLiteral("会社情報を削除し、編集を終了します。よろしいですか？"), common::kProductName,
                              platform::MsgIcon::Exclamation, platform::MsgButtons::OkCancel, platform::MsgAnswer::Cancel)
        != platform::MsgAnswer::Ok)
        return;
    {
        std::optional<platform::DbError> failure;
        {
            platform::WaitCursor wait;
            failure = CompanyRepository::remove(cid);
        }
        // Rolled back, and the normal pointer is back before the error box shows.
        if (failure) {
            reportStorageError(*failure, QStringLiteral("InpKaisyaJoho.cmdDelete_Click"));
            return;
        }
        platform::WaitCursor wait;
        auto& directory = common::CompanyDirectory::instance();
        // Removed before the first entry is read, so the deleted company cannot be picked as the
        // next one: with 02 and 03 listed, deleting 02 leaves 03 to be selected.
        directory.remove(cid);
        QString firstName;
        if (!directory.entries().isEmpty()) {
            // Selecting the first entry is the company switch: the main menu makes it current.
            const common::CompanyDirectory::Entry first = directory.entries().first();
            firstName = first.name;
            directory.requestSelect(first.code);
        } else {
            // Nothing left to switch to: the deleted company must not stay current, and the
            // committed delete is no failure.
            common::shared().CurrentCid = common::kNoCompany;
            common::shared().CompanyName.clear();
        }
        // Does nothing when that menu window does not exist, as qobject_cast passes a null pointer
        // through. firstName is empty when no company is left.
        if (auto* menu = qobject_cast<platform::FormBase*>(platform::existingWindow(QStringLiteral("SyokiSetMenu"))))
            menu->setCaptionWithCompany(QStringLiteral("初期設定"), firstName);
    }
    close();
}

void InpKaisyaJoho::cmdBack_Click()
{
    close();
}

// Switches only the labels; gatherRecord does not pass the choice on, though check_input words its
// message by it. It ends by enabling save and cancel, so callers that want them off must do that
// afterwards.
void InpKaisyaJoho::relabel(bool corporation)
{
    m_ui.txtKaisyaName->setLabel(corporation ? QStringLiteral("会社名") : QStringLiteral("屋号又は氏名"));
    m_ui.txtKaisyaFurigana->setLabel(corporation ? QStringLiteral("会社フリガナ") : QStringLiteral("フリガナ"));
    m_ui.txtDaihyoName->setLabel(corporation ? QStringLiteral("代表者名") : QStringLiteral("氏名"));
    m_ui.txtDaihyoFurigana->setLabel(corporation ? QStringLiteral("代表者フリガナ") : QStringLiteral("氏名フリガナ"));
    m_ui.txtDaihyoYakusyoku->setLabel(corporation ? QStringLiteral("代表者役職") : QStringLiteral("業種名"));
    setEditButtons(true);
}

void InpKaisyaJoho::markChanged()
{
    setEditButtons(true);
}

void InpKaisyaJoho::numberEdited(platform::NumberField* field)
{
    // Only a field that was shown empty for want of its value may stand empty; emptied again, it
    // is as unread as before it was typed.
    if (!field->allowEmpty())
        return;
    if (field->isEmptyValue())
        m_readState.markUnread({kCompanySource, field->caption(), common::kMendByTyping});
    else
        m_readState.markMended(kCompanySource, field->caption());
}

void InpKaisyaJoho::showShownEmptyNotice()
{
    // Once after each load that showed values empty, after its error report.
    for (const common::UnreadValue& v : m_readState.unread()) {
        // A row that could not be read at all is marked kMendByReopening and brings no notice
        // here, as no single field was shown empty for it.
        if (v.mend == common::kMendByTyping) {
            common::ShowRefusal(m_readState.shownEmptyNotice());
            return;
        }
    }
}

void InpKaisyaJoho::setEditButtons(bool enabled)
{
    m_ui.cmdTouroku->setEnabled(enabled);
    m_ui.cmdCancel->setEnabled(enabled);
}

bool InpKaisyaJoho::functionKeyPressed(int number)
{
    // Each key acts directly, also while its button is disabled.
    switch (number) {
    case 1: cmdTouroku_Click(); return true;
    case 2: cmdCancel_Click(); return true;
    case 3:
        // The disabled delete button does not stop the key, so the caller is tested again;
        // otherwise F3 during a new registration would offer to delete the current company. The
        // key still counts as handled.
        if (common::shared().CallerForm == QStringLiteral("SyokiSetMenu"))
            cmdDelete_Click();
        return true;
    case 6: cmdBack_Click(); return true;
    default: return false;
    }
}

void InpKaisyaJoho::closeEvent(QCloseEvent* event)
{
    FormBase::closeEvent(event);
    // A close can be requested twice, for instance by the queued calls of showEvent and
    // changeEvent; the flag lets only the first one bring up the menu.
    if (m_closing)
        return;
    m_closing = true;
    platform::showWindow(isEditMode() ? QStringLiteral("SyokiSetMenu") : QStringLiteral("MainMenu"));
}

} // namespace masters
