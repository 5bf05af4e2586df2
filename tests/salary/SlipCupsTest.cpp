#include "../masters/MastersScene.h"
#include "../masters/WindowTestHelpers.h"
#include "SlipTestHelpers.h"
#include "support/QTestMain.h"
#include "support/TestDatabase.h"

#include "common/SetUsePrinter.h"
#include "platform/Printers.h"
#include "salary/inpKyuyo.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <unistd.h>

using namespace masters_test;
using namespace slip_test;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

const QString kCid = QStringLiteral("51");
const QString kQueue = QStringLiteral("ArdoSlipPDF");
const QString kBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

bool writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

// Where cups-pdf files a job of this user: its "Out" setting, ${HOME} being the user's home.
QString cupsPdfOutFolder()
{
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    QString out = QStringLiteral("${HOME}/PDF");
    if (conf.open(QIODevice::ReadOnly)) {
        for (const QString& line : QString::fromUtf8(conf.readAll()).split(u'\n')) {
            if (line.startsWith(QStringLiteral("Out ")))
                out = line.mid(4).trimmed();
        }
    }
    return out.replace(QStringLiteral("${HOME}"), QDir::homePath());
}

} // namespace

// A slip printed through a real CUPS queue, as a user's printer takes it: a private cupsd with a
// cups-pdf queue, the queue chosen in the printer window, the job completed as a PDF of JIS B5
// pages.
class SlipCupsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QProcess m_cupsd;
    QString m_socket;
    std::unique_ptr<TestDatabase> m_scene;

    QString lp(const QString& tool, QStringList args)
    {
        QProcess p;
        p.start(tool, QStringList{QStringLiteral("-h"), m_socket} + args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")}).isEmpty()
            || !QFileInfo::exists(kBackend) || !QFileInfo::exists(kPpd))
            QSKIP("cups and printer-driver-cups-pdf are not installed (scripts/install-deps.sh)");
        if (geteuid() != 0)
            QSKIP("the cups-pdf backend runs only under a cupsd started as root");
        QVERIFY(m_root.isValid());
        const QString d = m_root.path();
        for (const char* sub : {"conf", "spool", "tmp", "cache", "state", "log"})
            QVERIFY(QDir(d).mkpath(QString::fromLatin1(sub)));
        // Filters run as lp and write their temporary files here.
        QFile::setPermissions(d + QStringLiteral("/tmp"), QFileDevice::Permissions(0x7777));
        QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                     | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                     | QFileDevice::ExeOther);
        m_socket = d + QStringLiteral("/cups.sock");
        QVERIFY(writeFile(d + QStringLiteral("/conf/cupsd.conf"),
                          QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                                         "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                         "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                              .arg(m_socket)));
        QVERIFY(writeFile(d + QStringLiteral("/conf/cups-files.conf"),
                          QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                                         "StateDir %1/state\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                         "PageLog %1/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n"
                                         "User lp\nGroup lp\nSystemGroup root lpadmin\nFileDevice No\n")
                              .arg(d)));
        m_cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                      {QStringLiteral("-f"), QStringLiteral("-c"), d + QStringLiteral("/conf/cupsd.conf"),
                       QStringLiteral("-s"), d + QStringLiteral("/conf/cups-files.conf")});
        QVERIFY(m_cupsd.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_socket), 10000);
        lp(QStringLiteral("lpadmin"), {QStringLiteral("-p"), kQueue, QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                                       QStringLiteral("-P"), kPpd, QStringLiteral("-E")});
        QTRY_VERIFY_WITH_TIMEOUT(lp(QStringLiteral("lpstat"), {QStringLiteral("-p"), kQueue}).contains(QStringLiteral("idle")),
                                 10000);
        // Every CUPS client of this process (Qt's printer support included) talks to our cupsd.
        qputenv("CUPS_SERVER", m_socket.toUtf8());
    }

    void cleanupTestCase()
    {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(10000))
                m_cupsd.kill();
        }
        platform::setCurrentPrinter(nullptr);
    }

    void salarySlipThroughTheQueueGivesJisB5Pages()
    {
        m_scene = std::make_unique<TestDatabase>();
        m_scene->addCurrentCompany(kCid, QStringLiteral("テスト商事"));
        common::shared().CallerForm = QStringLiteral("InOutMenu");
        QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("JGINAME"), QStringLiteral("山田 太郎")}, {QStringLiteral("JGIKBN"), QStringLiteral("1")},
                        {QStringLiteral("KIHONKYU"), QStringLiteral("250000")}}));

        // The printer window lists the queue and makes it current.
        ScriptedMessages m;
        QPointer<common::SetUsePrinter> choice = new common::SetUsePrinter;
        choice->show();
        auto* list = control<QComboBox>(choice, "cmbPrinterList");
        const int index = list->findText(kQueue);
        QVERIFY2(index >= 0, "the queue is not listed");
        list->setCurrentIndex(index);
        m.expect(QStringLiteral("通常使うプリンターを[ %1 ]に変更しました。").arg(kQueue));
        control<QPushButton>(choice, "cmdSetPrinter")->click();
        QVERIFY(m.allShown());
        QCOMPARE(platform::currentPrinter().deviceName(), kQueue);
        // Qt lists the queue with the JIS papers the slips and ledgers use.
        const platform::PaperQuery papers = platform::currentPrinter().supportedPaperCodes();
        QVERIFY(papers.ok);
        QVERIFY(papers.codes.contains(platform::paper::B5));
        QVERIFY(papers.codes.contains(platform::paper::B4));

        const QString out = cupsPdfOutFolder();
        const QStringList before = QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        QPointer<salary::inpKyuyo> form = new salary::inpKyuyo;
        form->show();
        QCoreApplication::processEvents();
        control<QComboBox>(form, "cmbJyugyoin")->setFocus();
        control<QPushButton>(form, "cmdPrint")->click();
        QVERIFY(m.shown().size() == 1); // no printer message, no error report

        QString file;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QString& f : QDir(out).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time))
                    if (!before.contains(f)) {
                        file = QDir(out).filePath(f);
                        return true;
                    }
                return false;
            }(),
            60000);
        QTRY_VERIFY_WITH_TIMEOUT(lp(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("not-completed"),
                                                               QStringLiteral("-o"), kQueue})
                                     .trimmed()
                                     .isEmpty(),
                                 30000);
        QTRY_VERIFY_WITH_TIMEOUT(popplerOutput(QStringLiteral("pdfinfo"), {file}).contains(QStringLiteral("Pages:")), 10000);
        const QString info = popplerOutput(QStringLiteral("pdfinfo"), {file});
        QFile::remove(file);
        delete form;
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))), qPrintable(info));
        // JIS B5, 182 x 257 mm (516 x 729 points), in either turn, within the millimetre the
        // PostScript step of the queue may round it by (ISO B5 would be 499 x 709).
        const QRegularExpressionMatch size =
            QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        const double a = size.captured(1).toDouble();
        const double b = size.captured(2).toDouble();
        QVERIFY2(qAbs(std::min(a, b) - 516) <= 3 && qAbs(std::max(a, b) - 729) <= 3, qPrintable(info));
        m_scene.reset();
    }
};

ARDO_QTEST_MAIN(SlipCupsTest)
#include "SlipCupsTest.moc"
