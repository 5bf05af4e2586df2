// Start-up to the main menu shown, with 99 companies, offscreen.
#include "shell/MainMenu.h"
#include "shell/ProgramEnd.h"
#include "shell/ShellWindows.h"
#include "shell/Startup.h"

#include "common/Log.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

// Measures the main menu's load, show and first round of events, repeated within one process. An
// untimed first start creates the database, which is then filled with companies through a separate
// connection, and seven starts follow whose median is printed. The goal is printed but does not
// affect the exit code; a start that fails does.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setMessageHandler([](const platform::MessageRequest& r) {
        std::fprintf(stderr, "message: %s\n", r.text.toUtf8().constData());
        return platform::MsgAnswer::Ok;
    });
    shell::setProgramEndHandler([](int) {});
    QTemporaryDir dir;
    // Both folders are moved into the temporary directory before the first start, so the database
    // opened directly below is the one that start made.
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    shell::registerWindows();

    auto runOnce = [](bool* ok) {
        QElapsedTimer t;
        t.start();
        auto* menu = platform::windowAs<shell::MainMenu>(QStringLiteral("MainMenu"));
        *ok = menu->Form_load();
        if (*ok) {
            menu->show();
            QApplication::processEvents();
        }
        // The time is taken before the clean-up, which closes the windows and database, releases
        // the instance lock and resets the log state so that the next run can start afresh in this
        // process.
        const double ms = t.nsecsElapsed() / 1e6;
        platform::destroyAllWindows();
        common::db().close();
        shell::releaseInstanceLock();
        common::logState() = common::LogState{};
        return ms;
    };

    // The first start makes the data folder; then 99 companies are added.
    bool ok = false;
    runOnce(&ok);
    if (!ok)
        return 1;
    {
        // The block ends this connection's life before the timed starts open the same file.
        platform::DbConnection direct;
        if (!direct.open(dir.filePath(QStringLiteral("data/Ardo/Kyuyo/Kyuyo.mdb"))))
            return 1;
        direct.execute(QStringLiteral("DELETE FROM COMPANY"));
        const int n = common::table(QStringLiteral("COMPANY")).columnCount();
        QString sql = QStringLiteral("INSERT INTO COMPANY VALUES (?");
        for (int i = 1; i < n; ++i)
            sql += QStringLiteral(",?");
        sql += QLatin1Char(')');
        for (int c = 1; c <= 99; ++c) {
            QVariantList row;
            for (int i = 0; i < n; ++i)
                row << QString();
            row[0] = QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
            row[1] = QStringLiteral("株式会社サンプル%1").arg(c);
            row[25] = QStringLiteral("2024/04/01");
            direct.execute(sql, row);
        }
    }
    std::vector<double> times;
    for (int i = 0; i < 7; ++i) {
        times.push_back(runOnce(&ok));
        if (!ok)
            return 1;
    }
    std::sort(times.begin(), times.end());
    std::printf("bench_shell_startup: start-up to the main menu shown with 99 companies: median %.1f ms "
                "(min %.1f, max %.1f; goal < 200 ms)\n",
                times[times.size() / 2], times.front(), times.back());
    return 0;
}
