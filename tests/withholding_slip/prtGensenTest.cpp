// The slip print window: its candidates, the year field's leave step, F5 after a typed year, the
// print run over the chosen employees and an employee whose record went away meanwhile.
#include "support/QTestMain.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"
#include "support/WindowScene.h"
#include "year_end/YearEndScene.h"

#include "common/EmployeePicker.h"
#include "platform/ListGrid.h"
#include "platform/RecordingPrinter.h"
#include "platform/TextField.h"
#include "withholding_slip/prtGensen.h"
#include "year_end/YearEndRepository.h"

#include <QApplication>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace year_end_test;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;
using withholding_slip::prtGensen;

namespace {

const QString kYear = QString::number(QDate::currentDate().year());
const QString kNothingChosen = QStringLiteral("印刷可能なデータを決めた後、印刷ボタンを押して下さい。");

void saveRecord(const QString& code, const QString& year, qint64 pay)
{
    year_end::YearEndRecord r;
    r.figures.salary = {pay, pay / 50};
    QVERIFY(year_end::YearEndRepository::save({kCid, year, code}, r).saved);
}

} // namespace

class prtGensenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_scene;
    QPointer<prtGensen> m_form;

    prtGensen* open()
    {
        m_form = testing_support::showActive(new prtGensen);
        return m_form;
    }
    common::EmployeePicker* picker() { return m_form->picker(); }
    void chooseAll()
    {
        picker()->gdLeft()->setCurrentCell(1, 0);
        picker()->gdLeft()->setSelectionEnd(picker()->leftCount(), 0);
        picker()->cmdTORIGHT()->click();
    }

