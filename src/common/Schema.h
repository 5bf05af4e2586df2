#pragma once

#include <QString>
#include <QStringView>
#include <span>
#include <vector>

namespace common {

enum class ColumnKind { Text, Number };

struct ColumnDef {
    QString name;
    ColumnKind kind;
};

// One table of Kyuyo.mdb: its columns in stored order (the order is part of the file format:
// the writers insert without a column list and the backup copies field by field).
struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    std::vector<QString> key;

    int columnCount() const { return static_cast<int>(columns.size()); }
    // Position of a column (0-based), without regard to case; -1 when absent.
    int indexOf(QStringView column) const;
};

// The twelve tables, the only names that ever reach statement text.
const std::vector<TableDef>& allTables();

// The table of the fixed list with this name (compared without regard to case); nullptr otherwise.
const TableDef* findTable(QStringView name);

// The table of the fixed list with this name; the name must be one of the twelve.
const TableDef& table(QStringView name);

} // namespace common
