/*
 * Takes the program from its start to its end. Form_load prepares the data folder, the log, the
 * single-instance lock and the database in that order, and set_start then fills the company
 * directory and enables the buttons. Button handlers open another window by name and hide the menu
 * only if that succeeded; CallerForm and CurrentCid in the shared state carry the opener and the
 * current company. The end, normal or refused, runs once through Form_Unload, which reads
 * ExitState, so that has to be set before Unload is called.
 */
#include "MainMenu.h"

#include "BasicRepository.h"
#include "CompanyList.h"
#include "FrmOpenscr.h"
#include "RunBackUp.h"
#include "ProgramEnd.h"
#include "ShellSettings.h"
#include "Startup.h"

#include "common/Log.h"
#include "common/SharedState.h"
#include "platform/Database.h"
#include "platform/FormBuilder.h"
#include "platform/MessageBox.h"
#include "platform/SpecialFolders.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace shell {
namespace {

// A company whose registration date equals this text has not been set up yet. The comparison is by
// text, so the date has to arrive in the same form, slashes and leading zeros included.
const QString kPresetDate = QStringLiteral("2000/01/01");

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& tip)
{
    auto* b = platform::makeButton(parent, QString::fromLatin1(name), caption, tip);
    b->setMinimumHeight(36);
    b->setAutoDefault(true); // Enter presses the button that has the focus
    return b;
}

// Form_load works on without returning to the event loop, so the splash would stay unpainted
// without this. User input is left out: no click or key can reach a menu that is only half loaded.
void yieldToPaint()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void reportNoBrowser(const QString& url)
{
    platform::showMessage(QStringLiteral("ブラウザを起動できませんでした。\r\n") + url, common::kProductName,
                          platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
}

void refuse(const QString& text, const QString& title)
{
    platform::showMessage(text, title, platform::MsgIcon::Exclamation, platform::MsgButtons::Ok);
}

} // namespace

// Only builds and connects; the company list stays empty until set_start fills the directory.
MainMenu::MainMenu(QWidget* parent)
    : FormBase(parent)
    , m_lblTital(new QLabel(QStringLiteral("メインメニュー"), this))
    , m_label7(new QLabel(QStringLiteral("会社データ選択"), this))
    , m_cmbKaisya(new CompanyList(this))
    , m_cmdNewKaisyaJoho(makeButton(this, "cmdNewKaisyaJoho", QStringLiteral("会社情報新規登録"),
                                    QStringLiteral("新規に会社情報を登録します。")))
    , m_cmdSyokiSet(makeButton(this, "cmdSyokiSet", QStringLiteral("初期設定"),
                               QStringLiteral("会社情報の基本設定・変更を行います。")))
    , m_cmdInOutsyori(makeButton(this, "cmdInOutsyori", QStringLiteral("入出力処理"),
                                 QStringLiteral("データの入力・帳票の出力を行います。")))
    , m_cmdKyuyo(makeButton(this, "cmdKyuyo", QStringLiteral("給与明細入力"),
                            QStringLiteral("給与データの入力を行います。")))
    , m_cmdEnd(makeButton(this, "cmdEnd", QStringLiteral("ポルカン給与終了"), QStringLiteral("ポルカン給与を終了します。")))
    , m_lblReadMe(new QLabel(this))
    , m_lblMessage(new QLabel(QStringLiteral("自動バックアップ処理中！！"), this))
    , m_lblHomePageLink(new QLabel(this))
{
    setWindowTitle(QStringLiteral("メインメニュー"));
    buildLayout();
    connect(m_cmbKaisya, &CompanyList::chosen, this, &MainMenu::cmbKaisya_Click);
    connect(m_cmdNewKaisyaJoho, &QPushButton::clicked, this, &MainMenu::cmdNewKaisyaJoho_Click);
    connect(m_cmdSyokiSet, &QPushButton::clicked, this, &MainMenu::cmdSyokiSet_Click);
    connect(m_cmdInOutsyori, &QPushButton::clicked, this, &MainMenu::cmdInOutsyori_Click);
    connect(m_cmdKyuyo, &QPushButton::clicked, this, &MainMenu::cmdKyuyo_Click);
    connect(m_cmdEnd, &QPushButton::clicked, this, &MainMenu::cmdEnd_Click);
    connect(m_lblHomePageLink, &QLabel::linkActivated, this, &MainMenu::lblHomePageLink_Click);
}

