#include "../masters/MastersScene.h"
#include "../masters/WindowTestHelpers.h"
#include "SlipTestHelpers.h"
#include "support/QTestMain.h"
#include "support/TestDatabase.h"

#include "common/Log.h"
#include "common/PrintHelpers.h"
#include "common/SetUsePrinter.h"
#include "platform/Printers.h"
#include "salary/inpKyuyo.h"

#include <QComboBox>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cups/cups.h>
#include <pwd.h>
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

// Where cups-pdf files a job of this user: its "Out" setting, ${HOME} being the home the password
// file gives the user (cups-pdf looks it up there; the test's own HOME may be anything).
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
    const passwd* user = getpwuid(geteuid());
    return out.replace(QStringLiteral("${HOME}"), user ? QFile::decodeName(user->pw_dir) : QDir::homePath());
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

    void makeScene(const QString& companyName)
    {
        m_scene = std::make_unique<TestDatabase>();
        m_scene->addCurrentCompany(kCid, companyName);
        common::shared().CallerForm = QStringLiteral("InOutMenu");
        QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("JGINAME"), QStringLiteral("山田 太郎")}, {QStringLiteral("JGIKBN"), QStringLiteral("1")},
                        {QStringLiteral("KIHONKYU"), QStringLiteral("250000")}}));
    }

    // The printer window lists the queue and makes it current.
    void chooseQueue(ScriptedMessages& m)
    {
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
    }

    // The salary window, active (its caption names the job), the focus on the employee list.
    salary::inpKyuyo* openForm()
    {
        auto* form = new salary::inpKyuyo;
        form->show();
        form->activateWindow();
        QCoreApplication::processEvents();
        control<QComboBox>(form, "cmbJyugyoin")->setFocus();
        return form;
    }

    // The PDF files in cups-pdf's folder and when each was written: a job of a cupsd started
    // afresh may take the name of an earlier run's file (its number starts again at 1).
    QMap<QString, QDateTime> outFiles() const
    {
        QMap<QString, QDateTime> files;
        for (const QFileInfo& f : QDir(cupsPdfOutFolder()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
            files.insert(f.fileName(), f.lastModified());
        return files;
    }

    // The PDF that cups-pdf writes for the job, once the queue has completed it; empty when none
    // came.
    QString waitForNewPdf(const QMap<QString, QDateTime>& before)
    {
        const QString out = cupsPdfOutFolder();
        QString file;
        const QDeadlineTimer deadline(60000);
        while (file.isEmpty() && !deadline.hasExpired()) {
            const QMap<QString, QDateTime> now = outFiles();
            for (auto it = now.cbegin(); it != now.cend(); ++it)
                if (!before.contains(it.key()) || before.value(it.key()) != it.value())
                    file = QDir(out).filePath(it.key());
            if (file.isEmpty())
                QTest::qWait(100);
        }
        if (file.isEmpty())
            return file;
        const QDeadlineTimer done(30000);
        while (!lp(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o"), kQueue})
                    .trimmed()
                    .isEmpty()
               && !done.hasExpired())
            QTest::qWait(100);
        const QDeadlineTimer readable(10000);
        while (!popplerOutput(QStringLiteral("pdfinfo"), {file}).contains(QStringLiteral("Pages:")) && !readable.hasExpired())
            QTest::qWait(100);
        return file;
    }

    // Every job of the queue the server knows, finished ones included, as the server holds them.
    struct ServerJob {
        int id = 0;
        QString name;
    };
    QList<ServerJob> serverJobs() const
    {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs(&jobs, kQueue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
        QList<ServerJob> out;
        for (int i = 0; i < count; ++i)
            out.append({jobs[i].id, QString::fromUtf8(jobs[i].title)});
        cupsFreeJobs(count, jobs);
        return out;
    }
    ServerJob lastJob() const
    {
        const QList<ServerJob> jobs = serverJobs();
        const auto last = std::max_element(jobs.cbegin(), jobs.cend(),
                                           [](const ServerJob& a, const ServerJob& b) { return a.id < b.id; });
        return last == jobs.cend() ? ServerJob{} : *last;
    }
    QString lastJobName() const { return lastJob().name; }

    // The attributes the server keeps for a job, finished ones included, each as IPP writes it
    // (a boolean as "true" or "false").
    QMap<QString, QString> jobAttributes(int id) const
    {
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const QByteArray uri = QByteArrayLiteral("ipp://localhost/jobs/") + QByteArray::number(id);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
        ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        QMap<QString, QString> attributes;
        for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
            if (!ippGetName(a))
                continue;
            char value[1024];
            ippAttributeString(a, value, sizeof value);
            attributes.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
        }
        ippDelete(response);
        return attributes;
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

    void cleanup()
    {
        // A queue a test made refuse jobs takes them again.
        lp(QStringLiteral("/usr/sbin/cupsaccept"), {kQueue});
        m_scene.reset();
    }

    void salarySlipThroughTheQueueGivesJisB5Pages()
    {
        makeScene(QStringLiteral("テスト商事"));
        ScriptedMessages m;
        chooseQueue(m);
        // Qt lists the queue with the JIS papers the slips and ledgers use.
        const platform::PaperQuery papers = platform::currentPrinter().supportedPaperCodes();
        QVERIFY(papers.ok);
        QVERIFY(papers.codes.contains(platform::paper::B5));
        QVERIFY(papers.codes.contains(platform::paper::B4));

        const QMap<QString, QDateTime> before = outFiles();
        QPointer<salary::inpKyuyo> form = openForm();
        control<QPushButton>(form, "cmdPrint")->click();
        QVERIFY(m.shown().size() == 1); // no printer message, no error report
        const QString file = waitForNewPdf(before);
        QVERIFY(!file.isEmpty());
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
        // The job carries the window's caption as its name.
        QCOMPARE(lastJobName(), QStringLiteral("給与明細登録 - テスト商事"));
    }

    // The wage ledgers print landscape, on B4 or A4. Such a job reaches the queue as a landscape
    // one: the server keeps its turn with the job (told as an option without a value, it kept
    // "landscape" false). cups-pdf writes the form turned onto a portrait B4 page, with or without
    // the turn told, whole and at its size: the frame drawn 0.5 in from the landscape page's left
    // edge and 1 in from its other edges comes out 1,031.8 - 108 by 728.5 - 144 points, its long
    // side down the page.
    void landscapeJobReachesTheQueueAsOne()
    {
        makeScene(QStringLiteral("テスト商事"));
        ScriptedMessages m;
        chooseQueue(m);
        const QMap<QString, QDateTime> before = outFiles();
        common::SetupPrinterPage(QStringLiteral("ＭＳ 明朝"), 14, platform::paper::B4, platform::orientation::Landscape,
                                 0, 0);
        platform::PrintSurface& printer = platform::currentPrinter();
        printer.setDocumentName(QStringLiteral("月別賃金台帳 - テスト商事"));
        printer.setDrawWidth(10);
        common::PrintAt(QStringLiteral("月分給料台帳"), 1440, 1640);
        printer.drawBox(720, 1440, printer.pageWidth() - 1440, printer.pageHeight() - 1440);
        printer.endDoc();
        const QString file = waitForNewPdf(before);
        QVERIFY2(!file.isEmpty(), "no job reached the queue");
        const QString info = popplerOutput(QStringLiteral("pdfinfo"), {file});
        QTemporaryDir pages;
        QVERIFY(pages.isValid());
        constexpr int dpi = 72;
        popplerOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), file,
                                                   pages.filePath(QStringLiteral("page"))});
        QFile::remove(file);

        const ServerJob job = lastJob();
        QCOMPARE(job.name, QStringLiteral("月別賃金台帳 - テスト商事"));
        const QMap<QString, QString> attributes = jobAttributes(job.id);
        QVERIFY2(attributes.value(QStringLiteral("landscape")) == QLatin1String("true"),
                 qPrintable(QStringLiteral("landscape: %1").arg(attributes.value(QStringLiteral("landscape")))));

        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))), qPrintable(info));
        const QStringList images = QDir(pages.path()).entryList({QStringLiteral("page*.png")}, QDir::Files);
        QCOMPARE(images.size(), 1);
        const QImage page = QImage(pages.filePath(images.first())).convertToFormat(QImage::Format_Grayscale8);
        // JIS B4 at 72 dpi, 728.5 by 1,031.8 points, in either turn.
        QVERIFY2(qAbs(std::min(page.width(), page.height()) - 729) <= 3 && qAbs(std::max(page.width(), page.height()) - 1032) <= 3,
                 qPrintable(info));
        // The frame: the bounds of the ink, the heading inside it.
        QRect ink;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 128)
                    ink = ink.united(QRect(x, y, 1, 1));
        QVERIFY(!ink.isEmpty());
        const double across = std::min(ink.width(), ink.height()) * 72.0 / dpi;
        const double along = std::max(ink.width(), ink.height()) * 72.0 / dpi;
        QVERIFY2(qAbs(along - (1031.8 - 108)) <= 3 && qAbs(across - (728.5 - 144)) <= 3,
                 qPrintable(QStringLiteral("the frame is %1 by %2 points").arg(along).arg(across)));
        QVERIFY2((page.height() > page.width()) == (ink.height() > ink.width()),
                 "the frame's long side does not run down the page's long side");
    }

    // A company name of 100,000 characters (a database edited outside the program) makes a caption,
    // and so a job name, far longer than a print server takes: the job still reaches the queue and
    // prints, under the caption's beginning cut to 255 bytes in whole characters, with no message.
    void longCompanyNameStillReachesTheQueue()
    {
        QString company;
        while (company.size() < 100000)
            company += QStringLiteral("長谷川左衛門次郎兵衛");
        makeScene(company);
        ScriptedMessages m;
        chooseQueue(m);
        const QMap<QString, QDateTime> before = outFiles();
        QPointer<salary::inpKyuyo> form = openForm();
        const QString caption = form->windowTitle();
        QVERIFY(caption.size() > 100000);
        control<QPushButton>(form, "cmdPrint")->click();
        QCOMPARE(m.shown().size(), 1); // no printer message, no error report
        const QString file = waitForNewPdf(before);
        QVERIFY2(!file.isEmpty(), "no job reached the queue");
        QFile::remove(file);
        delete form;
        const QString name = lastJobName();
        QVERIFY2(caption.startsWith(name), qPrintable(name));
        QVERIFY2(name.toUtf8().size() <= 255 && name.toUtf8().size() > 255 - 3, qPrintable(name));
    }

    // A queue that takes no jobs (stopped by its administrator): the print says so, with the
    // printer message and the error report, and the log names the queue and the server's reason,
    // rather than showing nothing while nothing prints.
    void refusedJobIsReported()
    {
        makeScene(QStringLiteral("テスト商事"));
        ScriptedMessages m;
        chooseQueue(m);
        lp(QStringLiteral("/usr/sbin/cupsreject"), {kQueue});
        QTRY_VERIFY_WITH_TIMEOUT(lp(QStringLiteral("lpstat"), {QStringLiteral("-a"), kQueue}).contains(QStringLiteral("not accepting")),
                                 10000);
        const int jobsBefore = int(serverJobs().size());
        QPointer<salary::inpKyuyo> form = openForm();
        m.expect(QStringLiteral("プリンターを正しく設定した後、印刷ボタンを押して下さい。")).expect(kErrorReport);
        control<QPushButton>(form, "cmdPrint")->click();
        QVERIFY(m.allShown());
        delete form;
        QCOMPARE(int(serverJobs().size()), jobsBefore);
        const QString log = common::logState().LogLines.join(u'\n');
        QVERIFY2(log.contains(QStringLiteral("InpKyuyo.cmdPrint_Click")) && log.contains(QStringLiteral("プリンタ エラーです。"))
                     && log.contains(kQueue),
                 qPrintable(log.right(400)));
    }
};

ARDO_QTEST_MAIN(SlipCupsTest)
#include "SlipCupsTest.moc"
