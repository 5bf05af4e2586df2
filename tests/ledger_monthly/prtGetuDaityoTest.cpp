/*
 * Drives the monthly wage ledger print window the way a user would and checks its fields, its
 * messages and what reaches the paper. Before each test init() builds a fresh database, then a
 * recording printer, then the window. A printing test stores its statements, types a period
 * through setPeriod(), starts the print by the click handler or F5, and reads pages and texts back
 * from the recorder. Message boxes are scripted before the action that raises them. Two employees
 * exist in each test, but no statements until the test adds them.
 */
#include "LedgerDbScene.h"
#include "LedgerScene.h"
#include "support/QTestMain.h"
#include "support/TestDatabase.h"
#include "support/WindowScene.h"

#include "common/Log.h"
#include "ledger_monthly/WaitingFrame.h"
#include "ledger_monthly/prtGetuDaityo.h"
#include "platform/RecordingPrinter.h"
#include "platform/TextField.h"

#include <QDate>
#include <QPointer>
#include <QPushButton>

using namespace ledger_db;
using ledger_monthly::prtGetuDaityo;
using platform::RecordingPrinter;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

// Qt Test runs the private slots below as tests, with init() before and cleanup() after each one,
// so no test depends on the rows or pages of another.
class prtGetuDaityoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<platform::RecordingPrinterScope> m_scope;
    QPointer<prtGetuDaityo> m_form;

    // Valid only between init() and cleanup(), since the scope that owns the recorder lives just
    // that long.
    RecordingPrinter& printer() { return m_scope->printer(); }

    // Looks a field up by its object name. A misspelt name ends the run with that name in the
    // output instead of a null pointer being used further on.
    platform::TextField* field(const char* name)
    {
        auto* f = m_form->findChild<platform::TextField*>(QString::fromLatin1(name));
        if (!f)
            qFatal("no field %s", name);
        return f;
    }

    // The user types into a field; leaving it (Tab to the print button) when asked.
    void type(const char* name, const QString& text, bool leave = true)
    {
        platform::TextField* f = field(name);
        testing_support::typeOver(f, text);
        if (leave) {
            // Moving the focus to the button is what makes the field lose it, and losing it
            // triggers the normalising. With leave false the raw text stays in the field, which
            // the F5 test relies on.
            m_form->findChild<QPushButton*>(QStringLiteral("cmdPrint"))->setFocus();
            QCoreApplication::processEvents();
        }
    }

    // Each type() call leaves its field, so the four values are already normalised when this
    // returns. An empty end year or month stays empty here; the print command fills it from the
    // start.
    void setPeriod(const QString& y1, const QString& m1, const QString& y2, const QString& m2)
    {
        type("txtYear1", y1);
        type("txtMonth1", m1);
        type("txtYear2", y2);
        type("txtMonth2", m2);
    }

    // True if a wait cursor is still on the application's override stack or the waiting frame is
    // still showing. Tests call it after a print, successful or not, to see that both were taken
    // back.
    bool busyLeftOver() const
    {
        return QApplication::overrideCursor() != nullptr
            || m_form->findChild<ledger_monthly::WaitingFrame*>()->isVisible();
    }

    // Matches on part of a line, so the place can be checked without knowing what else the log
    // writes around it.
    bool logged(const QString& place) const
    {
        for (const QString& line : common::logState().LogLines)
            if (line.contains(place))
                return true;
        return false;
    }

