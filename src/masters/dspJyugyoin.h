#pragma once

#include "OtherItemsRepository.h"

#include "platform/FormBase.h"

#include <QString>
#include <QStringList>
#include <optional>

class QPushButton;

namespace platform {
class ListGrid;
}

namespace masters {

namespace RegisterRepository {
class RegisterRow;
}

// The employee register on screen: one row per employee chosen on the register print window,
// read once while the window loads. The three lookups serve the printed register as well; they
// read no control of the window, so they are called without one.
class dspJyugyoin : public platform::FormBase {
    Q_OBJECT
public:
    explicit dspJyugyoin(QWidget* parent = nullptr);

    // The amount of the company's extra-pay code as plain decimal text ("5000"); "0" when the
    // code has no row, "" after a reported failure.
    static QString Get_Fukakyu(const QString& code);
    // The name of an employee kind; "" for a number outside 0 to 6.
    static QString Get_Zaiseki(qint16 kind);
    // The company's qualification allowance of the code, halves to even; 0 when the code has no
    // row and after a reported failure.
    static qint32 Get_Sikaku_Teate(const QString& code);
    // What the two amount lookups give for an amount found (or not) by other means, such as a
    // print run that read every code of the company at once.
    static QString fukakyuText(const std::optional<double>& amount);
    static qint32 sikakuTeate(const std::optional<double>& amount);

    void Form_Load();
    void set_grid_header();
    void display_data();
    bool display_sonota_teate(const QString& code);
    bool display_sonota_kojyo(const QString& code);

    platform::ListGrid* grid() const { return m_grdDisplay; }

protected:
    bool functionKeyPressed(int number) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QStringList chosenCodes() const;
    void writeRow(const RegisterRepository::RegisterRow& row);
    void setCell(int column, const QString& text, Qt::Alignment horizontal = Qt::AlignHCenter);
    // The design's widths fit the design's font; a text this screen draws wider widens its column
    // so that no date or amount shows cut.
    void widenColumnsToTheirText();
    bool displayEntries(OtherItemsKind kind, const QString& code, int firstColumn, const QString& place);

    platform::ListGrid* m_grdDisplay = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    int m_row = 1; // the grid row written last
    bool m_loadRun = false;
};

} // namespace masters