void MainMenu::buildLayout()
{
    m_lblTital->setObjectName(QStringLiteral("lblTital"));
    platform::setHeadingFont(m_lblTital, 8);
    m_label7->setObjectName(QStringLiteral("Label7"));
    m_label7->setToolTip(QStringLiteral("まず会社データ選択よりお始め下さい。"));
    m_cmbKaisya->setObjectName(QStringLiteral("cmbKaisya"));
    m_cmbKaisya->setMinimumWidth(280);
    m_lblReadMe->setObjectName(QStringLiteral("lblReadMe"));
    m_lblReadMe->setFrameShape(QFrame::Box);
    m_lblReadMe->setMargin(6); // the text keeps clear of its frame
    m_lblReadMe->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblMessage->setObjectName(QStringLiteral("lblMessage"));
    m_lblMessage->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    m_lblMessage->hide();
    m_lblHomePageLink->setObjectName(QStringLiteral("lblHomePageLink"));
    const QString url = homePageUrl();
    // The address goes in twice, as the link target and as the visible text. Escaping keeps an &
    // or a quote in it from being read as markup.
    m_lblHomePageLink->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(url.toHtmlEscaped()));
    m_lblHomePageLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    m_lblHomePageLink->setCursor(Qt::PointingHandCursor);

    auto* label4 = platform::makeHeading(this, QStringLiteral("Label4"), common::kProductName, 4);
    auto* label6 = new QLabel(QStringLiteral("(Version 4.18)"), this);
    label6->setObjectName(QStringLiteral("Label6"));
    auto* label2 = new QLabel(QStringLiteral("詳しくはこちらをご覧ください。"), this);
    label2->setObjectName(QStringLiteral("Label2"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_lblTital, 0, 0, 1, 2);
    grid->addWidget(m_label7, 1, 0);
    grid->addWidget(m_cmbKaisya, 2, 0);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_cmdNewKaisyaJoho, m_cmdSyokiSet, m_cmdInOutsyori, m_cmdKyuyo, m_cmdEnd})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 0);
    grid->addWidget(m_lblReadMe, 1, 1, 3, 1);
    grid->addWidget(m_lblMessage, 4, 0);
    auto* product2 = new QVBoxLayout;
    product2->addWidget(label4);
    product2->addWidget(label6);
    grid->addLayout(product2, 5, 0);
    auto* link = new QVBoxLayout;
    link->addWidget(label2);
    link->addWidget(m_lblHomePageLink);
    grid->addLayout(link, 4, 1, 2, 1);
}

MainMenu::~MainMenu()
{
    // Form_load creates the splash without a parent, so no parent widget deletes it.
    delete m_splash;
}