private Q_SLOTS:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        m_scope = std::make_unique<platform::RecordingPrinterScope>();
        // The company must be set before the window is built, because the window title takes the
        // name from here.
        common::shared().CurrentCid = kCid;
        common::shared().CompanyName = QStringLiteral("山田商店");
        QVERIFY(addEmployee(QStringLiteral("00001"), QStringLiteral("山田 太郎")));
        QVERIFY(addEmployee(QStringLiteral("00002"), QStringLiteral("鈴木 花子")));
        m_form = new prtGetuDaityo;
        m_form->show();
        // Focus moves take effect only in an active window, and the fields depend on focus to
        // normalise their text.
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
    }

    void cleanup()
    {
        // The window goes before the printer and the database it works with. Deleting it also
        // clears the QPointer, so a form replaced inside a test is covered as well.
        delete m_form;
        m_scope.reset();
        m_db.reset();
    }

    // The start fields hold today's year and a two-digit month, such as "04" in April. The end
    // fields stay empty, which the print command reads as the same month as the start.
    void opensOnTheCurrentMonthWithTheEndEmpty()
    {
        const QDate today = QDate::currentDate();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("月別賃金台帳印刷 - 山田商店"));
        QCOMPARE(field("txtYear1")->text(), today.toString(QStringLiteral("yyyy")));
        QCOMPARE(field("txtMonth1")->text(), today.toString(QStringLiteral("MM")));
        QCOMPARE(field("txtYear2")->text(), QString());
        QCOMPARE(field("txtMonth2")->text(), QString());
    }

    void fieldsAreNormalisedWhenLeft()
    {
        // Years are padded to four digits, and months are padded to two and forced into 1 to 12,
        // so 0 becomes "01" and 13 becomes "12". An empty field stays empty and is not turned into
        // a number.
        const struct {
            const char* field;
            const char* typed;
            const char* shown;
        } cases[] = {{"txtYear1", "20", "0020"}, {"txtMonth1", "0", "01"}, {"txtMonth1", "13", "12"},
                     {"txtMonth2", "4", "04"},   {"txtMonth2", "", ""},     {"txtYear2", "2021", "2021"}};
        for (const auto& c : cases) {
            type(c.field, QString::fromLatin1(c.typed));
            QCOMPARE(field(c.field)->text(), QString::fromLatin1(c.shown));
        }
    }

    void periodChecksRefuseWithTheirMessages()
    {
        ScriptedMessages boxes;
        // The boxes are expected in this order, one for each of the three print attempts below.
        boxes.expect(QStringLiteral("開始年を入力した後、印刷ボタンを押して下さい。"))
            .expect(QStringLiteral("開始月を入力した後、印刷ボタンを押して下さい。"))
            .expect(QStringLiteral("開始・終了期間が間違いました。再入力して下さい。"));
        setPeriod(QString(), QStringLiteral("04"), QString(), QString());
        m_form->cmdPrint_Click();
        // After a refusal the focus must be on the field that is missing its value, so the user
        // can type at once.
        QCOMPARE(QApplication::focusWidget(), field("txtYear1"));
        setPeriod(QStringLiteral("2020"), QString(), QString(), QString());
        m_form->cmdPrint_Click();
        QCOMPARE(QApplication::focusWidget(), field("txtMonth1"));
        // The empty end year is taken from the start, giving 202006 to 202005. The end lies before
        // the start, so the period is refused.
        setPeriod(QStringLiteral("2020"), QStringLiteral("06"), QString(), QStringLiteral("05"));
        m_form->cmdPrint_Click();
        QVERIFY(boxes.allShown());
        // the end year taken from the start stays
        QCOMPARE(field("txtYear2")->text(), QStringLiteral("2020"));
        QCOMPARE(printer().finishedDocuments(), 0);
    }

    // F5 while the month field still holds "4": the key acts on "04", the normalised value.
    void functionKeyActsOnTheNormalisedPeriod()
    {
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202004"), QStringLiteral("1"), QStringLiteral("300000")));
        setPeriod(QStringLiteral("2020"), QStringLiteral("04"), QString(), QString());
        // The field is not left here, so it still holds "4" when the key arrives, and the key
        // handler itself has to normalise it before printing.
        type("txtMonth1", QStringLiteral("4"), false);
        QTest::keyClick(field("txtMonth1"), Qt::Key_F5);
        QCOMPARE(field("txtMonth1")->text(), QStringLiteral("04"));
        // The end month was empty and has been filled from the normalised start, so the period
        // printed is 202004 to 202004.
        QCOMPARE(field("txtMonth2")->text(), QStringLiteral("04"));
        QCOMPARE(printer().finishedDocuments(), 1);
        QCOMPARE(printer().textsEqual(QStringLiteral("山田 太郎")).size(), 1);
        // With Ctrl held the key does nothing.
        QTest::keyClick(field("txtMonth1"), Qt::Key_F5, Qt::ControlModifier);
        QCOMPARE(printer().finishedDocuments(), 1);
    }

    // The months 202006 to 202012 with a bonus in 202007: seven salary groups, then a second
    // 202007 group for the bonus, pages numbered through, one document; B4 where offered.
    void printRunsSalaryMonthsThenTheBonusGroupOnB4()
    {
        // Two employees at 300,000 and 200,000 give 500,000 for each of the seven salary months.
        for (int m = 6; m <= 12; ++m) {
            QVERIFY(addStatement(QStringLiteral("00001"), month(2020, m), QStringLiteral("1"), QStringLiteral("300000")));
            QVERIFY(addStatement(QStringLiteral("00002"), month(2020, m), QStringLiteral("1"), QStringLiteral("200000")));
        }
        QVERIFY(addStatement(QStringLiteral("00002"), QStringLiteral("202007"), QStringLiteral("2"), QStringLiteral("400000")));
        // This statement lies one month past the end of the period. If the range check let it in,
        // there would be a ninth page and a larger running total.
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202101"), QStringLiteral("1"), QStringLiteral("999999")));
        setPeriod(QStringLiteral("2020"), QStringLiteral("06"), QStringLiteral("2020"), QStringLiteral("12"));
        m_form->cmdPrint_Click();
        QCOMPARE(printer().finishedDocuments(), 1);
        QCOMPARE(printer().pages().size(), 8);
        QCOMPARE(printer().pages().first().paperCode, int(platform::paper::B4));
        QCOMPARE(printer().pages().first().orientation, int(platform::orientation::Landscape));
        // The left origin depends on the paper: 1500 on B4 here, 1400 on A4 in the tests below.
        QCOMPARE(m_form->OriginX(), qint16(1500));
        QCOMPARE(m_form->PageNo(), qint16(8));
        // The month line of each salary month (y 500 + 12200) and of the bonus group.
        QCOMPARE(ledger_test::textsAtY(printer(), 2, 500 + 12200).first(), QStringLiteral("500,000"));
        // Page 2 is the salary of 202007 and page 8 its bonus. The bonus of 400,000 must not be
        // mixed into the 500,000 of page 2.
        QCOMPARE(ledger_test::textsAtY(printer(), 8, 500 + 12200).first(), QStringLiteral("400,000"));
        QCOMPARE(ledger_test::textsAtY(printer(), 8, 500 + 300).at(2), QStringLiteral("07"));
        // The line below the month line runs on across the groups: 7 × 500,000 + 400,000 =
        // 3,900,000.
        QCOMPARE(ledger_test::textsAtY(printer(), 8, 500 + 12600).first(), QStringLiteral("3,900,000"));
        QVERIFY(!busyLeftOver());
    }

    // A company name with a yen sign as the code page stores it (U+005C): the title shows ¥ for
    // the desktop's face, and the print job keeps the name as stored.
    void printJobKeepsTheStoredCompanyName()
    {
        // The window from init() already took the old name, so it has to be replaced by one built
        // after the name changes.
        delete m_form;
        common::shared().CompanyName = QStringLiteral("山田\\商店");
        m_form = new prtGetuDaityo;
        m_form->show();
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("月別賃金台帳印刷 - 山田¥商店"));
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202006"), QStringLiteral("1"), QStringLiteral("300000")));
        setPeriod(QStringLiteral("2020"), QStringLiteral("06"), QString(), QString());
        m_form->cmdPrint_Click();
        // Comparing the whole list also shows that exactly one document was started.
        QCOMPARE(printer().documentNames(), QStringList{QStringLiteral("月別賃金台帳印刷 - 山田\\商店")});
    }

    void printerWithoutB4PrintsOnA4()
    {
        printer().setSupportedPaperCodes({platform::paper::A4, platform::paper::B5});
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202006"), QStringLiteral("1"), QStringLiteral("300000")));
        setPeriod(QStringLiteral("2020"), QStringLiteral("06"), QString(), QString());
        m_form->cmdPrint_Click();
        QCOMPARE(printer().pages().size(), 1);
        QCOMPARE(printer().pages().first().paperCode, int(platform::paper::A4));
        QCOMPARE(m_form->OriginX(), qint16(1400));
        // The first employee row starts 1576 below the top origin of 500. The next row follows 560
        // further down, as the long-name test shows.
        QCOMPARE(printer().textsEqual(QStringLiteral("山田 太郎")).first().y1, 500.0 + 1576);
    }

    void emptyRangeOrFailedPaperEnquiryPrintsNothing()
    {
        // The statement is stored under "52" rather than the current company, so the month is in
        // range and yet there is nothing to print.
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202006"), QStringLiteral("1"), QStringLiteral("300000"),
                             {}, QStringLiteral("52")));
        setPeriod(QStringLiteral("2020"), QStringLiteral("06"), QString(), QString());
        {
            ScriptedMessages boxes;
            boxes.expect(QStringLiteral("印刷可能なデータを決めた後、印刷ボタンを押して下さい。"));
            m_form->cmdPrint_Click();
            QVERIFY(boxes.allShown());
        }
        printer().setPaperQueryFailure(QStringLiteral("用紙サイズを取得できません"));
        {
            ScriptedMessages boxes;
            // The range is still empty, yet the paper message is the one expected, so the paper
            // enquiry has to come before the check for data.
            boxes.expect(QStringLiteral("用紙サイズを取得できません"));
            m_form->cmdPrint_Click();
            QVERIFY(boxes.allShown());
            QCOMPARE(boxes.shown().first().icon, platform::MsgIcon::Critical);
        }
        QVERIFY(printer().ops().isEmpty());
        QVERIFY(!busyLeftOver());
    }

    // A failure before the body (here the query) is reported under the print command, and the
    // window is left as it was: no hourglass, no waiting frame, no document.
    void failureBeforeTheBodyRestoresTheWindow()
    {
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202006"), QStringLiteral("1"), QStringLiteral("300000")));
        // Puts text into a numeric column after the row exists, so that reading the statements
        // fails before any page is begun.
        QVERIFY(common::db().execute(QStringLiteral("UPDATE MEISAI SET TAX = 'x'")));
        setPeriod(QStringLiteral("2020"), QStringLiteral("06"), QString(), QString());
        ScriptedMessages boxes;
        boxes.expect(kErrorReport);
        m_form->cmdPrint_Click();
        QVERIFY(boxes.allShown());
        QVERIFY(logged(QStringLiteral("PrtGetuDaityo.cmdPrint_Click")));
        QVERIFY(printer().ops().isEmpty());
        QVERIFY(!printer().documentOpen());
        QVERIFY(!busyLeftOver());
    }

    // A name of 100,000 characters in the database, which fits its cell at no size, prints at the
    // smallest size cut to the cell with "…", from the cell's place and on the row's baseline,
    // measured only as far as the cell could hold (never whole).
    void hugeStoredNamePrintsCutAtItsPlace()
    {
        // The piece has ten characters, so 10,000 rounds give exactly 100,000.
        QString huge;
        while (huge.size() < 100000)
            huge += QStringLiteral("長谷川左衛門次郎兵衛");
        QVERIFY(common::db().execute(QStringLiteral("UPDATE JYUGYOIN SET JGINAME = ? WHERE JGICODE = ?"),
                                     {huge, QStringLiteral("00001")}));
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202006"), QStringLiteral("1"), QStringLiteral("300000")));
        QVERIFY(addStatement(QStringLiteral("00002"), QStringLiteral("202006"), QStringLiteral("1"), QStringLiteral("200000")));
        // With A4 as the only paper the left origin is 1400, from which the expected x of 1400 -
        // 800 = 600 follows.
        printer().setSupportedPaperCodes({platform::paper::A4});
        setPeriod(QStringLiteral("2020"), QStringLiteral("06"), QString(), QString());
        m_form->cmdPrint_Click();
        QCOMPARE(printer().finishedDocuments(), 1);
        QVERIFY(printer().textsEqual(huge).isEmpty());
        QList<RecordingPrinter::Op> printed;
        for (const RecordingPrinter::Op& op : printer().texts()) {
            // A cut name is recognised by its ellipsis and by the rest being the beginning of the
            // stored name, so it does not matter how many characters were kept.
            if (op.text.endsWith(QStringLiteral("…")) && huge.startsWith(op.text.chopped(1)))
                printed += op;
        }
        QCOMPARE(printed.size(), 1);
        const RecordingPrinter::Op& name = printed.first();
        QCOMPARE(name.fontSize, 1);
        QVERIFY(name.text.size() > 10);
        QCOMPARE(name.x1, 1400.0 - 800);
        // A separate recorder measures the font, so these enquiries do not add to the count of
        // measured characters checked below.
        RecordingPrinter ruler;
        ruler.setFont(name.fontName, 8);
        const double baseline = 500 + 1576 + ruler.textAscent();
        ruler.setFont(name.fontName, 1);
        // The y value is the top of the text. A smaller font has a smaller ascent, so the name
        // must start lower to share the size 8 baseline; one unit is allowed for rounding.
        QVERIFY(qAbs(name.y1 + ruler.textAscent() - baseline) <= 1);
        QVERIFY2(printer().measuredCharacters() < 5000, qPrintable(QString::number(printer().measuredCharacters())));
        // The next employee's row is as ever.
        QCOMPARE(printer().textsEqual(QStringLiteral("鈴木 花子")).first().y1, 500.0 + 1576 + 560);
        QCOMPARE(printer().textsEqual(QStringLiteral("鈴木 花子")).first().fontSize, 8);
    }

    // A failure inside the body is reported under the body; the pages printed so far still form
    // the document.
    void failureInTheBodyEndsTheDocumentWithThePagesSoFar()
    {
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202006"), QStringLiteral("1"), QStringLiteral("300000")));
        // 2147483647 is the largest signed 32-bit value, so adding the 1 in YHOSYU overflows it.
        // June prints normally and July is the month that fails.
        QVERIFY(addStatement(QStringLiteral("00001"), QStringLiteral("202007"), QStringLiteral("1"), QStringLiteral("2147483647"),
                             {{QStringLiteral("YHOSYU"), QStringLiteral("1")}}));
        setPeriod(QStringLiteral("2020"), QStringLiteral("06"), QStringLiteral("2020"), QStringLiteral("07"));
        ScriptedMessages boxes;
        boxes.expect(kErrorReport);
        m_form->cmdPrint_Click();
        QVERIFY(boxes.allShown());
        QVERIFY(logged(QStringLiteral("PrtGetuDaityo.print_data")));
        QCOMPARE(printer().finishedDocuments(), 1);
        QCOMPARE(printer().abortedDocuments(), 0);
        // The name appears once, from the June page. The document is finished and not aborted, so
        // that page is kept.
        QCOMPARE(printer().textsEqual(QStringLiteral("山田 太郎")).size(), 1);
        QVERIFY(!busyLeftOver());
    }
};

// The moc include after this line is needed because a Q_OBJECT class declared in a .cpp file gets
// its meta-object code from there; without it the test does not link.
ARDO_QTEST_MAIN(prtGetuDaityoTest)
#include "prtGetuDaityoTest.moc"
