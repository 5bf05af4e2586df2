/*
 * Gives each shell test a program start of its own: a temporary folder takes the place of the
 * user's data and configuration folders, global state is reset, and the program's end is counted
 * instead of carried out. A test builds the scene, fills the database file with prepareDatabase(),
 * calls start(), and then reads or adds rows through the program's own connection. The destructor
 * resets the globals and restores the environment, so two scenes must not live at the same time.
 */
#include "ShellScene.h"

#include "shell/MainMenu.h"
#include "shell/ProgramEnd.h"
#include "shell/ShellWindows.h"
#include "shell/Startup.h"

#include "common/Log.h"
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "platform/CodePage932.h"
#include "platform/Database.h"
#include "platform/FormBase.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <stdexcept>

namespace shell_testing {

namespace {

// Answers still waiting when a scene ends belong to a failed test; they must not answer the
// dialogs of the next one.
QList<QPointer<QTimer>>& pendingAnswers()
{
    // Guarded pointers, because a timer that has given its answer deletes itself and its entry
    // here then turns null.
    static QList<QPointer<QTimer>> timers;
    return timers;
}

} // namespace


ShellScene::ShellScene()
{
    // Thrown before anything global is touched: a constructor that throws gets no destructor call,
    // so nothing would be put back.
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    // A variable that is not set gives a null array, one set to nothing an empty array; the
    // destructor needs that difference to restore the right state.
    m_oldData = qgetenv("XDG_DATA_HOME");
    m_oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_DATA_HOME", dataHome().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", configHome().toLocal8Bit());
    // Windows go first, while the connection and the shared state they may use are still there.
    // The destructor keeps the same order.
    platform::destroyAllWindows();
    common::db().close();
    common::shared() = common::SharedState{};
    common::logState() = common::LogState{};
    common::CompanyDirectory::instance().setEntries({});
    shell::releaseInstanceLock();
    // Only records the end and returns, so code after it keeps running. It captures this scene,
    // which is why the destructor has to take the handler out again.
    shell::setProgramEndHandler([this](int code) {
        ++m_endCount;
        m_endCode = code;
    });
    // Throwing leaves the code that wrote to the log at once, as a real termination would, but
    // lets the test catch it.
    common::setTerminateHandler([](int code) { throw LogFailureEnded{code}; });
    shell::registerWindows();
    // These names open a blank form, so that a button leading to one of them yields a window the
    // registry can find.
    for (const char* name : {"InpKaisyaJoho", "inpKyuyo", "SetUsePrinter", "mstJyugyoin"})
        registerStandIn(QString::fromLatin1(name));
}

ShellScene::~ShellScene()
{
    // Deleting a timer cancels its answer; for one already gone data() is null, and deleting null
    // does nothing.
    for (const QPointer<QTimer>& t : pendingAnswers())
        delete t.data();
    pendingAnswers().clear();
    platform::destroyAllWindows();
    common::db().close();
    common::logState() = common::LogState{};
    common::CompanyDirectory::instance().setEntries({});
    shell::releaseInstanceLock();
    shell::setProgramEndHandler({});
    common::setTerminateHandler({});
    if (m_oldData.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", m_oldData);
    if (m_oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
}

QString ShellScene::dataHome() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("data"));
}

QString ShellScene::configHome() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("config"));
}

// Ends in a slash, since callers append a file name directly.
QString ShellScene::kyuyoFolder() const
{
    return dataHome() + QStringLiteral("/Ardo/Kyuyo/");
}

QString ShellScene::databasePath() const
{
    return kyuyoFolder() + QStringLiteral("Kyuyo.mdb");
}

