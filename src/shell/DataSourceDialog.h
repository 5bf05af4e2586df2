#pragma once

#include <QDialog>

class QLineEdit;

namespace shell {

// The registration of the data source with the user's confirmation: names the database file the
// data source will lead to and lets the user confirm it or pick another.
class DataSourceDialog : public QDialog {
    Q_OBJECT
public:
    DataSourceDialog(const QString& dataSource, const QString& databasePath, QWidget* parent = nullptr);

    QString databasePath() const;
    void setDatabasePath(const QString& path);

private:
    void browse();

    QLineEdit* m_path;
};

} // namespace shell
