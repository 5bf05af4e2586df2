#pragma once

#include <QDialog>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListWidget;
class QTreeView;

namespace shell {

// The folder chooser of backup and restore, the program's only modal window. It shows the
// folders of the chosen drive (mounted volume) and, for the open folder, only the backup files
// T_001.txt to T_008.txt found there, so the user sees at once whether a folder holds a backup.
class FileDialog : public QDialog {
    Q_OBJECT
public:
    explicit FileDialog(QWidget* parent = nullptr);

    // "ok" after the OK button; empty otherwise. Cleared each time the window is shown.
    QString Result;

    // Shows the chooser modally; true when the user chose a folder with OK.
    bool choose();

    QString folderPath() const;
    int fileCount() const;
    QStringList fileNames() const;
    // Opens a folder in the folder list.
    void setFolder(const QString& path);

    void cmdOk_Click();
    void cmdCancle_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void driveChanged(int index);
    void refreshFiles();

    QComboBox* m_driveList;
    QTreeView* m_dirList;
    QFileSystemModel* m_dirModel;
    QListWidget* m_fileList;
    QComboBox* m_list1;
    QLabel* m_folderLabel;
    QString m_folder;
    QString m_drive;
    QStringList m_patterns;
    bool m_accepting = false;
    bool m_startAfresh = false;
};

} // namespace shell