QString MainMenu::readMeText()
{
    // The empty strings become blank lines once the list is joined.
    const QStringList lines{
        QStringLiteral("☆必ずお読みください"),
        QStringLiteral("　 『給与明細入力』ボタンは必ず以下の登録作業を済ませた後にご利用下さい。"),
        QString(),
        QStringLiteral("◎初めて登録する場合"),
        QStringLiteral("　 最初に『会社データ選択』から、貴社に最も近い業種を選択して下さい。"),
        QStringLiteral("　 選択後、導入処理を実行することで準備完了です。"),
        QString(),
        QStringLiteral("　 なお、近い業種のない場合や独自の会社データを作成する場合は、新規登録して"),
        QStringLiteral("　 下さい。"),
        QString(),
        QStringLiteral("◎登録済みの場合"),
        QStringLiteral("　 以後は『会社データ選択』から登録した会社データを選択し、『給与明細入力』に"),
        QStringLiteral("　 進んで毎月の処理をして下さい。"),
        QString(),
        QStringLiteral("◎操作マニュアルのダウンロードやその他、ご意見、ご要望、またはこのソフトを"),
        QStringLiteral("　 カスタマイズしたい場合は、この下のURLアドレス(↓)をクリックして下さい。"),
        QString(),
        QStringLiteral("　 　　このソフトのご利用は解像度1024×768以上で最適になるよう設計しております。"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

// Returns false only after the failure has been shown and Unload has run, so the caller has
// nothing left to report. CurrentStep is moved on before a stage begins, which lets a log record
// name the stage that was under way.
bool MainMenu::Form_load()
{
    common::SharedState& st = common::shared();
    common::LogState& log = common::logState();
    m_lblReadMe->setText(readMeText()); // sized with its text, so the centring sees the final size
    adjustSize();
    centreOnScreen(kCentreAllowance);
    st.ExitState = 0;
    log.CurrentStep = QStringLiteral("1");
    st.DataFolder = platform::programFolder();
    // Ends in a slash so that a file name can be appended directly: /opt/app becomes /opt/app/.
    if (!st.DataFolder.endsWith(QLatin1Char('/')))
        st.DataFolder += QLatin1Char('/');

    // A data folder that cannot be prepared ends the start here: the database beside the
    // program is the template and must never become the working file.
    if (PrepareDataFolder().isEmpty()) {
        startupFailed(QStringLiteral("システム起動中にエラーが発生したので、システムを立ち上げることができませんでした。"),
                      QStringLiteral("Startingエラー"), 1);
        return false;
    }
    // Taken after PrepareDataFolder, so a folder which that call may have put in DataFolder is the
    // one that gets locked.
    const QString folder = st.DataFolder;

    m_splash = new FrmOpenscr;
    m_splash->setProgress(10, QStringLiteral("ログファイルを開いています"));
    m_splash->show();
    yieldToPaint();

    log.CurrentStep = QStringLiteral("2");
    // The log opens before the lock is tried, so that the start record and, through Form_Unload,
    // the end record can be written for a refused second copy too.
    common::pbc2_LogOpen(999, QStringLiteral("kyuyo.log"));

    log.CurrentStep = QStringLiteral("3");
    log.LogEntry = common::LogRecord{common::logTimestamp(), QStringLiteral("0"), QStringLiteral("プログラム起動"),
                                     QStringLiteral("From_Load"), log.CurrentStep, 0};
    common::pbc2_LogSet(log.LogEntry);

    log.CurrentStep = QStringLiteral("4");
    // Comes before connectDatabase: a second copy stops here and does not open the database. The
    // splash is hidden first so that it does not cover the message.
    if (!acquireInstanceLock(folder)) {
        m_splash->hide();
        startupFailed(QStringLiteral("このアプリケーションはすでに開かれています。"), common::kProductName, 3);
        return false;
    }
    m_splash->setProgress(40, QStringLiteral("データベースを開いています"));
    yieldToPaint();

    platform::DbError error;
    if (!connectDatabase(&error)) {
        m_splash->hide();
        refuse(QStringLiteral("データベースのオープン中にエラーが発生したので、システムを立ち上げることができませんでした。"),
               QStringLiteral("DB Openエラー"));
        common::LogError(error.number, error.description, QStringLiteral("MainMenu.Form_load"));
        // Has to be nonzero before Unload: Form_Unload then leaves out the backup and the closing
        // of the database, and hands the value on as the exit code.
        st.ExitState = 1;
        Unload();
        return false;
    }
    m_splash->hide();

    // set_start has already reported its own failure and unloaded.
    if (!set_start())
        return false;
    m_lblReadMe->setText(readMeText());
    return true;
}

// For refusals that bring no database error to log. The message comes first, because Unload goes
// on to end the program.
void MainMenu::startupFailed(const QString& text, const QString& title, int exitState)
{
    refuse(text, title);
    common::shared().ExitState = exitState;
    Unload();
}

// Settles which company is current and then publishes the list. CurrentCid has to be final before
// setEntries, because CompanyList::refill reads it to find the entry to select.
bool MainMenu::set_start()
{
    common::SharedState& st = common::shared();
    st.CurrentCid = common::kNoCompany;
    m_passwordRequired = false;
    common::logState().CurrentStep = QStringLiteral("6");

    BasicRow basic;
    QList<common::CompanyDirectory::Entry> entries;
    platform::DbError error;
    // If the first read fails the second is not tried, so error describes the read that failed.
    if (!readBasic(&basic, &error) || !readCompanyList(&entries, &error)) {
        refuse(QStringLiteral("会社情報マスタのアクセス中にエラーが発生したので、システムを立ち上げることができませんでした。"),
               common::kProductName);
        common::LogError(error.number, error.description, QStringLiteral("MainMenu.set_start"));
        st.ExitState = 2;
        Unload();
        return false;
    }
    // A password of blanks alone counts as none.
    m_passwordRequired = !basic.password.trimmed().isEmpty();
    if (!basic.cid.isEmpty())
        st.CurrentCid = basic.cid;
    // The first entry stands in only when no code is stored. A stored code that has left the list
    // is caught by the refill: with 07 stored and a list starting at 02, CompanyList::refill finds
    // no match and selects entry 0, and its chosen signal brings cmbKaisya_Click to store 02.
    m_hasCompanies = !entries.isEmpty();
    if (m_hasCompanies && st.CurrentCid == common::kNoCompany)
        st.CurrentCid = entries.first().code;
    // Filling the list selects the current company; the switch sees it is already current.
    common::CompanyDirectory::instance().setEntries(entries);
    applyButtonStates();
    return true;
}

void MainMenu::applyButtonStates()
{
    // With no company at all only the new-company button leads anywhere for this run.
    m_cmdNewKaisyaJoho->setEnabled(platform::isWindowRegistered(QStringLiteral("InpKaisyaJoho")));
    m_cmdSyokiSet->setEnabled(m_hasCompanies);
    m_cmdInOutsyori->setEnabled(m_hasCompanies);
    // Unlike the two buttons above, this one also needs its window to be registered.
    m_cmdKyuyo->setEnabled(m_hasCompanies && platform::isWindowRegistered(QStringLiteral("inpKyuyo")));
}

void MainMenu::cmbKaisya_Click()
{
    common::SharedState& st = common::shared();
    const QString code = m_cmbKaisya->selectedCode();
    // Empty means that nothing is selected. The same code arrives when another window requests the
    // company that is already current; neither the database nor the date is touched then.
    if (code.isEmpty() || code == st.CurrentCid)
        return;
    st.CurrentCid = code;
    const QString place = QStringLiteral("MainMenu.cmbKaisya_Click");
    platform::DbError error;
    if (!storeCurrentCompany(code, &error)) {
        common::LogError(error.number, error.description, place);
        return;
    }
    // Codes from 51 up skip the preset test below. Comparing them as text works because the codes
    // have two digits: 07 sorts before 51, and 52 after it.
    if (code >= QStringLiteral("51"))
        return;
    QString date;
    bool found = false;
    if (!readRegistrationDate(code, &date, &found, &error)) {
        common::LogError(error.number, error.description, place);
        return;
    }
    if (found && date == kPresetDate) {
        // A preset company never set up: its company form opens, and leads on to the
        // initial-settings menu when it closes.
        st.CallerForm = QStringLiteral("SyokiSetMenu");
        // If the form cannot be shown the menu stays visible, so the user is not left without a
        // window.
        if (platform::showWindow(QStringLiteral("InpKaisyaJoho")))
            hide();
    }
}

// Guards the two buttons that lead to data entry. True only when the current company has a
// registration date other than the preset one; otherwise the reason has been logged or shown and
// the caller just returns. secondLine tells the user how to go on.
bool MainMenu::presetCheck(const QString& place, const QString& secondLine)
{
    QString date;
    bool found = false;
    platform::DbError error;
    // A read that works but finds no row brings no error of its own, so one is supplied for the
    // log; a failed read keeps its error. Both end in the branch below, since found starts out
    // false.
    if (readRegistrationDate(common::shared().CurrentCid, &date, &found, &error) && !found)
        error = noCurrentRecord();
    if (!found) {
        common::logState().CurrentStep = QStringLiteral("1");
        common::LogError(error.number, error.description, place);
        return false;
    }
    if (date == kPresetDate) {
        refuse(QStringLiteral("初期データが正しく設定されていません。\r\n") + secondLine, common::kProductName);
        return false;
    }
    return true;
}

void MainMenu::cmdNewKaisyaJoho_Click()
{
    // Recorded before the window opens, so that it finds its opener already in place.
    common::shared().CallerForm = QStringLiteral("MainMenu");
    if (platform::showWindow(QStringLiteral("InpKaisyaJoho")))
        hide();
}

void MainMenu::cmdSyokiSet_Click()
{
    // No preset check here: this menu is where such a company gets set up.
    if (platform::showWindow(QStringLiteral("SyokiSetMenu")))
        hide();
}

void MainMenu::cmdInOutsyori_Click()
{
    if (!presetCheck(QStringLiteral("MainMenu.cmdInOutsyori_Click"),
                     QStringLiteral("初期設定メニューで設定し直した後、「入出力処理」を選択して下さい。")))
        return;
    if (platform::showWindow(QStringLiteral("InOutMenu")))
        hide();
}

void MainMenu::cmdKyuyo_Click()
{
    if (!presetCheck(QStringLiteral("MainMenu.cmdKyuyo_Click"),
                     QStringLiteral("初期設定メニューで設定し直した後、「給与明細登録」を選択して下さい。")))
        return;
    // inpKyuyo can also be opened from the input/output menu, which records its own name, so the
    // opener has to be set here.
    common::shared().CallerForm = QStringLiteral("MainMenu");
    if (platform::showWindow(QStringLiteral("inpKyuyo")))
        hide();
}

void MainMenu::cmdEnd_Click()
{
    Unload();
}

void MainMenu::lblHomePageLink_Click()
{
    const QString url = homePageUrl();
    // The desktop's opener hands the address to the user's browser and ends with a failure
    // status when it finds none; it may also stay until the browser ends, so its end is awaited
    // without blocking. The process belongs to no window: its report needs none, and a window
    // closed meanwhile must not be reached.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    // Without xdg-open, Qt's own way of opening an address is tried; its result is known at once.
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl(url)))
            reportNoBrowser(url);
        return;
    }
    auto* process = new QProcess;
    // The opener's output is discarded, as nothing here reads it.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    connect(process, &QProcess::finished, process, [process, url](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            reportNoBrowser(url);
    });
    // FailedToStart is the error after which finished does not come, so it is reported and cleaned
    // up here. A crash raises errorOccurred as well but is followed by finished; handling it here
    // too would report it twice.
    connect(process, &QProcess::errorOccurred, process, [process, url](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        reportNoBrowser(url);
    });
    process->start(opener, {url});
}

