#include "KojinScene.h"
#include "support/QTestMain.h"
#include "support/TestDatabase.h"
#include "support/WindowScene.h"

#include "common/EmployeePicker.h"
#include "common/Log.h"
#include "ledger_individual/LedgerIndividualWindows.h"
#include "ledger_individual/prtKojinDaityo.h"
#include "ledger_monthly/WaitingFrame.h"
#include "platform/ListGrid.h"
#include "platform/RecordingPrinter.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"

#include <QPointer>
#include <QPushButton>

using namespace kojin_db;
using ledger_individual::prtKojinDaityo;
using platform::RecordingPrinter;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

class prtKojinDaityoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<platform::RecordingPrinterScope> m_scope;
    QPointer<prtKojinDaityo> m_form;

    RecordingPrinter& printer() { return m_scope->printer(); }
    platform::TextField* year() { return m_form->findChild<platform::TextField*>(QStringLiteral("txtYear")); }
    common::EmployeePicker* picker() { return m_form->picker(); }

    // The user types into a field and, when asked, leaves it for the print button.
    void type(platform::TextField* f, const QString& text, bool leave = true)
    {
        testing_support::typeOver(f, text);
        if (leave) {
            m_form->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->setFocus();
            QCoreApplication::processEvents();
        }
    }

    // The year 2020 and every candidate up to the end code chosen.
    void chooseUpTo(const QString& endCode)
    {
        type(year(), QStringLiteral("2020"));
        type(picker()->txtEndNo(), endCode);
    }

    bool busyLeftOver() const
    {
        return QApplication::overrideCursor() != nullptr
            || m_form->findChild<ledger_monthly::WaitingFrame*>()->isVisible();
    }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        m_scope = std::make_unique<platform::RecordingPrinterScope>();
        common::shared().CurrentCid = kCid;
        common::shared().CompanyName = QStringLiteral("山田商店");
        ledger_individual::registerWindows();
        QVERIFY(addEmployee(QStringLiteral("00001"), QStringLiteral("山田 太郎"), QStringLiteral("20150401"), QStringLiteral("1")));
        QVERIFY(addEmployee(QStringLiteral("00002"), QStringLiteral("鈴木 花子"), QStringLiteral("20180910"), QStringLiteral("3"),
                            QStringLiteral("女")));
        QVERIFY(addEmployee(QStringLiteral("00003"), QStringLiteral("佐藤 次郎"), QString(), QStringLiteral("1")));
        // Salary and bonus in 2020 for the first two; the third only in December 2019 and
        // January 2021, just outside the year.
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202001"), QStringLiteral("1"), QStringLiteral("300000")));
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202007"), QStringLiteral("2"), QStringLiteral("500000")));
        QVERIFY(addStatement(QStringLiteral("00002"), QStringLiteral("202012"), QStringLiteral("1"), QStringLiteral("180000")));
        QVERIFY(addStatement(QStringLiteral("00003"), QStringLiteral("201912"), QStringLiteral("1"), QStringLiteral("250000")));
        QVERIFY(addStatement(QStringLiteral("00003"), QStringLiteral("202101"), QStringLiteral("1"), QStringLiteral("250000")));
        m_form = qobject_cast<prtKojinDaityo*>(platform::window(QStringLiteral("prtKojinDaityo")));
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
    }

    void cleanup()
    {
        platform::destroyAllWindows();
        m_scope.reset();
        m_db.reset();
    }

    void candidatesAreTheEmployeesWithStatementsInTheYear()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("個人別賃金台帳印刷 - 山田商店"));
        QCOMPARE(year()->text(), QDate::currentDate().toString(QStringLiteral("yyyy")));
        type(year(), QStringLiteral("2020"));
        QCOMPARE(picker()->leftCount(), qint16(2));
        QCOMPARE(picker()->gdLeft()->text(1, 0), QStringLiteral("00001"));
        QCOMPARE(picker()->gdLeft()->text(2, 0), QStringLiteral("00002"));
        // An empty start code takes every candidate up to the end code, typed in lower case or not.
        type(picker()->txtEndNo(), QStringLiteral("00001"));
        QCOMPARE(picker()->rightCount(), qint16(1));
        // Leaving the year again, unchanged, reads the candidates afresh and empties the choice.
        type(year(), QStringLiteral("2020"));
        QCOMPARE(picker()->rightCount(), qint16(0));
        QCOMPARE(picker()->leftCount(), qint16(2));
    }

    void refusesAnEmptyYearOrNobodyChosen()
    {
        ScriptedMessages boxes;
        boxes.expect(QStringLiteral("印刷可能なデータを決めた後、印刷ボタンを押して下さい。"))
            .expect(QStringLiteral("表示可能なデータを決めた後、表示ボタンを押して下さい。"))
            .expect(QStringLiteral("印刷可能なデータを決めた後、印刷ボタンを押して下さい。"));
        type(year(), QStringLiteral("2020"));
        m_form->handleFunctionKey(5);
        m_form->handleFunctionKey(2);
        chooseUpTo(QStringLiteral("00002"));
        type(year(), QString());
        m_form->cmdPrint_Click();
        QVERIFY(boxes.allShown());
        QVERIFY(printer().ops().isEmpty());
        QVERIFY(m_form->isVisible());
    }

    // F5 pressed inside the year field after typing "20": the year is normalised as leaving the
    // field would ("0020"), the candidates of that year are read and the choice emptied, and the
    // key goes on to say that nothing is chosen, instead of printing the earlier choice for the
    // years "2001" to "2012".
    void yearIsNormalisedBeforeAPrintFromInsideTheField()
    {
        chooseUpTo(QStringLiteral("00002"));
        QCOMPARE(picker()->rightCount(), qint16(2));
        type(year(), QStringLiteral("20"), false);
        {
            ScriptedMessages boxes;
            boxes.expect(QStringLiteral("印刷可能なデータを決めた後、印刷ボタンを押して下さい。"));
            QTest::keyClick(year(), Qt::Key_F5);
            QVERIFY(boxes.allShown());
        }
        QCOMPARE(year()->text(), QStringLiteral("0020"));
        QCOMPARE(picker()->rightCount(), qint16(0));
        QCOMPARE(picker()->leftCount(), qint16(0));
        QVERIFY(printer().ops().isEmpty());
        // The year typed again in full, unchanged when F5 comes: the key prints.
        chooseUpTo(QStringLiteral("00001"));
        year()->setFocus();
        QTest::keyClick(year(), Qt::Key_F5);
        QCOMPARE(printer().finishedDocuments(), 1);
    }

    // F2 with another year typed: the choice is gone and the display says nothing is chosen. A
    // range moved by leaving the end code for 表示 is not shown before the user has seen it.
    void displayKeyAndClickAfterALeaveStep()
    {
        chooseUpTo(QStringLiteral("00002"));
        type(year(), QStringLiteral("2021"), false);
        {
            ScriptedMessages boxes;
            boxes.expect(QStringLiteral("表示可能なデータを決めた後、表示ボタンを押して下さい。"));
            QTest::keyClick(year(), Qt::Key_F2);
            QVERIFY(boxes.allShown());
        }
        type(year(), QStringLiteral("2020"));
        auto* display = m_form->findChild<QPushButton*>(QStringLiteral("cmdDisplay"));
        type(picker()->txtEndNo(), QStringLiteral("00001"), false);
        QTest::mouseClick(display, Qt::LeftButton);
        QCOMPARE(picker()->rightCount(), qint16(1));
        QVERIFY(m_form->isVisible());
        QVERIFY(!platform::existingWindow(QStringLiteral("dspKojinDaityo")));
    }

    // Two employees: one job, a page each, numbered through; B4 where the printer offers it.
    void printsAPagePerEmployeeInOneJob()
    {
        // Another company's statement of the same code and year stays out.
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202002"), QStringLiteral("1"), QStringLiteral("777777"),
                             {}, QStringLiteral("52")));
        chooseUpTo(QStringLiteral("00002"));
        m_form->cmdPrint_Click();
        QCOMPARE(printer().finishedDocuments(), 1);
        QCOMPARE(printer().pages().size(), 2);
        QCOMPARE(printer().pages().first().paperCode, int(platform::paper::B4));
        QCOMPARE(printer().pages().first().orientation, int(platform::orientation::Landscape));
        QCOMPARE(m_form->OriginX(), qint16(400));
        QCOMPARE(m_form->PageNo(), qint16(2));
        QCOMPARE(printer().textsEqual(QStringLiteral("山田 太郎")).first().page, 1);
        QCOMPARE(printer().textsEqual(QStringLiteral("鈴木 花子")).first().page, 2);
        QCOMPARE(printer().textsEqual(QStringLiteral("P.2")).size(), 1);
        // December's salary of the second employee in the twelfth month row.
        double basicPayY = 0;
        for (const auto& op : printer().texts())
            if (op.page == 2 && op.text.trimmed() == QStringLiteral("180,000"))
                basicPayY = basicPayY == 0 ? op.y1 : basicPayY;
        QCOMPARE(basicPayY, 1700.0 + 1770 + 11 * 500 - 120);
        for (const auto& op : printer().texts())
            QVERIFY(!op.text.contains(QStringLiteral("777,777")));
        QVERIFY(!busyLeftOver());
    }

    // A company name with a yen sign as the code page stores it (U+005C): the title shows ¥ for
    // the desktop's face, and the print job keeps the name as stored.
    void printJobKeepsTheStoredCompanyName()
    {
        platform::destroyAllWindows();
        common::shared().CompanyName = QStringLiteral("山田\\商店");
        m_form = qobject_cast<prtKojinDaityo*>(platform::window(QStringLiteral("prtKojinDaityo")));
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("個人別賃金台帳印刷 - 山田¥商店"));
        chooseUpTo(QStringLiteral("00001"));
        m_form->cmdPrint_Click();
        QCOMPARE(printer().documentNames(), QStringList{QStringLiteral("個人別賃金台帳印刷 - 山田\\商店")});
    }

    void printerWithoutB4PrintsOnA4()
    {
        printer().setSupportedPaperCodes({platform::paper::A4, platform::paper::B5});
        chooseUpTo(QStringLiteral("00001"));
        m_form->cmdPrint_Click();
        QCOMPARE(printer().pages().first().paperCode, int(platform::paper::A4));
        QCOMPARE(m_form->OriginX(), qint16(540));
        QCOMPARE(printer().textsEqual(QStringLiteral("07月")).first().y1, 1500.0 + 6826);
    }

    // The paper enquiry fails: its own message, nothing printed, the window usable again.
    void failedPaperEnquiryPrintsNothing()
    {
        printer().setPaperQueryFailure(QStringLiteral("用紙サイズを取得できません"));
        chooseUpTo(QStringLiteral("00001"));
        {
            ScriptedMessages boxes;
            boxes.expect(QStringLiteral("用紙サイズを取得できません"));
            m_form->cmdPrint_Click();
            QVERIFY(boxes.allShown());
        }
        QVERIFY(printer().ops().isEmpty());
        QVERIFY(!busyLeftOver());
    }

    // A name and an address of 100,000 characters in the database, which fit their cells at no
    // size, print at the smallest size cut to their cells with "…", from the cells' places and on
    // their lines' baselines, each measured only as far as its cell could hold (never whole).
    void hugeStoredTextsPrintCutAtTheirPlaces()
    {
        QString huge;
        while (huge.size() < 100000)
            huge += QStringLiteral("長谷川左衛門次郎兵衛");
        const QString address = QStringLiteral("東京都") + huge;
        QVERIFY(common::db().execute(QStringLiteral("UPDATE JYUGYOIN SET JGINAME = ?, ADD1 = ? WHERE JGICODE = ?"),
                                     {huge, address, QStringLiteral("00001")}));
        printer().setSupportedPaperCodes({platform::paper::A4});
        chooseUpTo(QStringLiteral("00002"));
        printer().clear();
        m_form->cmdPrint_Click();
        QCOMPARE(printer().finishedDocuments(), 1);
        QCOMPARE(printer().pages().size(), 2);
        const struct {
            const char* name;
            QString text;
            double x, y;
            int points;
        } cells[] = {{"name", huge, 12400, 208, 8}, {"address", address, 6680, 112, 6}};
        for (const auto& c : cells) {
            QVERIFY2(printer().textsEqual(c.text).isEmpty(), c.name);
            QList<RecordingPrinter::Op> printed;
            for (const RecordingPrinter::Op& op : printer().texts()) {
                if (op.text.endsWith(QStringLiteral("…")) && c.text.startsWith(op.text.chopped(1)))
                    printed += op;
            }
            QVERIFY2(printed.size() == 1, c.name);
            const RecordingPrinter::Op& op = printed.first();
            QCOMPARE(op.page, 1);
            QCOMPARE(op.fontSize, 1);
            QVERIFY2(op.text.size() > 10, c.name);
            QCOMPARE(op.x1, m_form->OriginX() + c.x);
            RecordingPrinter ruler;
            ruler.setFont(op.fontName, c.points);
            const double baseline = m_form->OriginY() + c.y + ruler.textAscent();
            ruler.setFont(op.fontName, 1);
            QVERIFY2(qAbs(op.y1 + ruler.textAscent() - baseline) <= 1, c.name);
        }
        QVERIFY2(printer().measuredCharacters() < 5000, qPrintable(QString::number(printer().measuredCharacters())));
        // The second employee's page is as ever.
        const auto second = printer().textsEqual(QStringLiteral("鈴木 花子"));
        QCOMPARE(second.size(), 1);
        QCOMPARE(second.first().page, 2);
        QCOMPARE(second.first().fontSize, 8);
        QCOMPARE(second.first().x1, m_form->OriginX() + 12400.0);
    }

    void displayHidesThePrintScreenUntilItCloses()
    {
        chooseUpTo(QStringLiteral("00002"));
        m_form->handleFunctionKey(2);
        QWidget* display = platform::existingWindow(QStringLiteral("dspKojinDaityo"));
        QVERIFY(display);
        QVERIFY(display->isVisible());
        QVERIFY(!m_form->isVisible());
        QCOMPARE(common::shared().SelectedCount, 2);
        display->close();
        QCoreApplication::processEvents();
        QVERIFY(m_form->isVisible());
        QCOMPARE(picker()->rightCount(), qint16(2));
    }

    void escapeOnThePrintButtonMovesBack()
    {
        auto* print = m_form->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
        print->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(print, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), m_form->findChild<QPushButton*>(QStringLiteral("cmdDisplay")));
    }
};

ARDO_QTEST_MAIN(prtKojinDaityoTest)
#include "prtKojinDaityoTest.moc"
