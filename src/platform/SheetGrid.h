#pragma once

#include "InputRules.h"

#include <QHash>
#include <QString>
#include <QWidget>

class QTableWidget;
class QTableWidgetItem;
class QTableView;

namespace platform {

// What a sheet cell holds and accepts.
struct CellKind {
    enum class Type { Text, Number, Check };
    Type type = Type::Text;
    int maxLength = 0;                  // text: characters, 0 = no limit
    CharClass chars = CharClass::Any;   // text
    double minimum = -999999999.0;      // number
    double maximum = 999999999.0;       // number
    int decimals = 0;                   // number
    ImeMode ime = ImeMode::NoControl;   // the input-method state taken when the cell is entered

    static CellKind text(int maxLength, CharClass chars = CharClass::Any, ImeMode ime = ImeMode::NoControl);
    static CellKind number(double minimum, double maximum, int decimals = 0);
    static CellKind check();
};

// A spreadsheet grid for lists the user edits cell by cell (code masters, allowance lists,
// declaration grids). Addressing follows the sheet convention: row 0 holds the column headers,
// column 0 the row headers, data cells are rows 1..rowCount() and columns 1..columnCount().
//
// Typing into the active cell starts its edit; the cell kind limits what is typed. When an edit
// ends, editEnded says whether the text changed. Before the active cell moves (keys, mouse or
// the end of an edit with Tab), leaveCell reports the cell left and the cell to be entered; a
// handler that sets *cancel keeps the old cell active. Moves made by the program (setActiveCell)
// report nothing.
class SheetGrid : public QWidget {
    Q_OBJECT
public:
    explicit SheetGrid(QWidget* parent = nullptr);
    ~SheetGrid() override;

    void setRowCount(int rows);
    int rowCount() const;
    void setColumnCount(int columns);
    int columnCount() const;

    // Row 0 / column 0 address the headers here as well: setText(0, c) sets a column header. A
    // cell's text takes the characters a code-page-932 trip changes in the form the trip gives
    // back, as a typed text does (the cell kind's class is not applied, so nothing loaded is lost).
    void setText(int row, int column, const QString& text);
    QString text(int row, int column) const;
    void setColumnHeader(int column, const QString& text) { setText(0, column, text); }
    void setRowHeader(int row, const QString& text) { setText(row, 0, text); }

    // Check cells; text() of a check cell reads "1" or "0".
    void setChecked(int row, int column, bool checked);
    bool isChecked(int row, int column) const;

    void setColumnKind(int column, const CellKind& kind);
    void setCellKind(int row, int column, const CellKind& kind);
    CellKind cellKind(int row, int column) const;
    void setColumnIme(int column, ImeMode mode);

    // One cell drawn and edited across several (a free-text row under a table of persons).
    void setCellSpan(int row, int column, int rowSpan, int columnSpan);

    // Column widths: in character widths of the grid's font, or in twips. Column 0 is the row
    // header.
    void setColumnWidthChars(int column, double characters);
    void setColumnWidthTwips(int column, int twips);
    int columnWidthPixels(int column) const;
    // Widens a column whose header caption would be cut to the width the caption needs in the
    // header's font, and takes those pixels from donorColumn as far as that column can spare them
    // above its own caption, so the grid and its window keep their width.
    void fitColumnToHeader(int column, int donorColumn);

    void setActiveCell(int row, int column);
    int activeRow() const;
    int activeColumn() const;

    // Ends the edit of the active cell, keeping what was typed (editEnded follows), as Enter
    // would. A window calls it before it reads the cells for a save started by a function key,
    // which reaches the window before the cell's editor.
    void endEdit();

    // Suspends painting while the program rewrites many cells; the grid repaints once on resume.
    void setRedraw(bool on);
    bool redraw() const { return m_redraw; }

    // The inner view, for tests that drive it with keys and the mouse.
    QTableView* view() const;

Q_SIGNALS:
    void leaveCell(int row, int column, int newRow, int newColumn, bool* cancel);
    void editEnded(int row, int column, bool changed);

private:
    friend class SheetDelegate;
    friend class SheetSelectionModel;

    QTableWidgetItem* item(int row, int column) const;
    QTableWidgetItem* ensureItem(int row, int column);
    void applyKind(int row, int column);
    bool allowMove(int fromRow, int fromColumn, int toRow, int toColumn);
    void cellEntered(int row, int column);
    void onItemChanged(QTableWidgetItem* item);
    void reportEditEnd(int row, int column, bool changed) { Q_EMIT editEnded(row, column, changed); }

    QTableWidget* m_table;
    class SheetDelegate* m_delegate;
    QHash<int, CellKind> m_columnKinds;
    QHash<quint64, CellKind> m_cellKinds;
    bool m_redraw = true;
    bool m_programMove = false;
    int m_settingCells = 0;
};

} // namespace platform