// Works on the file before the program opens it. The template is copied only when no database is
// there yet, so repeated calls add to the same file. Each statement containing a question mark
// gets the whole parameter list; statements without one get none.
void ShellScene::prepareDatabase(const QStringList& statements, const QVariantList& params)
{
    QDir().mkpath(kyuyoFolder());
    if (!QFile::exists(databasePath())
        && !QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/Kyuyo.mdb"), databasePath()))
        throw std::runtime_error("no template beside the test program");
    // A copy takes over the permissions of its source, so a write-protected template would
    // otherwise give a database that cannot be changed.
    QFile::setPermissions(databasePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A connection of its own leaves common::db() closed, for the program to open at its start.
    platform::DbConnection direct;
    if (!direct.open(databasePath()))
        throw std::runtime_error(direct.lastError().description.toStdString());
    for (const QString& sql : statements) {
        if (!direct.execute(sql, sql.contains(QLatin1Char('?')) ? params : QVariantList{}))
            throw std::runtime_error(direct.lastError().description.toStdString());
    }
}

// When loading fails the menu is returned all the same but not shown; pass started to tell the two
// cases apart. Handling events after show() delivers the menu's first activation.
shell::MainMenu* ShellScene::start(bool* started)
{
    auto* menu = platform::windowAs<shell::MainMenu>(QStringLiteral("MainMenu"));
    const bool ok = menu->Form_load();
    if (started)
        *started = ok;
    if (ok) {
        menu->show();
        QApplication::processEvents();
    }
    return menu;
}

// The log is read as code page 932 with CRLF line ends. A log that cannot be opened gives an empty
// list, so logCount() is then 0.
QStringList ShellScene::logLines() const
{
    QFile f(kyuyoFolder() + QStringLiteral("kyuyo.log"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    platform::Cp932Codec codec;
    QString text;
    codec.decode(f.readAll(), &text);
    QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return lines;
}

int ShellScene::logCount(const QString& messagePart) const
{
    int n = 0;
    // Counts lines, not occurrences: a line holding the text twice adds one.
    for (const QString& l : logLines())
        n += l.contains(messagePart) ? 1 : 0;
    return n;
}

void ShellScene::exec(const QString& sql, const QVariantList& params)
{
    if (!common::db().execute(sql, params))
        throw std::runtime_error(common::db().lastError().description.toStdString());
}

QVariant ShellScene::scalar(const QString& sql, const QVariantList& params)
{
    auto rs = common::db().query(sql, params);
    if (!rs)
        throw std::runtime_error(common::db().lastError().description.toStdString());
    // No row gives an invalid value, for which isNull() is true, so a missing row and a NULL look
    // alike while empty text stays distinct.
    return rs->next() ? rs->value(0) : QVariant();
}

// Turns each row of one company into a single text. Sorting makes two calls comparable whatever
// order the database returns.
QStringList ShellScene::rowsOf(const QString& tableName, const QString& cid)
{
    const common::TableDef& t = common::table(tableName);
    auto rs = common::db().query(QStringLiteral("SELECT * FROM ") + t.name + QStringLiteral(" WHERE CID = ?"), {cid});
    if (!rs)
        throw std::runtime_error(common::db().lastError().description.toStdString());
    QStringList rows;
    while (rs->next()) {
        QStringList values;
        for (int i = 0; i < rs->fieldCount(); ++i)
            values << rs->value(i).toString();
        rows << values.join(QLatin1Char('|'));
    }
    rows.sort();
    return rows;
}

void ShellScene::registerStandIn(const QString& name)
{
    // The name is captured by value because the factory runs only later, when the window is first
    // asked for.
    platform::registerWindow(name, [name] {
        auto* w = new platform::FormBase;
        w->setWindowTitle(name);
        w->resize(200, 100);
        return w;
    });
}

// Call this before the step that opens the dialog, since that step blocks until the dialog closes.
// The timer keeps ticking in the dialog's own event loop and acts on the first visible modal
// window.
void onNextModal(const std::function<void(QWidget*)>& action)
{
    auto* timer = new QTimer(qApp);
    pendingAnswers().append(timer);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // Stopped before the action, which may run an event loop in which the timer would fire
        // again. Deletion is deferred because this code is running inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
}

namespace {

void write(common::TableWriter writer, const QString& table, QStringList values)
{
    if (!writer(values, table))
        throw std::runtime_error("writer failed: " + table.toStdString());
}

} // namespace

void addCompanyRow(const QString& cid, const QString& name, const QString& address)
{
    QStringList v = common::emptyRow(QStringLiteral("COMPANY"));
    const QStringList values{cid, name, QStringLiteral("カブシキガイシャ"), QStringLiteral("100-0001"), QStringLiteral("東京都"),
                             address, QString(), QStringLiteral("03-0000-0000"), QString(), QStringLiteral("代表取締役"),
                             QStringLiteral("山田"), QStringLiteral("ヤマダ"), QStringLiteral("8.2"), QStringLiteral("9.39"),
                             QStringLiteral("15.35"), QStringLiteral("0.004"), QStringLiteral("160"), QStringLiteral("0"),
                             QStringLiteral("0"), QStringLiteral("1.25"), QStringLiteral("1.35"), QStringLiteral("1.5"),
                             QStringLiteral("1.6"), QStringLiteral("1.5"), QStringLiteral("1.75"),
                             QStringLiteral("2024/04/01"), QStringLiteral("1234567890123")};
    // Slots are counted from 1, so values[0], the company's id, goes to v[1] and the name to v[2].
    // Columns after the last value keep what emptyRow() gave them.
    for (int i = 0; i < values.size(); ++i)
        v[i + 1] = values[i];
    write(common::WriteCompanyTable, QStringLiteral("COMPANY"), v);
}

void addEmployee(const QString& cid, const QString& code, const QString& name)
{
    QStringList v = common::emptyRow(QStringLiteral("JYUGYOIN"));
    const common::TableDef& t = common::table(QStringLiteral("JYUGYOIN"));
    // Numeric columns get a value made from their position, such as 900 in v[10] for index 9, so
    // that exchanged columns show up. The named fields are set afterwards, or this loop would
    // overwrite them.
    for (int i = 0; i < t.columnCount(); ++i)
        v[i + 1] = t.columns[i].kind == common::ColumnKind::Number ? QString::number(i * 100) : QString();
    v[1] = cid;
    v[2] = code;
    v[3] = name;
    v[4] = QStringLiteral("ヤマダ タロウ");
    v[6] = QStringLiteral("19800401");
    v[8] = QStringLiteral("大阪府大阪市北区1-2-3, ビル4F");
    // indexOf() counts from 0 and the row from 1, hence the added one.
    v[t.indexOf(u"MYNUMBER") + 1] = QStringLiteral("123456789012");
    write(common::WriteJyugyoinTable, QStringLiteral("JYUGYOIN"), v);
}

void addStatement(const QString& cid, const QString& month, const QString& code, const QString& kind, qint64 basePay)
{
    QStringList v = common::emptyRow(QStringLiteral("MEISAI"));
    const common::TableDef& t = common::table(QStringLiteral("MEISAI"));
    // Each column gets a value of its own: index 7 gives "7.5" if numeric and "名7" if text. The
    // keys and the base pay then replace theirs.
    for (int i = 0; i < t.columnCount(); ++i)
        v[i + 1] = t.columns[i].kind == common::ColumnKind::Number ? QStringLiteral("%1.5").arg(i) : QStringLiteral("名%1").arg(i);
    v[1] = cid;
    v[2] = month;
    v[3] = code;
    v[4] = kind;
    v[t.indexOf(u"KIHONKYU") + 1] = QString::number(basePay);
    write(common::WriteMeisaiTable, QStringLiteral("MEISAI"), v);
}

void addYearEnd(const QString& cid, const QString& year, const QString& code)
{
    QStringList v = common::emptyRow(QStringLiteral("NENTYO"));
    const common::TableDef& t = common::table(QStringLiteral("NENTYO"));
    // Here numbers are the position plus one, so index 4 gives 5, while text carries the index
    // itself, "値4".
    for (int i = 0; i < t.columnCount(); ++i)
        v[i + 1] = t.columns[i].kind == common::ColumnKind::Number ? QString::number(i + 1) : QStringLiteral("値%1").arg(i);
    v[1] = cid;
    v[2] = year;
    v[3] = code;
    write(common::WriteNentyoTable, QStringLiteral("NENTYO"), v);
}

// Adds one row to each of four tables: the first two are keyed by the full employee code, the last
// two by its last two characters.
void addAllowances(const QString& cid, const QString& code)
{
    QStringList s = common::emptyRow(QStringLiteral("SONOTA"));
    s[1] = cid, s[2] = code, s[3] = QStringLiteral("01"), s[4] = QStringLiteral("住宅手当"), s[5] = QStringLiteral("10000"),
    s[6] = QStringLiteral("1");
    write(common::WriteSonotaTable, QStringLiteral("SONOTA"), s);
    QStringList k = common::emptyRow(QStringLiteral("SONOTAKOJYO"));
    k[1] = cid, k[2] = code, k[3] = QStringLiteral("01"), k[4] = QStringLiteral("社宅費"), k[5] = QStringLiteral("5000");
    write(common::WriteSonotaKojyoTable, QStringLiteral("SONOTAKOJYO"), k);
    const common::TableDef& sk = common::table(QStringLiteral("SIKAKU"));
    QStringList q = common::emptyRow(QStringLiteral("SIKAKU"));
    for (int i = 0; i < sk.columnCount(); ++i)
        q[i + 1] = sk.columns[i].kind == common::ColumnKind::Number ? QStringLiteral("3000") : QStringLiteral("簿記");
    q[1] = cid;
    q[2] = code.right(2); // one code-list entry per employee added

    write(common::WriteSikakuTable, QStringLiteral("SIKAKU"), q);
    const common::TableDef& fk = common::table(QStringLiteral("FUKAKYU"));
    QStringList f = common::emptyRow(QStringLiteral("FUKAKYU"));
    for (int i = 0; i < fk.columnCount(); ++i)
        f[i + 1] = fk.columns[i].kind == common::ColumnKind::Number ? QStringLiteral("20000") : QStringLiteral("課長");
    f[1] = cid;
    // Shortened as above: "0012" gives "12", and so does "0112", so employees of one company need
    // codes with different endings.
    f[2] = code.right(2);
    write(common::WriteFukakyuTable, QStringLiteral("FUKAKYU"), f);
}

} // namespace shell_testing
