#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QWidget>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace platform {
class ListGrid;
class SettleGuard;
class TextField;
} // namespace platform

namespace common {

// Lists all rows of a picker table ("FGLTMP" or "FGRTMP") in the grid in code order: 24 rows at
// least (the header and 23 data rows), one more for each employee beyond 23, and the number of
// employees in rowCount. Reports nothing itself: false on a database failure (the connection's
// lastError() says why), or for a table other than the two. rowCount then holds the rows filled.
bool FillPickGrid(const QString& tableName, platform::ListGrid& grid, qint32& rowCount);

// Moves the employees of the grid's selected data rows, at most up to row maxRow, out of
// fromTable into toTable (the two picker tables, either way round), all of them or, on a
// database failure, none. The grid is not refilled. Reports nothing itself: false on a database
// failure or for any other table.
bool MovePickRows(platform::ListGrid& grid, const QString& fromTable, const QString& toTable, qint32 maxRow);

// One chosen employee, as the right-hand list shows it.
struct PickedEmployee {
    QString code;
    QString name;
};

// The captions of a picker's range fields: before the first field, between the two, after the
// second. An empty caption shows nothing.
struct PickerRangeCaptions {
    QString beforeStart;
    QString between = QStringLiteral("～");
    QString afterEnd = QStringLiteral("まで");
};

// The two-list employee chooser of the print windows: candidates on the left (gdLeft, over
// FGLTMP), the chosen employees on the right (gdRight, over FGRTMP), two move buttons between
// them and a range of codes (txtStartNo to txtEndNo) that moves a block of candidates to the right.
//
// The window gives its name for the error places ("prtJyugyoin" gives "prtJyugyoin.read_data") and
// calls read_data with its candidate query at load and whenever one of its filters changes.
class EmployeePicker : public QWidget {
    Q_OBJECT
public:
    // What the range fields take: employee codes (at most five half-width letters, digits and
    // number signs) or any text.
    enum class RangeInput { EmployeeCode, AnyText };

    using RangeCaptions = PickerRangeCaptions;

    explicit EmployeePicker(const QString& windowName, RangeInput rangeInput = RangeInput::EmployeeCode,
                            QWidget* parent = nullptr, const RangeCaptions& captions = RangeCaptions());

    // The window's settle step runs before each of its buttons that act on the choice, and a range
    // of candidates moved by leaving the end code counts as another list shown, so that a key or
    // a click that came with that leaving does nothing more.
    void settleBefore(platform::SettleGuard& settle, const QList<QAbstractButton*>& buttons);

    // Puts a control of the window at the start of the range line, ahead of the range fields'
    // captions (a window whose first range caption continues the control's own).
    void addBeforeRange(QWidget* widget);

    // Empties both tables, inserts the candidates and fills both grids. candidateSelect is the
    // window's own fixed query (never user text) yielding employee code and name in that order;
    // its values come as parameters. A failure is reported through LogError with the window's
    // read_data place; the lists show what was filled before it.
    bool read_data(const QString& candidateSelect, const QVariantList& params);

    // Enables or disables both move buttons and puts both grids' current cell on row 0, column 0,
    // so that no data row is selected.
    void set_move_buttons(bool enabled);

    qint32 leftCount() const { return m_leftCount; }
    qint32 rightCount() const { return m_rightCount; }
    // The chosen employees: rows 1 to rightCount of the right-hand list, in that order.
    QList<PickedEmployee> chosen() const;

    platform::ListGrid* gdLeft() const { return m_gdLeft; }
    platform::ListGrid* gdRight() const { return m_gdRight; }
    QPushButton* cmdTORIGHT() const { return m_cmdToRight; }
    QPushButton* cmdTOLEFT() const { return m_cmdToLeft; }
    platform::TextField* txtStartNo() const { return m_txtStartNo; }
    platform::TextField* txtEndNo() const { return m_txtEndNo; }

    // The header texts of both lists.
    static QString codeHeader();
    static QString nameHeader();

Q_SIGNALS:
    // The lists were refilled (after a load or a move).
    void listsChanged();
    // Leaving the end code moved the range of candidates to the chosen list: a key or a click
    // that comes with that leaving must not act on a choice the user has not seen.
    void rangeMoved();

private:
    void setupGrid(platform::ListGrid* grid);
    void cmdTORIGHT_Click();
    void cmdTOLEFT_Click();
    void move(platform::ListGrid* grid, const QString& from, const QString& to, qint32 maxRow, const QString& proc);
    bool fillBoth();
    void gdLeft_SelChange();
    void gdRight_SelChange();
    void txtStartNo_LostFocus();
    void txtEndNo_LostFocus();
    void reportFailure(const QString& proc);

    QString m_windowName;
    platform::ListGrid* m_gdLeft;
    platform::ListGrid* m_gdRight;
    QPushButton* m_cmdToRight;
    QPushButton* m_cmdToLeft;
    platform::TextField* m_txtStartNo;
    platform::TextField* m_txtEndNo;
    QLabel* m_lblBefore;
    QLabel* m_lblBetween;
    QLabel* m_lblMade;
    QHBoxLayout* m_range;
    qint32 m_leftCount = 0;
    qint32 m_rightCount = 0;
};

} // namespace common
