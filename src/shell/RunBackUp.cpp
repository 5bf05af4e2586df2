/*
 * Backs up, restores and compacts the database from one window, by button or function key. Each
 * action first settles its conditions (a folder, the checks on it, or a question), then runs the
 * work synchronously inside a BusyScope, and reports success only after that scope has ended.
 * BackUpData is static, so a backup can also run with no backup window; it then writes to the
 * automatic folder without asking. The company comes from common::shared(), read when the action
 * runs. Closing the window brings InOutMenu back.
 */
#include "RunBackUp.h"

#include "BackupStore.h"
#include "Compaction.h"
#include "FileDialog.h"

#include "common/SharedState.h"
#include "platform/FormBuilder.h"
#include "platform/MessageBox.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {
namespace {

const QString kCaption = QStringLiteral("バックアップ処理");

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& tip)
{
    auto* b = platform::makeButton(parent, QString::fromLatin1(name), caption, tip);
    // The help button takes this value for both of its sides, so changing it resizes that square
    // too.
    b->setMinimumHeight(36);
    return b;
}

// The hourglass and the progress label of the window that runs an action, for its duration.
class BusyScope {
public:
    // Without a caption the label keeps the text it has. With a null window, or one without an
    // lblMessage label, the hourglass still appears.
    BusyScope(QWidget* window, const QString& caption = QString())
        : m_label(window ? window->findChild<QLabel*>(QStringLiteral("lblMessage")) : nullptr)
        , m_window(window)
    {
        if (m_label) {
            if (!caption.isEmpty())
                m_label->setText(caption);
            m_label->show();
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Painted at once: the work that follows holds the event loop, so an ordinary update would
        // come too late to show the label.
        if (m_window)
            m_window->repaint();
    }
    ~BusyScope()
    {
        if (m_label)
            m_label->hide();
        if (m_window)
            m_window->repaint();
        // Override cursors stack in Qt, so each set needs its own restore; the destructor gives it
        // on early exits too.
        QApplication::restoreOverrideCursor();
    }

private:
    // Neither pointer is owned; the window has to outlive the scope.
    QLabel* m_label;
    QWidget* m_window;
};

// Shows the folder chooser modally; empty when cancelled.
FileDialog* chooseFolder()
{
    auto* chooser = platform::windowAs<FileDialog>(QStringLiteral("FileDialog"));
    // A missing window and a cancelled choice both end as null, so callers need a single test.
    if (!chooser || !chooser->choose())
        return nullptr;
    return chooser;
}

void information(const QString& text)
{
    platform::showMessage(text, common::kProductName, platform::MsgIcon::Information, platform::MsgButtons::Ok);
}

} // namespace

