// The employee picker at scale: a company of 3,000 employees, the register print window's
// candidates filled into its picker and every one of them chosen by the code range (the range end
// field left with "ZZZZZ", as the user does), both lists drawn; against the plain way to the same
// end: the same employees read and written into the chosen table through SQLite's C interface in
// one transaction and shown in a plain QTableWidget. The windows are built and shown before the
// clock starts. Prints both times and the ratio (goal: within 2 times the plain way).
//
// bench_picker [employees [rounds]]
#include "Stopwatch.h"
#include "common/EmployeePicker.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "common/TemplateBuilder.h"
#include "masters/prtJyugyoin.h"
#include "platform/Database.h"
#include "platform/Fonts.h"
#include "platform/ListGrid.h"
#include "platform/TextField.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sqlite3.h>

namespace {

using bench_support::Stopwatch;
using bench_support::Times;

const QString kCid = QStringLiteral("51");

bool prepareDatabase(const QString& path, int employees)
{
    if (!common::buildTemplateDatabase(path) || !common::db().open(path))
        return false;
    if (!common::db().execute(QStringLiteral("INSERT INTO COMPANY (CID, COMPANY, TOROKUBI) VALUES (?, ?, ?)"),
                              {kCid, QStringLiteral("ベンチ商事"), QStringLiteral("2024/04/01")}))
        return false;
    const common::TableDef& def = common::table(u"JYUGYOIN");
    common::db().beginTrans();
    for (int e = 1; e <= employees; ++e) {
        QStringList v = common::emptyRow(QStringLiteral("JYUGYOIN"));
        v[def.indexOf(u"CID") + 1] = kCid;
        v[def.indexOf(u"JGICODE") + 1] = QStringLiteral("%1").arg(e, 5, 10, QLatin1Char('0'));
        v[def.indexOf(u"JGINAME") + 1] = QStringLiteral("山田　太郎%1").arg(e);
        if (!common::WriteJyugyoinTable(v, QStringLiteral("JYUGYOIN")))
            return false;
    }
    if (!common::db().commitTrans())
        return false;
    common::shared().CurrentCid = kCid;
    common::shared().CompanyName = QStringLiteral("ベンチ商事");
    return true;
}

// The window's own way: its candidates refilled and all chosen by the range, the lists drawn.
Times viaPicker(masters::prtJyugyoin& window)
{
    auto* end = window.picker()->txtEndNo();
    end->clear();
    Stopwatch t;
    window.read_data();
    end->setText(QStringLiteral("ZZZZZ"));
    Q_EMIT end->left();
    QCoreApplication::processEvents();
    return t.elapsed();
}

// The plain way: the same employees copied into the chosen table in one transaction through
// SQLite's C interface, and listed in a QTableWidget.
Times viaPlain(const QString& path, QTableWidget& table, int& listed)
{
    Stopwatch t;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        listed = -1;
        return t.elapsed();
    }
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* insert = nullptr;
    const QByteArray cid = kCid.toUtf8();
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_exec(db, "DELETE FROM FGRTMP", nullptr, nullptr, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT JGICODE, JGINAME FROM JYUGYOIN WHERE CID = ? ORDER BY JGICODE", -1, &select,
                              nullptr)
            == SQLITE_OK
        && sqlite3_prepare_v2(db, "INSERT INTO FGRTMP (TMPCODE, TMPNAME) VALUES (?, ?)", -1, &insert, nullptr)
            == SQLITE_OK;
    table.setRowCount(0);
    int row = 0;
    if (ok)
        sqlite3_bind_text(select, 1, cid.constData(), int(cid.size()), SQLITE_STATIC);
    while (ok && sqlite3_step(select) == SQLITE_ROW) {
        const auto* code = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        const int codeSize = sqlite3_column_bytes(select, 0);
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        const int nameSize = sqlite3_column_bytes(select, 1);
        sqlite3_bind_text(insert, 1, code, codeSize, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, name, nameSize, SQLITE_TRANSIENT);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
        table.insertRow(row);
        table.setItem(row, 0, new QTableWidgetItem(QString::fromUtf8(code, codeSize)));
        table.setItem(row, 1, new QTableWidgetItem(QString::fromUtf8(name, nameSize)));
        ++row;
    }
    sqlite3_finalize(select);
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    QCoreApplication::processEvents();
    listed = ok ? row : -1;
    return t.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installJapaneseFontSubstitutes();
    const int employees = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 30000) : 3000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kyuyo.mdb"));
    if (!prepareDatabase(path, employees)) {
        std::fprintf(stderr, "cannot make the database\n");
        return 1;
    }

    auto window = std::make_unique<masters::prtJyugyoin>();
    window->show();
    QCoreApplication::processEvents();
    QTableWidget table(0, 2);
    table.setHorizontalHeaderLabels({common::EmployeePicker::codeHeader(), common::EmployeePicker::nameHeader()});
    table.resize(window->picker()->gdRight()->size());
    table.show();
    QCoreApplication::processEvents();

    Times best[2];
    QList<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        Times a;
        Times b;
        int listed = 0;
        if (round % 2 == 0) {
            a = viaPicker(*window);
            b = viaPlain(path, table, listed);
        } else {
            b = viaPlain(path, table, listed);
            a = viaPicker(*window);
        }
        if (window->picker()->rightCount() != employees || window->picker()->leftCount() != 0 || listed != employees) {
            std::fprintf(stderr, "chosen %d of %d employees (%d left), plain way listed %d\n",
                         int(window->picker()->rightCount()), employees, int(window->picker()->leftCount()), listed);
            return 1;
        }
        ratios.append(a.cpu / b.cpu);
        best[0] = bench_support::fastest(best[0], a);
        best[1] = bench_support::fastest(best[1], b);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("picker bench: %d employees filled and all chosen by the code range, best of %d\n", employees, rounds);
    std::printf("  employee picker           : %8.1f ms processor, %8.1f ms wall\n", best[0].cpu, best[0].wall);
    std::printf("  SQLite C and QTableWidget : %8.1f ms processor, %8.1f ms wall\n", best[1].cpu, best[1].wall);
    std::printf("  ratio picker/plain: %.3f processor, %.3f wall (goal <= 2); median of rounds %.3f\n",
                best[0].cpu / best[1].cpu, best[0].wall / best[1].wall, ratios.at(ratios.size() / 2));
    return 0;
}
