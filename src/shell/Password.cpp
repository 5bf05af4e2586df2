/*
 * Runs one window in three modes. The constructor picks the mode from the shared CallerForm and
 * the stored password, so CallerForm has to be set before the window is created. The OK button,
 * and in the start-up check leaving the field, just call close(); closeEvent then runs
 * Form_Unload, which checks through check_password and saves through storePassword. Form_Unload's
 * result says whether the window may close, not whether the password was right.
 */
#include "Password.h"

#include "BasicRepository.h"
#include "MainMenu.h"
#include "PasswordHash.h"

#include "common/Log.h"
#include "common/SharedState.h"
#include "platform/FormBuilder.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace shell {
namespace {

platform::TextField* makeField(QWidget* parent, const char* name, const QString& label)
{
    // Half-width letters, digits and the signs that go with numbers; typed characters show as "*".
    auto* f = new platform::TextField(label, platform::CharClass::HalfWidthAlnum, 32, platform::ImeMode::Disabled, parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setPasswordChar(QLatin1Char('*'));
    f->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック")));
    f->setMinimumWidth(300);
    return f;
}

} // namespace

Password::Password(QWidget* parent)
    : FormBase(parent)
    , m_lblTital(new QLabel(QStringLiteral("パスワード照合"), this))
    , m_txtPassword0(makeField(this, "txtPassword0", QStringLiteral("現在のパスワード")))
    , m_txtPassword1(makeField(this, "txtPassword1", QStringLiteral("パスワード入力")))
    , m_txtPassword2(makeField(this, "txtPassword2", QStringLiteral("新パスワード確認")))
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_lblTital->setObjectName(QStringLiteral("lblTital"));
    platform::setHeadingFont(m_lblTital, 4);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setAutoDefault(true); // Enter on the button presses it
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_lblTital, 0, 0);
    grid->addWidget(m_txtPassword0, 1, 0);
    grid->addWidget(m_txtPassword1, 2, 0);
    grid->addWidget(m_txtPassword2, 3, 0);
    grid->addWidget(ok, 4, 0, Qt::AlignRight);
    // The heading keeps its own height; room beyond the fields of the mode goes below them.
    m_lblTital->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    grid->setRowStretch(5, 1);
    connect(ok, &QPushButton::clicked, this, &Password::cmdOk_Click);
    m_txtPassword1->installEventFilter(this);

    // Load step: the mode follows the opener and, for the settings, the stored password.
    m_txtPassword0->hide();
    m_txtPassword2->hide();
    setCaptionWithCompany(QStringLiteral("パスワード照合"), common::shared().CompanyName);
    // With another opener m_mode keeps its default, StartupCheck, and txtPassword1 is the one
    // field shown.
    if (common::shared().CallerForm == QLatin1String("SyokiSetMenu")) {
        BasicRow basic;
        platform::DbError error;
        readBasic(&basic, &error); // a failure shows in the check, when the window closes
        // A value that is blank after trimming counts as no password, so there is no current one
        // to ask for and txtPassword0 stays hidden.
        m_mode = basic.password.trimmed().isEmpty() ? Mode::Set : Mode::Change;
        const QString title = m_mode == Mode::Set ? QStringLiteral("パスワード設定") : QStringLiteral("パスワード変更");
        setWindowTitle(title);
        m_lblTital->setText(title);
        if (m_mode == Mode::Set) {
            m_txtPassword2->setLabel(QStringLiteral("パスワード確認"));
        } else {
            m_txtPassword0->show();
            m_txtPassword1->setLabel(QStringLiteral("新パスワード入力"));
        }
        m_txtPassword2->show();
    }
    // As high as the fields of the mode.
    resizeToContent(380);
    centreOnScreen(kCentreAllowance);
}

void Password::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    platform::TextField* first = m_mode == Mode::Change ? m_txtPassword0 : m_txtPassword1;
    first->setFocus(Qt::OtherFocusReason);
}

bool Password::eventFilter(QObject* watched, QEvent* event)
{
    // In the start-up check, leaving the field (Enter, Tab, a click elsewhere) is the answer.
    if (watched == m_txtPassword1 && event->type() == QEvent::FocusOut && m_mode == Mode::StartupCheck && !m_closing) {
        // Only the user moving on within the window counts as an answer; switching to another
        // program gives a different reason and leaves the window open.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason)
            QTimer::singleShot(0, this, [this] { close(); });
    }
    return FormBase::eventFilter(watched, event);
}

