/*
 * Asks for the path of a database file in a small modal dialog. The edit box is the only store:
 * the constructor fills it, browse overwrites it with a picked file and databasePath reads it
 * back, so whatever stands there last is the answer. OK and Cancel only set the dialog's result,
 * so a caller has to test that before it takes the path.
 */
#include "DataSourceDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace shell {

DataSourceDialog::DataSourceDialog(const QString& dataSource, const QString& databasePath, QWidget* parent)
    : QDialog(parent)
    , m_path(new QLineEdit(databasePath, this))
{
    setObjectName(QStringLiteral("DataSourceDialog"));
    setWindowTitle(QStringLiteral("データソースの設定"));
    setModal(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("データソース名:"), this), 0, 0);
    grid->addWidget(new QLabel(dataSource, this), 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("データベース:"), this), 1, 0);
    m_path->setObjectName(QStringLiteral("txtDatabase"));
    m_path->setMinimumWidth(360);
    grid->addWidget(m_path, 1, 1);
    auto* browseButton = new QPushButton(QStringLiteral("参照..."), this);
    browseButton->setObjectName(QStringLiteral("cmdBrowse"));
    grid->addWidget(browseButton, 1, 2);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("cmdOk"));
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cmdCancel"));
    grid->addWidget(buttons, 2, 0, 1, 3);
    connect(browseButton, &QPushButton::clicked, this, &DataSourceDialog::browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Trimmed, so blanks pasted around a path do not become part of the file name. The path is
// returned as typed; nothing here checks that the file exists.
QString DataSourceDialog::databasePath() const
{
    return m_path->text().trimmed();
}

void DataSourceDialog::setDatabasePath(const QString& path)
{
    m_path->setText(path);
}

void DataSourceDialog::browse()
{
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("データベースの選択"),
                                                        QFileInfo(databasePath()).absolutePath(),
                                                        QStringLiteral("データベース (*.mdb)"));
    // A cancelled file dialog returns an empty string; the path already in the box then stays.
    if (!chosen.isEmpty())
        m_path->setText(chosen);
}

} // namespace shell
