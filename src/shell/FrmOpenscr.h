#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace shell {

// The start-up splash: a progress bar and a status line. It keeps its place and cannot be closed
// from its own close box.
class FrmOpenscr : public QWidget {
    Q_OBJECT
public:
    explicit FrmOpenscr(QWidget* parent = nullptr);

    void setProgress(int value, const QString& status);
    int progress() const;
    QString status() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QProgressBar* m_progress;
    QLabel* m_status;
};

} // namespace shell
