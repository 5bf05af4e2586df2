/*
 * Lets the user pick a folder from a drive list and a folder tree, and lists the matching files of
 * that folder. Drive choices, clicks and cursor moves all end in setFolder, which brings the drive
 * list, the tree, the label and the file list into step with m_folder. showEvent picks the file
 * patterns and clears Result, the buttons end the modal run, and choose reports by Result. The
 * object can be shown repeatedly: after OK it reopens on the same folder, after Cancel or the
 * close box on the working folder.
 */
#include "FileDialog.h"

#include "common/SharedState.h"
#include "platform/FormBase.h"
#include "platform/MessageBox.h"
#include "platform/WindowRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QTreeView>

namespace shell {
namespace {

// The number is padded to three digits: 1 gives T_001.txt and 8 gives T_008.txt. These are whole
// names used as patterns, so a T_009.txt is not listed.
QStringList backupFileNames()
{
    QStringList names;
    for (int i = 1; i <= 8; ++i)
        names << QStringLiteral("T_%1.txt").arg(i, 3, 10, QLatin1Char('0'));
    return names;
}

} // namespace

FileDialog::FileDialog(QWidget* parent)
    : QDialog(parent)
    , m_driveList(new QComboBox(this))
    , m_dirList(new QTreeView(this))
    , m_dirModel(new QFileSystemModel(this))
    , m_fileList(new QListWidget(this))
    , m_list1(new QComboBox(this))
    , m_folderLabel(new QLabel(this))
{
    setWindowTitle(QStringLiteral("フォルダ選択"));
    setModal(true);

    m_driveList->setObjectName(QStringLiteral("DriveList"));
    m_dirList->setObjectName(QStringLiteral("DirList"));
    m_fileList->setObjectName(QStringLiteral("FileList"));
    m_list1->setObjectName(QStringLiteral("List1"));
    m_folderLabel->setObjectName(QStringLiteral("lblFolder"));

    QStringList drives;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (v.isValid() && v.isReady() && !drives.contains(v.rootPath()))
            drives << v.rootPath();
    }
    // The root is added if no mounted volume reports it, since setFolder falls back to it as the
    // drive.
    if (!drives.contains(QDir::rootPath()))
        drives.prepend(QDir::rootPath());
    drives.sort();
    m_driveList->addItems(drives);

    m_dirModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dirModel->setRootPath(QDir::rootPath());
    m_dirList->setModel(m_dirModel);
    for (int c = 1; c < m_dirModel->columnCount(); ++c)
        m_dirList->hideColumn(c);
    m_dirList->header()->hide();
    m_dirList->setMinimumSize(280, 240);

    auto* grid = new QGridLayout(this);
    auto* lblDriver = new QLabel(QStringLiteral("Driver"), this);
    lblDriver->setObjectName(QStringLiteral("lblDriver"));
    auto* lblFDir = new QLabel(QStringLiteral("FileDirectory"), this);
    lblFDir->setObjectName(QStringLiteral("lblFDir"));
    auto* lblFName = new QLabel(QStringLiteral("FileName"), this);
    lblFName->setObjectName(QStringLiteral("lblFName"));
    auto* lblFType = new QLabel(QStringLiteral("FileType"), this);
    lblFType->setObjectName(QStringLiteral("lblFType"));
    grid->addWidget(lblFDir, 0, 0);
    grid->addWidget(m_folderLabel, 1, 0);
    grid->addWidget(m_dirList, 2, 0);
    grid->addWidget(lblDriver, 3, 0);
    grid->addWidget(m_driveList, 4, 0);
    grid->addWidget(lblFName, 0, 1);
    grid->addWidget(m_fileList, 1, 1, 2, 1);
    grid->addWidget(lblFType, 3, 1);
    grid->addWidget(m_list1, 4, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancle"));
    // Enter moves on from the buttons as from every other control; a click or the space bar
    // presses them.
    for (QPushButton* b : {ok, cancel})
        b->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 5, 0, 1, 2);

    connect(ok, &QPushButton::clicked, this, &FileDialog::cmdOk_Click);
    connect(cancel, &QPushButton::clicked, this, &FileDialog::cmdCancle_Click);
    // activated reports only the user's own choice, so the setCurrentText in setFolder does not
    // come back here as a drive change.
    connect(m_driveList, &QComboBox::activated, this, &FileDialog::driveChanged);
    connect(m_dirList, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        setFolder(m_dirModel->filePath(index));
    });
    connect(m_dirList, &QTreeView::activated, this, [this](const QModelIndex& index) {
        setFolder(m_dirModel->filePath(index));
    });
    // Moving through the folders with the keyboard opens the folder the cursor is on, so the
    // folder that Ok takes is always the one highlighted.
    connect(m_dirList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                // setFolder itself moves the tree's cursor and so brings this handler up again;
                // m_folder is already set by then, and the comparison ends the round.
                if (index.isValid() && QDir(m_dirModel->filePath(index)).absolutePath() != m_folder)
                    setFolder(m_dirModel->filePath(index));
            });

    // A fresh chooser starts in the program's current working folder.
    setFolder(QDir::currentPath());
    platform::applyFormLook(this);
}