void MainMenu::Form_Activate()
{
    common::SharedState& st = common::shared();
    if (m_unloaded)
        return;
    // A nonzero state found on activation ends the program before the password window can open.
    if (st.ExitState != 0) {
        Unload();
        return;
    }
    if (m_passwordRequired) {
        // Cleared before the window opens, because the menu is activated again when the password
        // window goes away and would otherwise ask a second time.
        m_passwordRequired = false;
        st.CallerForm = QStringLiteral("MainMenu");
        platform::showWindowOver(QStringLiteral("Password"), this);
    }
    // Written on each activation, since other windows put their own name here while they are in
    // front.
    st.CallerForm = QStringLiteral("MainMenu");
}

bool MainMenu::functionKeyPressed(int number)
{
    // Function key 6 does the same as the end button; other numbers return false.
    if (number == 6) {
        cmdEnd_Click();
        return true;
    }
    return false;
}

bool MainMenu::event(QEvent* event)
{
    // A hidden main menu can still be told it is active, for example when the company list's
    // popup closes after the switch has hidden it for the company form; only a shown menu is
    // the active window, and only then may it claim the opener name.
    if (event->type() == QEvent::WindowActivate && isVisible())
        Form_Activate();
    return FormBase::event(event);
}

void MainMenu::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Both the close box and the close() in Unload arrive here. If Form_Unload has already run for
    // a hidden menu, it is not started again.
    if (!m_unloaded)
        Form_Unload();
}

