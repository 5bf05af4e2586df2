// The slip printed from the year-end screen: the figures as the screen shows them, saved or not,
// the same pages as from the stored record, and a failure that drops the document.
#include "support/PrintCellChecks.h"
#include "support/QTestMain.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/WindowScene.h"
#include "year_end/YearEndScene.h"

#include "common/SharedState.h"
#include "platform/RecordingPrinter.h"
#include "platform/SheetGrid.h"
#include "platform/TextField.h"
#include "withholding_slip/GensenData.h"
#include "withholding_slip/SlipPrint.h"
#include "year_end/YearEndRepository.h"
#include "year_end/inpNentyo.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace year_end_test;
using platform::RecordingPrinter;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

const QString kYear = QString::number(QDate::currentDate().year());
const QString kCode = QStringLiteral("00001");

// What a page shows: each text with its place and font.
QStringList pageTexts(const RecordingPrinter& rec)
{
    QStringList out;
    for (const RecordingPrinter::Op& op : rec.texts())
        out.append(QStringLiteral("%1 %2,%3 %4 %5").arg(op.page).arg(op.x1).arg(op.y1).arg(op.fontSize).arg(op.text));
    return out;
}

} // namespace

class SlipFromYearEndTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_scene;
    QPointer<year_end::inpNentyo> m_form;

    void open()
    {
        m_form = testing_support::showActive(new year_end::inpNentyo);
    }
    template <typename T>
    T* control(const QString& name)
    {
        T* w = m_form->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    void printFromScreen()
    {
        control<QPushButton>(QStringLiteral("cmdPrint"))->click();
    }

private Q_SLOTS:
    void init()
    {
        m_scene = std::make_unique<TestDatabase>();
        m_scene->addCurrentCompany(kCid, QStringLiteral("テスト商事"));
        QVERIFY(addEmployee(kCode, QStringLiteral("山田 太郎")));
        for (int m = 1; m <= 12; ++m)
            QVERIFY(addStatement(kCode, kYear + QString::number(m).rightJustified(2, QLatin1Char('0')),
                                 QStringLiteral("1"),
                                 {{QStringLiteral("KIHONKYU"), QStringLiteral("300000")},
                                  {QStringLiteral("HEALTH"), QStringLiteral("15000")},
                                  {QStringLiteral("NENKIN"), QStringLiteral("27000")},
                                  {QStringLiteral("KOYOHOKEN"), QStringLiteral("900")},
                                  {QStringLiteral("TAX"), QStringLiteral("7000")}}));
    }

    void cleanup()
    {
        delete m_form;
        m_scene.reset();
    }

    // Saved, the screen's slip and the stored record's slip are the same pages.
    void sameSlipAsTheStoredRecord()
    {
        open();
        control<platform::TextField>(QStringLiteral("txtTekiyo(0)"))->setText(QStringLiteral("前職なし"));
        control<QPushButton>(QStringLiteral("cmdWrite"))->click();
        QCOMPARE(nentyoRows(kYear, kCode), 1);

        platform::RecordingPrinterScope rec;
        printFromScreen();
        QCOMPARE(rec->pages().size(), 4);
        QCOMPARE(rec->finishedDocuments(), 1);
        const QStringList fromScreen = pageTexts(rec.printer());
        QVERIFY(fromScreen.contains(QStringLiteral("1 1640,5130 6 前職なし")));

        rec->clear();
        const auto fill = [](const QString& code, withholding_slip::GensenData& data) {
            std::optional<year_end::YearEndRecord> stored;
            if (!year_end::YearEndRepository::load({kCid, kYear, code}, stored, QStringLiteral("test")) || !stored)
                return false;
            withholding_slip::set_gensen_data(*stored, data);
            return true;
        };
        withholding_slip::printSlips(withholding_slip::SlipPaper::Plain, kYear, {kCode}, fill, QStringLiteral("test"));
        QCOMPARE(pageTexts(rec.printer()), fromScreen);
    }

    // Not saved: the slip shows the screen; the preprinted form is one page.
    void unsavedFiguresAndThePreprintedForm()
    {
        open();
        control<platform::TextField>(QStringLiteral("txtTekiyo(1)"))->setText(QStringLiteral("  空白付き"));
        control<QRadioButton>(QStringLiteral("opYousi(0)"))->setChecked(true);
        platform::RecordingPrinterScope rec;
        printFromScreen();
        QCOMPARE(nentyoRows(kYear, kCode), 0);
        QCOMPARE(rec->pages().size(), 1);
        // The remark keeps the blanks typed.
        QCOMPARE(rec->textsEqual(QStringLiteral("  空白付き")).size(), 1);
        for (const RecordingPrinter::Op& op : rec->ops())
            QCOMPARE(op.kind, RecordingPrinter::Kind::Text);
    }

    // The spouse's and the dependants' readings and names at the 20 characters the grids take
    // stay in their cells on every copy, clear of the 区分 cell beside them.
    void longPersonNamesKeepToTheirCells()
    {
        open();
        QRadioButton* spouse = control<QRadioButton>(QStringLiteral("opHaigusya(0)"));
        spouse->click();
        auto* spouseGrid = control<platform::SheetGrid>(QStringLiteral("spHaigusya"));
        const QString name = QString(20, QChar(u'濱'));
        const QString kana = QString(20, QChar(u'ヤ'));
        spouseGrid->setText(1, 1, name);
        spouseGrid->setText(2, 1, kana);
        for (const char* grid : {"spFuyo", "spFuyo16"}) {
            auto* g = control<platform::SheetGrid>(QString::fromLatin1(grid));
            for (int r = 1; r <= 4; ++r) {
                g->setText(r, 1, name);
                g->setText(r, 2, kana);
            }
        }
        platform::RecordingPrinterScope rec;
        printFromScreen();
        QCOMPARE(rec->pages().size(), 4);
        // 5 persons on the left and 4 on the right, on each of the four copies.
        QCOMPARE(rec->textsEqual(name).size(), 9 * 4);
        QCOMPARE(rec->textsEqual(kana).size(), 9 * 4);
        testing_support::OverprintOptions options;
        // The form's "円  内" puts its blanks, not its letters, over the rule between two columns.
        options.skip = [](const RecordingPrinter::Op& op) { return op.text == QStringLiteral("円  内"); };
        const QStringList found = testing_support::overprints(rec.printer(), options);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // A failure drops the document, restores the cursor and reports under the screen's place.
    void failureDropsTheDocument()
    {
        open();
        QVERIFY(common::db().execute(QStringLiteral("ALTER TABLE COMPANY RENAME TO COMPANY_GONE")));
        platform::RecordingPrinterScope rec;
        ScriptedMessages messages;
        messages.expect(kErrorReport);
        printFromScreen();
        QVERIFY(messages.allShown());
        QCOMPARE(rec->finishedDocuments(), 0);
        QCOMPARE(rec->pages().size(), 0);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(common::db().execute(QStringLiteral("ALTER TABLE COMPANY_GONE RENAME TO COMPANY")));
    }
};

ARDO_QTEST_MAIN(SlipFromYearEndTest)
#include "SlipFromYearEndTest.moc"