RunBackUp::RunBackUp(QWidget* parent)
    : FormBase(parent)
    , m_lblReadMe(new QLabel(this))
    , m_lblMessage(new QLabel(QStringLiteral("バックアップ処理中！！"), this))
    , m_cmdBackUp(makeButton(this, "cmdBackUp", QStringLiteral("[f・1] バックアップ処理"),
                             QStringLiteral("入力データのバックアップ処理を行います。")))
    , m_cmdLoalBack(makeButton(this, "cmdLoalBack", QStringLiteral("[f・2] 復旧処理"), QString()))
    , m_cmdCompact(makeButton(this, "cmdCompact", QStringLiteral("[f・3] DB最適化"), QStringLiteral("DBの最適化処理を行います。")))
    , m_cmdBack(makeButton(this, "cmdBack", QStringLiteral("[f・6] 戻 る"), QStringLiteral("前の画面に戻ります。")))
    , m_cmdQuestion(makeButton(this, "cmdQuestion", QStringLiteral("？"), QStringLiteral("ヘルプを表示します。")))
{
    // close() leads to deletion, so no pointer to this window may be used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    // The window sees every key first: Enter moves on, from the buttons as well.
    setEnterMovesFromButtons(true);
    QLabel* label1 = platform::makeHeading(this, QStringLiteral("Label1"), kCaption, 6);
    m_lblReadMe->setObjectName(QStringLiteral("lblReadMe"));
    m_lblReadMe->setWordWrap(true);
    m_lblReadMe->setMargin(4);
    m_lblMessage->setObjectName(QStringLiteral("lblMessage"));
    m_lblMessage->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Shown only while an action runs, in a place kept for it.
    QSizePolicy keepPlace = m_lblMessage->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_lblMessage->setSizePolicy(keepPlace);
    m_lblMessage->hide();

    // The help button is a small square beside the heading.
    m_cmdQuestion->setFixedSize(m_cmdQuestion->minimumHeight(), m_cmdQuestion->minimumHeight());
    auto* headingRow = new QHBoxLayout;
    headingRow->addWidget(label1, 1);
    headingRow->addWidget(m_cmdQuestion);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headingRow);
    layout->addWidget(m_lblReadMe);
    for (QPushButton* b : {m_cmdBackUp, m_cmdLoalBack, m_cmdCompact, m_cmdBack})
        layout->addWidget(b);
    layout->addWidget(m_lblMessage);
    layout->addStretch();

    connect(m_cmdBackUp, &QPushButton::clicked, this, &RunBackUp::cmdBackUp_Click);
    connect(m_cmdLoalBack, &QPushButton::clicked, this, &RunBackUp::cmdLoalBack_Click);
    connect(m_cmdCompact, &QPushButton::clicked, this, &RunBackUp::cmdCompact_Click);
    connect(m_cmdBack, &QPushButton::clicked, this, &RunBackUp::cmdBack_Click);
    connect(m_cmdQuestion, &QPushButton::clicked, this, &RunBackUp::cmdQuestion_Click);
    // A restore may rename the company; the caption follows.
    connect(&common::CompanyDirectory::instance(), &common::CompanyDirectory::entriesChanged, this,
            &RunBackUp::updateCaption);

    const QString reminder = QStringLiteral("毎月の給与計算終了後には、必ずバックアップ処理を実行するようにして下さい。");
    m_lblReadMe->setText(reminder + QStringLiteral("\r\n"));
    // As wide as the menu it comes from, or as the reminder on one line; as high as its content.
    const QMargins margins = layout->contentsMargins();
    // For example, a reminder 600 wide with layout margins of 9 on each side gives 600 + 8 + 18 +
    // 8 = 634; one 400 wide gives 434, and the minimum of 460 wins.
    const int width = qMax(460, m_lblReadMe->fontMetrics().horizontalAdvance(reminder) + 2 * m_lblReadMe->margin()
                                    + margins.left() + margins.right() + 8);
    resizeToContent(width);
    centreOnScreen(kCentreAllowanceSmall);
    updateCaption();
}

void RunBackUp::updateCaption()
{
    setCaptionWithCompany(kCaption, common::shared().CompanyName);
}

bool RunBackUp::BackUpData(QWidget* window, const QString& caller)
{
    const common::SharedState& st = common::shared();
    const QWidget* backupWindow = platform::existingWindow(QStringLiteral("runBackUp"));
    // An empty caller is not enough for the chooser: if the backup window is missing or hidden,
    // the same call goes to the automatic folder. Any other caller, such as cmdCompact, goes there
    // even while the window is visible.
    const bool manual = (caller.isEmpty() || caller == QLatin1String("cmdBackUp")) && backupWindow
        && backupWindow->isVisible();
    QString folder;
    if (manual) {
        FileDialog* chooser = chooseFolder();
        if (!chooser)
            return false; // cancelled: nothing written, nothing shown
        folder = chooser->folderPath();
    } else {
        folder = automaticBackupFolder(st.CompanyName);
        if (folder.isEmpty())
            return false;
    }
    bool ok = false;
    {
        // The inner block ends the scope before the message box opens; otherwise the hourglass and
        // the label would stay while the user reads it.
        BusyScope busy(window);
        ok = writeBackupFiles(folder, st.CurrentCid, manual ? BackupTarget::UserFolder : BackupTarget::OwnFolder);
    }
    const QWidget* mainMenu = platform::existingWindow(QStringLiteral("MainMenu"));
    if (ok && !(mainMenu && mainMenu->isVisible()) && caller != QLatin1String("cmdCompact"))
        information(QStringLiteral("バックアップ処理が正しく終了しました。"));
    return ok;
}