bool FileDialog::choose()
{
    // The return value of exec is not needed: showEvent empties Result and cmdOk_Click sets it to
    // ok.
    exec();
    return Result == QLatin1String("ok");
}

QString FileDialog::folderPath() const
{
    return m_folder;
}

int FileDialog::fileCount() const
{
    return m_fileList->count();
}

QStringList FileDialog::fileNames() const
{
    QStringList out;
    for (int i = 0; i < m_fileList->count(); ++i)
        out << m_fileList->item(i)->text();
    return out;
}

void FileDialog::setFolder(const QString& path)
{
    m_folder = QDir(path).absolutePath();
    // The drive is the mounted volume that holds the folder.
    QString drive = QDir::rootPath();
    // The longest matching root wins, as every folder also lies under /. With the roots / and
    // /media/usb, the folder /media/usb/a matches both, and 10 characters beat 1. The slash added
    // for the comparison keeps /media/usb2 from counting as part of /media/usb.
    for (int i = 0; i < m_driveList->count(); ++i) {
        const QString root = m_driveList->itemText(i);
        if ((m_folder == root || m_folder.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/')))
            && root.size() >= drive.size())
            drive = root;
    }
    m_drive = drive;
    m_driveList->setCurrentText(drive);
    const QModelIndex index = m_dirModel->index(m_folder);
    // A folder the model cannot find leaves the tree's cursor where it was, while the label and
    // the file list still follow m_folder.
    if (index.isValid()) {
        m_dirList->setCurrentIndex(index);
        m_dirList->scrollTo(index);
    }
    m_folderLabel->setText(m_folder);
    refreshFiles();
}

void FileDialog::refreshFiles()
{
    m_fileList->clear();
    const QStringList found = QDir(m_folder).entryList(m_patterns, QDir::Files, QDir::Name);
    m_fileList->addItems(found);
}

void FileDialog::driveChanged(int index)
{
    // Giving up goes back through setFolder, because the drive list already shows the new drive
    // and has to be set back to the one that holds the old folder.
    const QString previous = m_folder;
    const QString root = m_driveList->itemText(index);
    while (true) {
        QDir dir(root);
        if (dir.exists() && dir.isReadable()) {
            setFolder(root);
            return;
        }
        const platform::MsgAnswer a = platform::showMessage(
            QStringLiteral("選択されたドライブにアクセスすることができません。"), common::kProductName,
            platform::MsgIcon::Exclamation, platform::MsgButtons::RetryCancel);
        if (a != platform::MsgAnswer::Retry) {
            setFolder(previous);
            return;
        }
    }
}

void FileDialog::showEvent(QShowEvent* event)
{
    Result.clear();
    if (m_startAfresh) {
        m_startAfresh = false;
        setFolder(QDir::currentPath());
    }
    if (const QScreen* s = screen()) {
        const QRect area = s->geometry();
        // Centred by half the spare width: a dialog of 600 on a screen of 1920 starts 660 from the
        // left edge. The vertical offset is held at 0 or more, so a dialog too tall for the screen
        // starts at its top.
        move(area.x() + (area.width() - width()) / 2,
             area.y() + qMax(0, (area.height() - height() - platform::FormBase::twipsToPixelsY(405)) / 2));
    }
    // Over the backup window only the eight backup files are listed.
    const QWidget* backup = platform::existingWindow(QStringLiteral("runBackUp"));
    m_list1->clear();
    if (backup && backup->isVisible()) {
        m_patterns = backupFileNames();
        m_list1->addItem(QStringLiteral("*.txt"));
    } else {
        m_patterns = {QStringLiteral("*.csv")};
        m_list1->addItem(QStringLiteral("*.csv"));
    }
    // Listed again after the patterns are chosen, since the list so far was made with the earlier
    // ones.
    refreshFiles();
    QDialog::showEvent(event);
}

void FileDialog::cmdOk_Click()
{
    Result = QStringLiteral("ok");
    // Only hidden: the next showing opens on the same folder.
    m_accepting = true;
    // The flag is up only during this call, so that a close event accept may bring about is not
    // taken by closeEvent for a Cancel.
    accept();
    m_accepting = false;
}

void FileDialog::cmdCancle_Click()
{
    // Closed: the next showing starts afresh.
    m_startAfresh = true;
    reject();
}

void FileDialog::closeEvent(QCloseEvent* event)
{
    // The close box acts as Cancel.
    if (!m_accepting)
        m_startAfresh = true;
    QDialog::closeEvent(event);
}

void FileDialog::keyPressEvent(QKeyEvent* event)
{
    // The keypad's Enter carries KeypadModifier, which is masked out so that both Enter keys count
    // as plain. Escape steps back one control; handled here, it never reaches QDialog, which would
    // close the dialog.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        focusNextChild();
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        focusPreviousChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace shell