void MainMenu::Unload()
{
    // A visible menu goes through close(), so that the window disappears as well, and closeEvent
    // then calls Form_Unload. A hidden one, as behind another window, needs only the work itself.
    if (isVisible())
        close();
    else
        Form_Unload();
}

void MainMenu::Form_Unload()
{
    if (m_unloaded)
        return;
    // Set before the work begins, so that a close event or an activation arriving during the
    // backup starts nothing further.
    m_unloaded = true;
    if (m_splash)
        m_splash->hide();
    common::SharedState& st = common::shared();
    common::LogState& log = common::logState();
    log.CurrentStep = QStringLiteral("1");
    if (st.ExitState == 0) {
        // The backup runs before the database is closed, and only for a current company that is
        // still listed; indexOf gives a negative number for a code that has been deleted. After a
        // refused start both the backup and the closing are skipped.
        if (st.CurrentCid != common::kNoCompany && common::CompanyDirectory::instance().indexOf(st.CurrentCid) >= 0)
            RunBackUp::BackUpData(this, QString());
        common::db().close();
    }
    // A start refused before the log was opened has no log to write the end to.
    if (log.ringOpen) {
        log.LogEntry = common::LogRecord{common::logTimestamp(), QStringLiteral("0"), QStringLiteral("プログラム終了"),
                                         QStringLiteral("Form_Unload"), log.CurrentStep, 0};
        common::pbc2_LogSet(log.LogEntry);
    }
    // The exit code tells a refused start (1 start-up failure, 2 refused, 3 second copy) from a
    // normal run (0).
    endProgram(st.ExitState);
}

} // namespace shell