void RunBackUp::cmdBackUp_Click()
{
    // Set here because BackUpData gives its BusyScope no caption, and an earlier restore or
    // compaction leaves its own text in the label.
    m_lblMessage->setText(QStringLiteral("バックアップ処理中！！"));
    BackUpData(this, QString());
    m_cmdBack->setFocus();
}

void RunBackUp::cmdLoalBack_Click()
{
    FileDialog* chooser = chooseFolder();
    if (!chooser)
        return;
    // Exactly 8: a folder with 7 or 9 counted files is refused alike. This test, checkBackupSet
    // and check_company all have to pass before restoreBackupFiles is reached.
    if (chooser->fileCount() != 8) {
        common::ShowRefusal(QStringLiteral("データが見つかりませんので、取込処理を中止します。"));
        return;
    }
    const QString folder = chooser->folderPath();
    if (!checkBackupSet(folder))
        return;
    const common::SharedState& st = common::shared();
    if (!check_company(folder, st.CurrentCid)) {
        common::ShowRefusal(QStringLiteral("復旧しようとするデータは現在使用中の") + st.CompanyName
               + QStringLiteral("のものではありませんので、\n\n復旧処理を中止します。"));
        return;
    }
    bool ok = false;
    {
        BusyScope busy(this, QStringLiteral("復 旧 処 理 中 ！！"));
        ok = restoreBackupFiles(folder, st.CurrentCid);
    }
    if (ok)
        information(QStringLiteral("復旧処理が終了しました"));
    m_cmdBack->setFocus();
}

void RunBackUp::cmdCompact_Click()
{
    const platform::MsgAnswer a = platform::showMessage(
        QStringLiteral("DB最適化処理を行ないます。\r\nまず、データのパックアップを取ってください。\r\nデータのバックアップは取りましたか？"),
        common::kProductName, platform::MsgIcon::Question, platform::MsgButtons::YesNo);
    // The answer is taken at its word; nothing here looks for a backup before compacting.
    if (a != platform::MsgAnswer::Yes)
        return;
    bool ok = false;
    {
        BusyScope busy(this, QStringLiteral("DB最適化処理中 ！！"));
        ok = compactDatabase();
    }
    if (ok)
        information(QStringLiteral("DB最適化処理が正しく終了しました。"));
    m_cmdBack->setFocus();
}

void RunBackUp::cmdBack_Click()
{
    close();
}

void RunBackUp::cmdQuestion_Click()
{
    information(QStringLiteral("バックアップ処理ボタンを押下すると、データのバックアップ処理を行います。\r\n"
                               "復旧処理ボタンを押下すると、データが壊れてしまった場合の復旧処理を行います。\r\n"
                               "DB最適化ボタンを押下すると、DBのDB最適化を行い、データアクセスが速くなります。\r\n"));
}

// Numbers 4 and 5 have no action and give false, as do all numbers outside the button captions.
bool RunBackUp::functionKeyPressed(int number)
{
    switch (number) {
    case 1:
        cmdBackUp_Click();
        return true;
    case 2:
        cmdLoalBack_Click();
        return true;
    case 3:
        cmdCompact_Click();
        return true;
    case 6:
        cmdBack_Click();
        return true;
    default:
        return false;
    }
}

// Back, F6 and the window's own close button all end here, so the menu returns whichever way the
// user leaves.
void RunBackUp::closeEvent(QCloseEvent* event)
{
    event->accept();
    platform::setWindowVisible(QStringLiteral("InOutMenu"), true);
}

} // namespace shell
