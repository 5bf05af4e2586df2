// Inserts 100,000 statement rows (73 columns) through the statement writer in one transaction,
// and the same rows through one prepared Qt SQL insert, in the same run; prints both and the ratio.
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "common/TemplateBuilder.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kRows = 100000;

QStringList row(int i)
{
    const common::TableDef& def = common::table(u"MEISAI");
    QStringList v = common::emptyRow(QStringLiteral("MEISAI"));
    for (int k = 1; k <= def.columnCount(); ++k) {
        v[k] = def.columns[k - 1].kind == common::ColumnKind::Text ? QStringLiteral("名称%1").arg(k)
                                                                     : QString::number((i % 997) * 10 + k);
    }
    v[1] = QStringLiteral("51");
    v[2] = QStringLiteral("%1").arg(200001 + i / 5000);
    v[3] = QStringLiteral("A%1").arg(i % 5000, 4, 10, QLatin1Char('0'));
    v[4] = QStringLiteral("1");
    return v;
}

double viaWriter(const QString& path)
{
    if (!common::db().open(path))
        return -1;
    QElapsedTimer t;
    t.start();
    common::db().beginTrans();
    for (int i = 0; i < kRows; ++i) {
        if (!common::WriteMeisaiTable(row(i), QStringLiteral("MEISAI")))
            return -1;
    }
    common::db().commitTrans();
    const double ms = t.nsecsElapsed() / 1e6;
    common::db().close();
    return ms;
}

double viaRawInsert(const QString& path)
{
    double ms = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        if (!db.open())
            return -1;
        const common::TableDef& def = common::table(u"MEISAI");
        QString sql = QStringLiteral("INSERT INTO MEISAI VALUES (?");
        for (int i = 1; i < def.columnCount(); ++i)
            sql += QStringLiteral(",?");
        sql += QLatin1Char(')');
        QElapsedTimer t;
        t.start();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(sql);
        for (int i = 0; i < kRows; ++i) {
            // The raw insert gets the same texts and converts numbers itself, with no checks.
            const QStringList v = row(i);
            for (int k = 0; k < def.columnCount(); ++k) {
                if (def.columns[k].kind == common::ColumnKind::Text)
                    q.bindValue(k, v[k + 1].trimmed());
                else
                    q.bindValue(k, v[k + 1].toDouble());
            }
            if (!q.exec()) {
                std::fprintf(stderr, "raw insert: %s\n", qPrintable(q.lastError().text()));
                return -1;
            }
        }
        db.commit();
        ms = t.nsecsElapsed() / 1e6;
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString writerDb = dir.filePath(QStringLiteral("writer.mdb"));
    const QString rawDb = dir.filePath(QStringLiteral("raw.mdb"));
    if (!common::buildTemplateDatabase(writerDb) || !common::buildTemplateDatabase(rawDb)) {
        std::fprintf(stderr, "cannot make the databases\n");
        return 1;
    }
    // Raw first, then the writer, then raw again: the better raw figure is the fair baseline.
    const double raw1 = viaRawInsert(rawDb);
    const double writer = viaWriter(writerDb);
    QFile::remove(rawDb);
    common::buildTemplateDatabase(rawDb);
    const double raw2 = viaRawInsert(rawDb);
    const double raw = std::min(raw1, raw2);
    if (writer < 0 || raw < 0) {
        std::fprintf(stderr, "benchmark failed\n");
        return 1;
    }
    std::printf("statement writer: %d rows x 73 columns in one transaction\n", kRows);
    std::printf("  WriteMeisaiTable     %9.1f ms\n", writer);
    std::printf("  raw prepared insert  %9.1f ms\n", raw);
    std::printf("  ratio                %9.2f (goal <= 1.50)\n", writer / raw);
    return 0;
}