private Q_SLOTS:
    void init()
    {
        m_scene = std::make_unique<TestDatabase>();
        m_scene->addCurrentCompany(kCid, QStringLiteral("テスト商事"));
        QVERIFY(addEmployee(QStringLiteral("00001"), QStringLiteral("山田 太郎")));
        QVERIFY(addEmployee(QStringLiteral("00002"), QStringLiteral("鈴木 一郎")));
        QVERIFY(addEmployee(QStringLiteral("00003"), QStringLiteral("佐藤 花子")));
        saveRecord(QStringLiteral("00001"), kYear, 3600000);
        saveRecord(QStringLiteral("00002"), kYear, 2400000);
        saveRecord(QStringLiteral("00003"), QStringLiteral("2001"), 1200000);
    }

    void cleanup()
    {
        delete m_form;
        m_scene.reset();
    }

    // The year and the range of codes read as one line: "年　　従業員番号" after the year,
    // "から従業員番号" between the code fields and "まで" after the second.
    void yearAndRangeReadAsOneLine()
    {
        open();
        QList<QWidget*> line{m_form->txtYear()};
        QStringList captions;
        for (const char* name : {"lblRangeBefore", "lblRangeBetween", "lblRangeAfter"}) {
            auto* label = picker()->findChild<QLabel*>(QString::fromLatin1(name));
            QVERIFY(label);
            QVERIFY(label->isVisible());
            captions << label->text();
            line << label;
            if (line.size() == 2)
                line << picker()->txtStartNo();
            else if (line.size() == 4)
                line << picker()->txtEndNo();
        }
        QCOMPARE(captions, QStringList({QStringLiteral("年　　従業員番号"), QStringLiteral("から従業員番号"),
                                        QStringLiteral("まで")}));
        for (qsizetype i = 1; i < line.size(); ++i) {
            const QRect a(line[i - 1]->mapTo(m_form, QPoint(0, 0)), line[i - 1]->size());
            const QRect b(line[i]->mapTo(m_form, QPoint(0, 0)), line[i]->size());
            QVERIFY2(a.right() < b.left(), qPrintable(line[i]->objectName()));
            QVERIFY(a.top() < b.bottom() && b.top() < a.bottom());
        }
        // No "年" of its own beside the year: the caption carries it.
        for (QLabel* label : m_form->findChildren<QLabel*>())
            QVERIFY(label->text() != QStringLiteral("年"));
    }

    // The keyboard goes year, first code, last code, as the line reads: Tab and Enter from the
    // first code reach the last code, and an end code typed there is the one the range takes.
    void tabAndEnterFromTheFirstCodeReachTheLastCode()
    {
        open();
        auto* start = picker()->txtStartNo();
        auto* end = picker()->txtEndNo();
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
            m_form->txtYear()->setFocus();
            QApplication::processEvents();
            QTest::keyClick(QApplication::focusWidget(), key);
            QCOMPARE(QApplication::focusWidget(), start);
            QTest::keyClick(start, key);
            QCOMPARE(QApplication::focusWidget(), end);
        }
        // Then the rest of the window: the paper, the lists and the buttons.
        QTest::keyClick(end, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() == m_form->opYousi(0) || QApplication::focusWidget() == m_form->opYousi(1));

        m_form->txtYear()->setFocus();
        QApplication::processEvents();
        QTest::keyClick(m_form->txtYear(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00001"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00001"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(end->text(), QStringLiteral("00001"));
        QCOMPARE(picker()->rightCount(), qint16(1));
        QCOMPARE(picker()->gdRight()->text(1, 0), QStringLiteral("00001"));
    }

    void opensOnTheYearsCandidates()
    {
        open();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("源泉徴収票印刷 - テスト商事"));
        QCOMPARE(m_form->txtYear()->text(), kYear);
        QVERIFY(m_form->opYousi(1)->isChecked());
        QVERIFY(!m_form->fmMsg()->isVisible());
        QCOMPARE(picker()->leftCount(), qint16(2));
        QCOMPARE(picker()->gdLeft()->text(2, 0), QStringLiteral("00002"));
        QCOMPARE(picker()->rightCount(), qint16(0));
        // Another year lists its own employees.
        m_form->txtYear()->setText(QStringLiteral("2001"));
        Q_EMIT m_form->txtYear()->left();
        QCOMPARE(picker()->leftCount(), qint16(1));
        QCOMPARE(picker()->gdLeft()->text(1, 0), QStringLiteral("00003"));
    }

    void leavingTheSameYearEmptiesTheChosenList()
    {
        open();
        chooseAll();
        QCOMPARE(picker()->rightCount(), qint16(2));
        Q_EMIT m_form->txtYear()->left();
        QCOMPARE(picker()->rightCount(), qint16(0));
        QCOMPARE(picker()->leftCount(), qint16(2));
    }

    // F5 with a new year typed and not yet left: the year's leave step runs first, the chosen
    // list of the old year is gone, and the print refuses instead of printing the old choice.
    void f5AfterATypedYearPrintsNothing()
    {
        open();
        chooseAll();
        platform::RecordingPrinterScope rec;
        testing_support::typeOver(m_form->txtYear(), QStringLiteral("2001"));
        ScriptedMessages messages;
        messages.expect(kNothingChosen);
        QTest::keyClick(m_form->txtYear(), Qt::Key_F5);
        QVERIFY(messages.allShown());
        QCOMPARE(rec->pages().size(), 0);
        QCOMPARE(picker()->rightCount(), qint16(0));
        QCOMPARE(picker()->leftCount(), qint16(1));
    }

    // F5 in the year field that still names the listed year prints the choice: the key does not
    // read the candidates again and throw the choice away.
    void f5InTheUnchangedYearPrintsTheChoice()
    {
        open();
        chooseAll();
        platform::RecordingPrinterScope rec;
        m_form->txtYear()->setFocus();
        QApplication::processEvents();
        QTest::keyClick(m_form->txtYear(), Qt::Key_F5);
        QCOMPARE(picker()->rightCount(), qint16(2));
        QCOMPARE(rec->finishedDocuments(), 1);
        QCOMPARE(rec->pages().size(), 8);
    }

    // An end code typed and 印刷 clicked at once: leaving the code moves the range to the chosen
    // list, which the user has not seen, so that click prints nothing; the next one prints it.
    void clickAfterARangeMovedPrintsNothing()
    {
        open();
        platform::RecordingPrinterScope rec;
        auto* end = picker()->txtEndNo();
        end->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(end, QStringLiteral("00001"));
        QTest::mouseClick(m_form->cmdPrint(), Qt::LeftButton);
        QCOMPARE(picker()->rightCount(), qint16(1));
        QCOMPARE(rec->finishedDocuments(), 0);
        QTest::mouseClick(m_form->cmdPrint(), Qt::LeftButton);
        QCOMPARE(rec->finishedDocuments(), 1);
        QCOMPARE(rec->pages().size(), 4);
    }

    // Another year typed and 印刷 clicked at once: the choice of the old year is gone, and the
    // click, like F5, says that nothing is chosen.
    void clickAfterATypedYearSaysNothingIsChosen()
    {
        open();
        chooseAll();
        platform::RecordingPrinterScope rec;
        testing_support::typeOver(m_form->txtYear(), QStringLiteral("2001"));
        ScriptedMessages messages;
        messages.expect(kNothingChosen);
        QTest::mouseClick(m_form->cmdPrint(), Qt::LeftButton);
        QVERIFY(messages.allShown());
        QCOMPARE(picker()->leftCount(), qint16(1));
        QCOMPARE(rec->finishedDocuments(), 0);
    }

    void printsFourPagesPerEmployeeOrOneOnThePreprintedForm()
    {
        open();
        chooseAll();
        platform::RecordingPrinterScope rec;
        m_form->cmdPrint()->click();
        QCOMPARE(rec->pages().size(), 8);
        QCOMPARE(rec->finishedDocuments(), 1);
        QVERIFY(!m_form->fmMsg()->isVisible());
        QVERIFY(!QApplication::overrideCursor());
        // The payer from the company row on every copy.
        QCOMPARE(rec->textsEqual(QStringLiteral("テスト商事")).size(), 8);

        rec->clear();
        m_form->opYousi(0)->setChecked(true);
        m_form->cmdPrint()->click();
        QCOMPARE(rec->pages().size(), 2);
        QCOMPARE(rec->finishedDocuments(), 1);
    }

    void nothingChosenRefuses()
    {
        open();
        platform::RecordingPrinterScope rec;
        ScriptedMessages messages;
        messages.expect(kNothingChosen);
        m_form->cmdPrint()->click();
        QVERIFY(messages.allShown());
        QCOMPARE(rec->pages().size(), 0);
    }

    // A chosen employee whose record was deleted since the list was built is reported and left
    // out; the others print.
    void employeeWithoutRecordIsSkipped()
    {
        open();
        chooseAll();
        QVERIFY(year_end::YearEndRepository::deleteRecord({kCid, kYear, QStringLiteral("00001")}));
        platform::RecordingPrinterScope rec;
        ScriptedMessages messages;
        messages.expect(QStringLiteral("従業員番号 00001 の年末調整データがない"));
        m_form->cmdPrint()->click();
        QVERIFY(messages.allShown());
        QCOMPARE(rec->pages().size(), 4);
        QCOMPARE(rec->finishedDocuments(), 1);
        QCOMPARE(rec->textsEqual(QStringLiteral("鈴木 一郎")).size(), 4);
        QVERIFY(rec->textsEqual(QStringLiteral("山田 太郎")).isEmpty());
    }

    // A record that cannot be read is reported under the filler's place and skipped likewise.
    void unreadableRecordIsSkipped()
    {
        open();
        chooseAll();
        QVERIFY(common::db().execute(QStringLiteral("UPDATE NENTYO SET kyuryo = 'abc' WHERE JGICODE = '00002'")));
        platform::RecordingPrinterScope rec;
        ScriptedMessages messages;
        messages.expect(kErrorReport);
        m_form->cmdPrint()->click();
        QVERIFY(messages.allShown());
        QCOMPARE(rec->pages().size(), 4);
        QCOMPARE(rec->textsEqual(QStringLiteral("山田 太郎")).size(), 4);
    }
};

ARDO_QTEST_MAIN(prtGensenTest)
#include "prtGensenTest.moc"