void Password::cmdOk_Click()
{
    close();
}

void Password::closeEvent(QCloseEvent* event)
{
    // A mouse click on OK can ask for the close twice, through the field losing focus and through
    // the button. The later request passes straight through, so the check and the main menu's
    // unload do not run again.
    if (m_closed) {
        event->accept();
        return;
    }
    m_closing = true;
    const bool done = Form_Unload();
    m_closing = false;
    // m_closed is still false here, so the next attempt to close runs the whole check again.
    if (!done) {
        event->ignore();
        return;
    }
    m_closed = true;
    event->accept();
}

// Hashes and saves a password that normalizePassword has already treated. An empty one is saved as
// an empty value, which removes the password; a non-empty one whose hash came back empty is not
// saved, since that would remove the password by accident.
bool Password::storePassword(const QString& normalized)
{
    const QString stored = hashPassword(normalized);
    // Preset for a failed hash: storePasswordValue is then not called, and this is the error that
    // gets logged.
    platform::DbError error{7, QStringLiteral("メモリが不足しています。")};
    if ((normalized.isEmpty() || !stored.isEmpty()) && storePasswordValue(stored, &error))
        return true;
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogError(error.number, error.description, QStringLiteral("Password.Form_Unload"));
    return false;
}

bool Password::Form_Unload()
{
    for (platform::TextField* f : {m_txtPassword0, m_txtPassword1, m_txtPassword2})
        f->setText(f->text().toUpper());

    if (m_mode == Mode::StartupCheck) {
        const bool ok = check_password();
        // Enabled whatever the result, and before Unload closes the menu. check_password has set
        // ExitState by now, so the shutdown starts with it in place.
        platform::setWindowEnabled(QStringLiteral("MainMenu"), true);
        if (!ok) {
            // A wrong start-up password ends the program now, through the shutdown.
            if (auto* menu = qobject_cast<MainMenu*>(platform::existingWindow(QStringLiteral("MainMenu"))))
                menu->Unload();
        }
        return true;
    }

    // A wrong current password ends the change: the window closes and the settings menu is usable
    // again, with nothing stored.
    if (!check_password()) {
        platform::setWindowEnabled(QStringLiteral("SyokiSetMenu"), true);
        return true;
    }
    // Both entries are normalized before they are compared, so "ab1 " and "AB1" agree as "AB1".
    // Two empty fields agree as well.
    const QString newPassword = normalizePassword(m_txtPassword1->text());
    if (newPassword != normalizePassword(m_txtPassword2->text())) {
        common::ShowRefusal(QStringLiteral("入力された新パスワードは確認できません。再入力して下さい。"));
        m_txtPassword1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    storePassword(newPassword);
    platform::setWindowEnabled(QStringLiteral("SyokiSetMenu"), true);
    return true;
}

// Compares the entry for the current password with the stored one, reporting a mismatch itself.
// Set has no current password to compare and passes at once.
bool Password::check_password()
{
    common::SharedState& st = common::shared();
    const bool startup = m_mode == Mode::StartupCheck;
    if (m_mode == Mode::Set)
        return true;
    const QString typed = normalizePassword(startup ? m_txtPassword1->text() : m_txtPassword0->text());

    BasicRow basic;
    platform::DbError error;
    if (!readBasic(&basic, &error)) {
        common::logState().CurrentStep = QStringLiteral("1");
        common::LogError(error.number, error.description, QStringLiteral("Password.check_password"));
        // Only a failed start-up check changes ExitState; a failed change in the settings leaves
        // the program running.
        if (startup)
            st.ExitState = 2;
        return false;
    }

    const PasswordMatch match = matchPassword(basic.password, typed);
    if (!match.matches) {
        if (startup) {
            st.ExitState = 2;
            common::ShowRefusal(QStringLiteral("パスワードは正しく入力されていませんので、プログラムが終了します。"));
        } else {
            common::ShowRefusal(QStringLiteral("現在のパスワードは正しく入力されていませんので、パスワードの変更はできません。\n\n"
                                  "初期設定画面に戻ります。"));
        }
        return false;
    }
    // A plain value from an earlier version is replaced by its hash once it has been matched.
    if (match.needsRehash)
        storePassword(typed);
    // The result of the rehash is not looked at: a match stands even if saving the hash failed.
    return true;
}

} // namespace shell
