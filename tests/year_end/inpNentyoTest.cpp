#include "YearEndScene.h"
#include "support/GridChecks.h"
#include "support/PdfTextChecks.h"
#include "support/QTestMain.h"
#include "support/TestDatabase.h"
#include "support/WindowScene.h"

#include "common/Log.h"
#include "common/Schema.h"
#include "platform/Ime.h"
#include "platform/ListGrid.h"
#include "platform/NumberField.h"
#include "platform/SheetGrid.h"
#include "platform/TextField.h"
#include "year_end/inpNentyo.h"

#include <QTableView>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFont>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace year_end_test;
using platform::MsgAnswer;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

// The window opens on the current year.
const QString kYear = QString::number(QDate::currentDate().year());
const QString kLastYear = QString::number(QDate::currentDate().year() - 1);
const QString kFirst = QStringLiteral("00001");
const QString kSecond = QStringLiteral("00002");

QString month(const QString& year, int m)
{
    return year + QString::number(m).rightJustified(2, QLatin1Char('0'));
}

// Twelve salary statements of 300,000 with 42,900 of social insurance and 7,000 of tax: a year
// of 3,600,000, 514,800 and 84,000. The adjustment then gives a difference of 10,300.
void addSalaryYear(const QString& code, const QString& year)
{
    for (int m = 1; m <= 12; ++m)
        QVERIFY(addStatement(code, month(year, m), QStringLiteral("1"),
                             {{QStringLiteral("KIHONKYU"), QStringLiteral("300000")},
                              {QStringLiteral("TUKINTEATE"), QStringLiteral("10000")},
                              {QStringLiteral("HEALTH"), QStringLiteral("15000")},
                              {QStringLiteral("NENKIN"), QStringLiteral("27000")},
                              {QStringLiteral("KOYOHOKEN"), QStringLiteral("900")},
                              {QStringLiteral("TAX"), QStringLiteral("7000")}}));
}

const QString kYearMessage = QStringLiteral("支給年を入力した後、「登録」ボタンを押して下さい。");
const QString kEmployeeMessage = QStringLiteral("従業員を決めた後、「登録」ボタンを押して下さい。");
const QString kCannotCalculate = QStringLiteral("金額が大きすぎるため、計算できません。入力内容を確認して下さい。");

// How the refusals of a screen that could not read everything end, after what they name.
const QString kMendRecord = QStringLiteral("この年末調整データを削除して、入力し直して下さい。");
const QString kMendSalaryStatement =
    QStringLiteral("給与明細登録でその明細を削除して入力し直してから、この画面を開き直して下さい。");
const QString kMendBonusStatement =
    QStringLiteral("賞与明細登録でその明細を削除して入力し直してから、この画面を開き直して下さい。");


} // namespace

class inpNentyoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_scene;
    QPointer<year_end::inpNentyo> m_form;

    year_end::inpNentyo* open()
    {
        m_form = testing_support::showActive(new year_end::inpNentyo);
        return m_form;
    }

    template <typename T>
    T* control(const QString& name)
    {
        T* w = m_form->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    platform::NumberField* kojyo(int k) { return control<platform::NumberField>(QStringLiteral("txtKojyo(%1)").arg(k)); }
    platform::NumberField* number(const QString& name) { return control<platform::NumberField>(name); }
    platform::TextField* textField(const QString& name) { return control<platform::TextField>(name); }
    platform::ListGrid* totals() { return control<platform::ListGrid>(QStringLiteral("flxNentyo")); }
    platform::SheetGrid* sheet(const QString& name) { return control<platform::SheetGrid>(name); }
    QComboBox* employees() { return control<QComboBox>(QStringLiteral("cmbJyugyoin")); }
    QRadioButton* radio(const QString& name) { return control<QRadioButton>(name); }
    QCheckBox* box(const QString& name) { return control<QCheckBox>(name); }

    // The user types into a field (which keeps the focus) and, when asked, leaves it by Tab.
    void type(QWidget* field, const QString& text, bool leave = true)
    {
        field->setFocus();
        QCoreApplication::processEvents();
        if (auto* line = qobject_cast<QLineEdit*>(field))
            line->selectAll();
        QTest::keyClicks(field, text);
        if (leave) {
            control<QPushButton>(QStringLiteral("cmdCancel"))->setFocus();
            QCoreApplication::processEvents();
        }
    }

    void chooseEmployee(int index)
    {
        employees()->setCurrentIndex(index);
        Q_EMIT employees()->activated(index);
    }

    void pressKey(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_form.data();
        QTest::keyClick(target, key);
    }

private Q_SLOTS:
    void init()
    {
        m_scene = std::make_unique<TestDatabase>();
        m_scene->addCurrentCompany(kCid, QStringLiteral("テスト商事"));
        QVERIFY(addEmployee(kFirst, QStringLiteral("山田 太郎")));
        QVERIFY(addEmployee(kSecond, QStringLiteral("鈴木 一郎")));
        addSalaryYear(kFirst, kYear);
        QVERIFY(addStatement(kSecond, month(kYear, 7), QStringLiteral("2"),
                             {{QStringLiteral("KIHONKYU"), QStringLiteral("500000")},
                              {QStringLiteral("HEALTH"), QStringLiteral("25000")},
                              {QStringLiteral("TAX"), QStringLiteral("20000")}}));
    }

    void cleanup()
    {
        delete m_form;
        m_scene.reset();
    }

    void opensOnTheFirstEmployeeWithTheYearsTotals()
    {
        open();
        QCOMPARE(m_form->windowTitle(), QStringLiteral("年末調整 - テスト商事"));
        QCOMPARE(textField(QStringLiteral("txtYear"))->text(), kYear);
        QCOMPARE(employees()->count(), 2);
        QCOMPARE(employees()->currentText(), QStringLiteral("00001 山田 太郎"));
        QCOMPARE(m_form->ShownCode(), kFirst);
        QVERIFY(radio(QStringLiteral("opYousi(1)"))->isChecked());
        QVERIFY(radio(QStringLiteral("opNentyo(0)"))->isChecked());
        QVERIFY(radio(QStringLiteral("opHaigusya(1)"))->isChecked());
        QVERIFY(control<QPushButton>(QStringLiteral("cmdPrint"))->isEnabled());
        // The commuting allowance is in no total.
        QCOMPARE(totals()->text(1, 1), QStringLiteral("3,600,000"));
        QCOMPARE(totals()->text(1, 2), QStringLiteral("84,000"));
        QCOMPARE(totals()->text(2, 1), QString());
        QCOMPARE(totals()->text(3, 1), QStringLiteral("0"));
        QCOMPARE(totals()->text(4, 1), QStringLiteral("3,600,000"));
        QCOMPARE(kojyo(6)->value(), 514800.0);
        QCOMPARE(kojyo(5)->value(), 2440000.0);
        QCOMPARE(kojyo(12)->value(), 480000.0);
        QCOMPARE(kojyo(14)->value(), 1445000.0);
        QCOMPARE(kojyo(15)->value(), 72250.0);
        QCOMPARE(kojyo(17)->value(), 73767.25);
        QCOMPARE(kojyo(17)->text(), QStringLiteral("73,767.25"));
        QCOMPARE(kojyo(18)->value(), 73700.0);
        QCOMPARE(kojyo(19)->value(), 10300.0);
        QVERIFY(!kojyo(19)->tabStop());
        QVERIFY(kojyo(7)->tabStop());

        // The title reads dark on its light band, and the captions of the top line are as
        // tall as the fields beside them, not strips down the whole line.
        auto* title = control<QLabel>(QStringLiteral("lblTitle"));
        const QColor band = title->palette().color(title->backgroundRole());
        const QColor ink = title->palette().color(title->foregroundRole());
        QVERIFY2(band.lightness() - ink.lightness() > 128, qPrintable(band.name() + ink.name()));
        for (QLabel* caption : m_form->findChildren<QLabel*>()) {
            if (caption->parentWidget() == m_form
                && (caption->text() == QStringLiteral("年") || caption->text() == QStringLiteral("従業員")))
                QVERIFY(caption->height() <= employees()->height());
        }
    }

    void aYearWithoutStatementsShowsNothingOfTheOldYear()
    {
        open();
        auto* year = textField(QStringLiteral("txtYear"));
        type(year, QStringLiteral("98"));
        QCOMPARE(year->text(), QStringLiteral("0098"));
        QCOMPARE(m_form->ShownYear(), QStringLiteral("0098"));
        QCOMPARE(employees()->count(), 0);
        QCOMPARE(m_form->ShownCode(), QString());
        QCOMPARE(totals()->text(1, 1), QStringLiteral("0"));
        QCOMPARE(kojyo(6)->value(), 0.0);
        QCOMPARE(kojyo(19)->value(), 0.0);
    }

    void leavingTheYearUnchangedKeepsTheScreen()
    {
        open();
        kojyo(7)->setValue(12345);
        type(textField(QStringLiteral("txtYear")), kYear);
        QCOMPARE(kojyo(7)->value(), 12345.0);
    }

    void choosingAnotherEmployeeShowsTheirTotalsWithDeclarationsCleared()
    {
        open();
        kojyo(7)->setValue(100000);
        box(QStringLiteral("chkSyogaisya(3)"))->setChecked(true);
        chooseEmployee(0);
        QCOMPARE(kojyo(7)->value(), 100000.0); // the same employee: not loaded again
        chooseEmployee(1);
        QCOMPARE(m_form->ShownCode(), kSecond);
        QCOMPARE(kojyo(7)->value(), 0.0);
        QVERIFY(!box(QStringLiteral("chkSyogaisya(3)"))->isChecked());
        QCOMPARE(totals()->text(1, 1), QString());
        QCOMPARE(totals()->text(2, 1), QStringLiteral("500,000"));
        QCOMPARE(totals()->text(4, 1), QStringLiteral("500,000"));
        QCOMPARE(kojyo(6)->value(), 25000.0);
    }

    void guardRefusesWithoutYearAndEmployee()
    {
        QVERIFY(common::db().execute(QStringLiteral("DELETE FROM MEISAI")));
        open();
        QCOMPARE(employees()->count(), 0);
        auto* year = textField(QStringLiteral("txtYear"));
        year->setFocus();
        year->setText(QString());
        ScriptedMessages messages;
        messages.expect(kYearMessage).expect(kEmployeeMessage);
        pressKey(Qt::Key_F1);
        QVERIFY(messages.allShown());
        QCOMPARE(QApplication::focusWidget(), employees());
        QCOMPARE(m_scene->count(QStringLiteral("NENTYO")), 0);
    }

    void residenceDatesAreNormalisedOnLeaving_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("shownYear");
        QTest::addColumn<QString>("shownMonth");
        QTest::addColumn<QString>("shownDay");
        QTest::newRow("month above 12") << "2020" << "13" << "" << "2020" << "12" << "";
        QTest::newRow("month 0") << "2020" << "0" << "" << "2020" << "01" << "";
        QTest::newRow("one digit month") << "2020" << "2" << "" << "2020" << "02" << "";
        QTest::newRow("leap February") << "2024" << "2" << "31" << "2024" << "02" << "29";
        QTest::newRow("April") << "2023" << "4" << "31" << "2023" << "04" << "30";
        QTest::newRow("short year") << "98" << "1" << "5" << "0098" << "01" << "05";
    }

    void residenceDatesAreNormalisedOnLeaving()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        open();
        control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(3);
        type(textField(QStringLiteral("txtsYear2")), year);
        type(textField(QStringLiteral("txtsMonth2")), month);
        type(textField(QStringLiteral("txtsDay2")), day);
        QTEST(textField(QStringLiteral("txtsYear2"))->text(), "shownYear");
        QTEST(textField(QStringLiteral("txtsMonth2"))->text(), "shownMonth");
        QTEST(textField(QStringLiteral("txtsDay2"))->text(), "shownDay");
    }

    void spouseOptionLocksAndEmptiesTheSpouseInputs()
    {
        open();
        auto* grid = sheet(QStringLiteral("spHaigusya"));
        auto* elderly = box(QStringLiteral("chkOldHaigusya"));
        QVERIFY(!grid->isEnabled());
        QVERIFY(!elderly->isEnabled());
        radio(QStringLiteral("opHaigusya(0)"))->click();
        QVERIFY(grid->isEnabled());
        QVERIFY(elderly->isEnabled());
        QCOMPARE(kojyo(11)->value(), 380000.0);
        grid->setText(1, 1, QStringLiteral("山田 花子"));
        grid->setText(3, 1, QStringLiteral("123456789012"));
        elderly->setChecked(true);
        QCOMPARE(kojyo(11)->value(), 480000.0);
        radio(QStringLiteral("opHaigusya(1)"))->click();
        QCOMPARE(grid->text(1, 1), QString());
        QCOMPARE(grid->text(3, 1), QString());
        QVERIFY(!elderly->isChecked());
        QVERIFY(!grid->isEnabled());
        QCOMPARE(kojyo(11)->value(), 0.0);
        radio(QStringLiteral("opHaigusya(0)"))->click();
        QCOMPARE(grid->text(1, 1), QString());
    }

    void previousEmployerEntersTheTotals()
    {
        open();
        type(number(QStringLiteral("txtKurikosi(1)")), QStringLiteral("1200000"));
        type(number(QStringLiteral("txtKurikosi(2)")), QStringLiteral("30000"));
        QCOMPARE(totals()->text(3, 1), QStringLiteral("1,200,000"));
        QCOMPARE(totals()->text(3, 2), QStringLiteral("30,000"));
        QCOMPARE(totals()->text(4, 1), QStringLiteral("4,800,000"));
        QCOMPARE(totals()->text(4, 2), QStringLiteral("114,000"));
        QCOMPARE(kojyo(5)->value(), 3400000.0);
        type(number(QStringLiteral("txtKurikosi(1)")), QStringLiteral("0"));
        QCOMPARE(totals()->text(3, 1), QString());
    }

    void personalNumberCellsSwitchTheInputMethodOff()
    {
        open();
        control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
        auto* grid = sheet(QStringLiteral("spFuyo"));
        QAbstractItemView* view = grid->view();
        view->setFocus();
        grid->setActiveCell(1, 1);
        QTest::keyClick(view, Qt::Key_Right);
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(grid->activeColumn(), 3);
        QVERIFY(!platform::isImeOpen(view));
        QTest::keyClick(view, Qt::Key_Left);
        QVERIFY(platform::isImeOpen(view));
    }

    // "還付又は徴収した税額" is ten full-width letters. In the Japanese desktop font a digit is
    // exactly half a letter, so a column only twenty digits wide would leave no room for the
    // header's frame and lose the last letter.
    void carriedOverGridShowsItsCaptionsWhole()
    {
        struct AppFont {
            QFont saved = QApplication::font();
            ~AppFont() { QApplication::setFont(saved); }
        } restore;
        QApplication::setFont(QFont(QStringLiteral("IPAGothic"), 9));
        open();
        auto* grid = sheet(QStringLiteral("spLastYear"));
        for (int c = 1; c <= grid->columnCount(); ++c)
            QVERIFY2(testing_support::headerCaptionFits(*grid, c), qPrintable(grid->text(0, c)));
    }

    // Every amount's caption shows whole in its field's own font, in the desktop font the users
    // have as well, with room between its last letter and the caption area's edge:
    // "年調年税額、マイナスの場合は0", the longest of its column, needs more than the text's
    // advance, or its last figure is lost at the edge where the desktop draws the glyphs wider.
    void amountCaptionsShowWhole()
    {
        struct AppFont {
            QFont saved = QApplication::font();
            ~AppFont() { QApplication::setFont(saved); }
        } restore;
        for (const QFont& font : {QApplication::font(), QFont(QStringLiteral("IPAGothic"), 9)}) {
            QApplication::setFont(font);
            open();
            for (int k = 0; k <= 22; ++k) {
                platform::NumberField* f = kojyo(k);
                const QFontMetrics fm = f->fontMetrics();
                const int needed = qMax(fm.horizontalAdvance(f->label()), fm.boundingRect(f->label()).right() + 1);
                // The caption area pads the text with 4 pixels on either side; 4 more keep the
                // last letter clear of the edge.
                QVERIFY2(f->labelWidth() >= needed + 8 + 4,
                         qPrintable(QStringLiteral("%1: %2 < %3").arg(f->label()).arg(f->labelWidth()).arg(needed + 12)));
                QVERIFY2(f->width() >= f->labelWidth() + 60, qPrintable(f->label()));
            }
            delete m_form;
        }
    }

    // Enter leaves the carried-over grid for the next field when no cell is being edited, and
    // ends a cell's edit when one is; Esc on the save button stays there.
    void enterAndEscapeMoveThroughTheScreen()
    {
        open();
        control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(0);
        auto* grid = sheet(QStringLiteral("spLastYear"));
        grid->view()->setFocus();
        grid->setActiveCell(1, 1);
        QTest::keyClick(grid->view(), Qt::Key_4);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents(); // the edit ends once the event loop turns
        QCOMPARE(grid->text(1, 1), QStringLiteral("4"));
        QCOMPARE(QApplication::focusWidget(), grid->view());
        QTest::keyClick(grid->view(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), number(QStringLiteral("txtKurikosi(1)")));
        auto* save = control<QPushButton>(QStringLiteral("cmdWrite"));
        save->setFocus();
        QTest::keyClick(save, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), save);
    }

    // Save with the December write-back, load (the stored totals win over statements entered
    // later), delete (the December amount stays), all through the window.
    void saveLoadAndDeleteRoundTrip()
    {
        open();
        type(kojyo(20), QStringLiteral("30000"));
        type(number(QStringLiteral("txtFuyo(0)")), QStringLiteral("1"));
        radio(QStringLiteral("opHaigusya(0)"))->click();
        sheet(QStringLiteral("spHaigusya"))->setText(1, 1, QStringLiteral("山田 花子"));
        sheet(QStringLiteral("spHaigusya"))->setText(3, 1, QStringLiteral("123456789012"));
        textField(QStringLiteral("txtTekiyo(0)"))->setText(QStringLiteral("前年度分's"));
        sheet(QStringLiteral("spLastYear"))->setText(1, 2, QStringLiteral("100.5"));
        const double difference = kojyo(19)->value();
        // 25,000 life, 380,000 spouse, 380,000 dependant: taxable 660,000, final tax 33,600.
        QCOMPARE(difference, 84000.0 - 33600.0);
        pressKey(Qt::Key_F1);
        QCOMPARE(nentyoRows(kYear, kFirst), 1);
        QCOMPARE(decemberAmount(kYear, kFirst), QVariant(difference));
        QCOMPARE(nentyo(QStringLiteral("HAIGUSYAMYNUM"), kYear, kFirst).toString(), QStringLiteral("123456789012"));
        QCOMPARE(nentyo(QStringLiteral("TKMONEY1"), kYear, kFirst), QVariant(100.0));
        QCOMPARE(nentyo(QStringLiteral("kyuryo"), kYear, kFirst), QVariant(3600000.0));
        QCOMPARE(QApplication::focusWidget(), employees());

        // A statement entered after the save does not reach a stored record.
        QVERIFY(addStatement(kFirst, month(kYear, 12), QStringLiteral("2"),
                             {{QStringLiteral("KIHONKYU"), QStringLiteral("900000")}}));
        chooseEmployee(1);
        chooseEmployee(0);
        QCOMPARE(totals()->text(1, 1), QStringLiteral("3,600,000"));
        QCOMPARE(totals()->text(2, 1), QString());
        QCOMPARE(kojyo(20)->value(), 30000.0);
        QVERIFY(radio(QStringLiteral("opHaigusya(0)"))->isChecked());
        QCOMPARE(sheet(QStringLiteral("spHaigusya"))->text(1, 1), QStringLiteral("山田 花子"));
        QCOMPARE(textField(QStringLiteral("txtTekiyo(0)"))->text(), QStringLiteral("前年度分's"));
        QCOMPARE(sheet(QStringLiteral("spLastYear"))->text(1, 3), QStringLiteral("-100"));
        QCOMPARE(kojyo(19)->value(), difference);

        ScriptedMessages messages;
        messages.expect(QStringLiteral("選択されたデータを削除してもよろしいですか？"), MsgAnswer::Yes);
        pressKey(Qt::Key_F3);
        QVERIFY(messages.allShown());
        QCOMPARE(nentyoRows(kYear, kFirst), 0);
        QCOMPARE(decemberAmount(kYear, kFirst), QVariant(difference));
        // The list shows its first employee, loaded afresh from the statements.
        QCOMPARE(m_form->ShownCode(), kFirst);
        QCOMPARE(totals()->text(2, 1), QStringLiteral("900,000"));
        QCOMPARE(kojyo(20)->value(), 0.0);
    }

    // An earlier version stored a code typed shorter than five characters as it was. Its entry
    // "7 古参 一郎" stands for the code "7", not for its first five characters: the year's totals
    // of that employee come up and the record is stored under "7".
    void shortStoredCodeIsTheEntrysWholeCode()
    {
        QVERIFY(addEmployee(QStringLiteral("7"), QStringLiteral("古参 一郎")));
        addSalaryYear(QStringLiteral("7"), kYear);
        open();
        const int entry = employees()->findText(QStringLiteral("7 古参 一郎"));
        QVERIFY(entry >= 0);
        chooseEmployee(entry);
        QCOMPARE(m_form->ShownCode(), QStringLiteral("7"));
        QCOMPARE(totals()->text(1, 1), QStringLiteral("3,600,000"));
        pressKey(Qt::Key_F1);
        QCOMPARE(nentyoRows(kYear, QStringLiteral("7")), 1);
        QCOMPARE(nentyo(QStringLiteral("kyuryo"), kYear, QStringLiteral("7")), QVariant(3600000.0));
    }

    void deleteAnsweredNoKeepsTheRecord()
    {
        open();
        pressKey(Qt::Key_F1);
        ScriptedMessages messages;
        messages.expect(QStringLiteral("削除してもよろしいですか"), MsgAnswer::No);
        pressKey(Qt::Key_F3);
        QCOMPARE(nentyoRows(kYear, kFirst), 1);
    }

    // After a delete the list shows its first employee: that employee's own record is on the
    // screen, so F1 stores it again rather than blanks with a December amount of 0.
    void saveAfterDeletingAnotherEmployeeKeepsTheFirstOnesRecord()
    {
        addSalaryYear(kSecond, kYear);
        open();
        type(kojyo(7), QStringLiteral("50000"));
        pressKey(Qt::Key_F1);
        const QVariant firstDifference = decemberAmount(kYear, kFirst);
        QCOMPARE(nentyo(QStringLiteral("HOKEN2"), kYear, kFirst), QVariant(50000.0));
        chooseEmployee(1);
        pressKey(Qt::Key_F1);
        ScriptedMessages messages;
        messages.expect(QStringLiteral("削除してもよろしいですか"), MsgAnswer::Yes);
        pressKey(Qt::Key_F3);
        QCOMPARE(m_form->ShownCode(), kFirst);
        QCOMPARE(kojyo(7)->value(), 50000.0);
        pressKey(Qt::Key_F1);
        QCOMPARE(nentyo(QStringLiteral("HOKEN2"), kYear, kFirst), QVariant(50000.0));
        QCOMPARE(decemberAmount(kYear, kFirst), firstDifference);
    }

    // An amount typed and saved with F1 without leaving the field is stored recalculated.
    void functionKeyCommitsTheFocusedAmount()
    {
        open();
        type(kojyo(7), QStringLiteral("400000"), false);
        QCOMPARE(QApplication::focusWidget(), kojyo(7));
        pressKey(Qt::Key_F1);
        QCOMPARE(nentyo(QStringLiteral("HOKEN2"), kYear, kFirst), QVariant(400000.0));
        QCOMPARE(nentyo(QStringLiteral("SASIMONEY"), kYear, kFirst), QVariant(1045000.0));
        QCOMPARE(nentyo(QStringLiteral("SASIHIKI"), kYear, kFirst), decemberAmount(kYear, kFirst));
        QCOMPARE(decemberAmount(kYear, kFirst), QVariant(84000.0 - 53300.0));
    }

    // A name typed into a cell and saved with F1 before the cell's edit ended is stored.
    void functionKeyEndsAnOpenCellEdit()
    {
        open();
        radio(QStringLiteral("opHaigusya(0)"))->click();
        control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        auto* grid = sheet(QStringLiteral("spHaigusya"));
        grid->view()->setFocus();
        grid->setActiveCell(1, 1);
        for (const QChar c : QStringLiteral("Hanako"))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QVERIFY(QApplication::focusWidget() != grid->view());
        pressKey(Qt::Key_F1);
        QCOMPARE(nentyo(QStringLiteral("HAIGUSYANAME"), kYear, kFirst).toString(), QStringLiteral("Hanako"));
    }

    // The category list takes typing, and what it and the declaration grids hold is stored and
    // backed up like any text: the characters a backup changes in the form it gives back, nothing
    // the code page cannot hold (one outside it would stop every backup from then on).
    void typedCategoryAndNameAreStoredInTheFormABackupGivesBack()
    {
        open();
        auto* tabs = control<QTabWidget>(QStringLiteral("SSTab1"));
        tabs->setCurrentIndex(3);
        auto* category = control<QComboBox>(QStringLiteral("cmbJyutakuKariFlag1"));
        category->setFocus();
        category->lineEdit()->selectAll();
        testing_support::typeCharacters(category->lineEdit(), QStringLiteral("住〜♡"));
        QCOMPARE(category->currentText(), QStringLiteral("住～"));
        radio(QStringLiteral("opHaigusya(0)"))->click();
        tabs->setCurrentIndex(1);
        auto* grid = sheet(QStringLiteral("spHaigusya"));
        grid->view()->setFocus();
        grid->setActiveCell(1, 1);
        testing_support::typeCharacters(nullptr, QStringLiteral("山田−花子"));
        pressKey(Qt::Key_F1);
        QCOMPARE(nentyo(QStringLiteral("JYUTAKUKARIFLAG1"), kYear, kFirst).toString(), QStringLiteral("住～"));
        QCOMPARE(nentyo(QStringLiteral("HAIGUSYANAME"), kYear, kFirst).toString(), QStringLiteral("山田－花子"));
    }

    // A year typed and F1 pressed without leaving it brings that year's list up and stores
    // nothing: neither the old figures under the new year nor anything else.
    void functionKeyAfterAChangedYearStopsAtTheNewYear()
    {
        addSalaryYear(kSecond, kLastYear);
        open();
        type(textField(QStringLiteral("txtYear")), kLastYear, false);
        pressKey(Qt::Key_F1);
        QCOMPARE(m_form->ShownYear(), kLastYear);
        QCOMPARE(m_form->ShownCode(), kSecond);
        QCOMPARE(m_scene->count(QStringLiteral("NENTYO")), 0);
        QCOMPARE(totals()->text(1, 1), QStringLiteral("3,600,000"));
        pressKey(Qt::Key_F1);
        QCOMPARE(nentyoRows(kLastYear, kSecond), 1);
        QCOMPARE(nentyoRows(kYear, kSecond), 0);
    }

    // The mouse road: another year typed and 登録 clicked at once. The press moves the focus to the
    // button, which brings up that year's first employee; the click stores nothing for an
    // employee the user never saw (no empty declarations, no December write-back). The same year
    // typed again brings up nothing, so the click stores the screen as it is.
    void clickAfterAChangedYearStopsAtTheNewYear()
    {
        addSalaryYear(kSecond, kLastYear);
        open();
        auto* write = control<QPushButton>(QStringLiteral("cmdWrite"));
        auto* year = textField(QStringLiteral("txtYear"));
        const QVariant december = decemberAmount(kLastYear, kSecond);
        type(year, kLastYear, false);
        QTest::mouseClick(write, Qt::LeftButton);
        QCOMPARE(m_form->ShownYear(), kLastYear);
        QCOMPARE(m_form->ShownCode(), kSecond);
        QCOMPARE(m_scene->count(QStringLiteral("NENTYO")), 0);
        QCOMPARE(decemberAmount(kLastYear, kSecond), december);

        kojyo(7)->setValue(12345);
        type(year, kLastYear, false);
        QTest::mouseClick(write, Qt::LeftButton);
        QCOMPARE(nentyoRows(kLastYear, kSecond), 1);
        QCOMPARE(nentyo(QStringLiteral("HOKEN2"), kLastYear, kSecond), QVariant(12345.0));
        QCOMPARE(nentyoRows(kYear, kFirst), 0);
    }

    void notAdjustedThenAdjustedBringsThePayAfterDeductionBack()
    {
        open();
        kojyo(7)->setValue(1000);
        radio(QStringLiteral("opNentyo(1)"))->click();
        QCOMPARE(kojyo(5)->value(), 0.0);
        QCOMPARE(kojyo(7)->value(), 0.0);
        QCOMPARE(kojyo(19)->value(), 0.0);
        QCOMPARE(totals()->text(4, 1), QStringLiteral("3,600,000"));
        radio(QStringLiteral("opNentyo(0)"))->click();
        QCOMPARE(kojyo(5)->value(), 2440000.0);
        QCOMPARE(kojyo(19)->value(), 10300.0);
    }

    // Above a taxable 18,050,000 the year cannot be adjusted: F1 refuses until "しない" is chosen,
    // and then stores the year as not adjusted, December 0.
    void aboveTheTaxBandsTheSaveWaitsForNotAdjusted()
    {
        QVERIFY(addStatement(kFirst, month(kYear, 12), QStringLiteral("2"),
                             {{QStringLiteral("KIHONKYU"), QStringLiteral("18000000")},
                              {QStringLiteral("TAX"), QStringLiteral("3000000")}}));
        QVERIFY(common::db().execute(QStringLiteral("UPDATE MEISAI SET NENTYOMONEY = 55 WHERE SIKYUKBN = '1'")));
        open();
        QVERIFY(kojyo(14)->value() > 18050000.0);
        {
            ScriptedMessages messages;
            messages.expect(QStringLiteral("課税給与所得金額が1,805万円を超えるため、年末調整の対象になりません。"
                                           "「しない」を選択してください。"));
            pressKey(Qt::Key_F1);
            QVERIFY(messages.allShown());
        }
        QCOMPARE(nentyoRows(kYear, kFirst), 0);
        QCOMPARE(decemberAmount(kYear, kFirst), QVariant(55.0));
        // The option is the user's to change.
        QVERIFY(radio(QStringLiteral("opNentyo(0)"))->isChecked());
        radio(QStringLiteral("opNentyo(1)"))->click();
        pressKey(Qt::Key_F1);
        QCOMPARE(nentyo(QStringLiteral("NETYOKBN"), kYear, kFirst), QVariant(0.0));
        QCOMPARE(nentyo(QStringLiteral("KAKUTETAX"), kYear, kFirst), QVariant(0.0));
        QCOMPARE(decemberAmount(kYear, kFirst), QVariant(0.0));
    }

    void withoutADecemberStatementTheUserIsTold()
    {
        open();
        chooseEmployee(1);
        QVERIFY(kojyo(19)->value() != 0.0);
        {
            ScriptedMessages messages;
            messages.expect(QStringLiteral("12月分の給与明細が登録されていないため、過不足額を給与明細に反映できませんでした。"));
            pressKey(Qt::Key_F1);
            QVERIFY(messages.allShown());
        }
        QCOMPARE(nentyoRows(kYear, kSecond), 1);
        // With nothing to write back there is nothing to tell.
        radio(QStringLiteral("opNentyo(1)"))->click();
        pressKey(Qt::Key_F1);
        QCOMPARE(nentyo(QStringLiteral("NETYOKBN"), kYear, kSecond), QVariant(0.0));
    }

    // The carry-over cells take whole numbers only; a value that still cannot be read (put there
    // past the cell's checks) makes the save report and store nothing.
    void unreadableCarryOverIsReportedAndNothingStored()
    {
        open();
        control<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(0);
        auto* grid = sheet(QStringLiteral("spLastYear"));
        grid->view()->setFocus();
        grid->setActiveCell(1, 2);
        for (const QChar c : QStringLiteral("12.5x"))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(grid->text(1, 2), QStringLiteral("12"));

        grid->setText(1, 2, QStringLiteral("abc"));
        {
            ScriptedMessages messages;
            messages.expect(kErrorReport);
            pressKey(Qt::Key_F1);
            QVERIFY(messages.allShown());
        }
        QCOMPARE(nentyoRows(kYear, kFirst), 0);
        QCOMPARE(decemberAmount(kYear, kFirst), QVariant(0.0));
        QVERIFY(common::logState().LogLines.join(QLatin1Char('\n')).contains(QStringLiteral("InpNentyo.write_nentyo_data")));
    }

    // A restored record may hold any finite figure. Counts of persons whose deductions no field
    // can hold never overflow the chain on loading: the screen says they are too large to compute.
    // A statement figure beyond what the totals read is reported and shows no totals.
    void extremeStoredFiguresNeverCrashTheScreen()
    {
        QVERIFY(addRow(QStringLiteral("NENTYO"), {{QStringLiteral("CID"), kCid},
                                                  {QStringLiteral("SIKYUYEAR"), kYear},
                                                  {QStringLiteral("JGICODE"), kFirst},
                                                  {QStringLiteral("FAMINUM"), QStringLiteral("100000000000000")},
                                                  {QStringLiteral("FAMINUM1"), QStringLiteral("-900000000000000")},
                                                  {QStringLiteral("SYUGAISYA"), QStringLiteral("900000000000000")},
                                                  {QStringLiteral("HOKEN1"), QStringLiteral("999999999999999")},
                                                  {QStringLiteral("MAEHOKEN"), QStringLiteral("999999999999999")},
                                                  {QStringLiteral("NETYOKBN"), QStringLiteral("1")}}));
        QVERIFY(addStatement(kSecond, month(kYear, 3), QStringLiteral("1"),
                             {{QStringLiteral("KIHONKYU"), QStringLiteral("1e300")}}));
        {
            ScriptedMessages messages;
            messages.expect(kCannotCalculate);
            open();
            QVERIFY(messages.allShown());
        }
        QCOMPARE(m_form->ShownCode(), kFirst);
        QCOMPARE(number(QStringLiteral("txtFuyo(0)"))->value(), 1e14);
        QCOMPARE(kojyo(12)->value(), 0.0);
        {
            ScriptedMessages messages;
            messages.expect(kErrorReport);
            chooseEmployee(1);
            QVERIFY(messages.allShown());
        }
    }

    // Counts of persons restored from a backup can bring the personal deductions to 10^15 yen,
    // which no field holds. The user is told once per calculation, fields 12 to 19 show 0 rather
    // than the stored figures (which F1 would store again, writing their difference into
    // December), and F1 stores nothing until the counts are mended.
    void amountsTooLargeToComputeAreToldClearedAndNotStored()
    {
        // 2,631,578,942 general dependants and 2 specially disabled persons: 10^15 yen exactly.
        // The aged-person box (no deduction) recalculates as the record fills the screen; only
        // the record's own calculation may tell.
        QVERIFY(addRow(QStringLiteral("NENTYO"), {{QStringLiteral("CID"), kCid},
                                                  {QStringLiteral("SIKYUYEAR"), kYear},
                                                  {QStringLiteral("JGICODE"), kFirst},
                                                  {QStringLiteral("NETYOKBN"), QStringLiteral("1")},
                                                  {QStringLiteral("OLDNAM"), QStringLiteral("1")},
                                                  {QStringLiteral("FAMINUM"), QStringLiteral("2631578942")},
                                                  {QStringLiteral("SYUGAISYA1"), QStringLiteral("2")},
                                                  {QStringLiteral("KYURYOTAX"), QStringLiteral("84000")},
                                                  {QStringLiteral("HFKSKOJYO"), QStringLiteral("1240000")},
                                                  {QStringLiteral("KOJYOKEI"), QStringLiteral("1754800")},
                                                  {QStringLiteral("SASIMONEY"), QStringLiteral("685000")},
                                                  {QStringLiteral("YEARTAX"), QStringLiteral("34250")},
                                                  {QStringLiteral("TOKUKOJYO"), QStringLiteral("1000")},
                                                  {QStringLiteral("CALYEARTAX"), QStringLiteral("33948.25")},
                                                  {QStringLiteral("KAKUTETAX"), QStringLiteral("33900")},
                                                  {QStringLiteral("SASIHIKI"), QStringLiteral("50100")}}));
        QVERIFY(common::db().execute(QStringLiteral("UPDATE MEISAI SET NENTYOMONEY = 55 WHERE SIKYUKBN = '1'")));
        const auto storedFigures = [] {
            return readValue(QStringLiteral("SELECT HFKSKOJYO || '|' || KAKUTETAX || '|' || SASIHIKI FROM NENTYO"))
                .toString();
        };
        const QString stored = storedFigures();
        {
            ScriptedMessages messages;
            messages.expect(kCannotCalculate);
            open();
            QVERIFY(messages.allShown());
            QCOMPARE(messages.shown().size(), 1);
            QCOMPARE(messages.shown().first().icon, platform::MsgIcon::Exclamation);
        }
        QCOMPARE(m_form->ShownCode(), kFirst);
        for (int k : {12, 13, 14, 15, 17, 18, 19})
            QCOMPARE(kojyo(k)->value(), 0.0);
        QCOMPARE(kojyo(16)->value(), 1000.0); // the declared credit stays

        // F1 says it again and stores nothing: neither the record nor December changes.
        {
            ScriptedMessages messages;
            messages.expect(kCannotCalculate);
            pressKey(Qt::Key_F1);
            QVERIFY(messages.allShown());
        }
        QCOMPARE(storedFigures(), stored);
        QCOMPARE(decemberAmount(kYear, kFirst), QVariant(55.0));
        // Typing is calculated without a word; F1 from the typed field tells once, from the
        // field's own recalculation.
        {
            ScriptedMessages messages;
            messages.expect(kCannotCalculate);
            type(kojyo(20), QStringLiteral("30000"), false);
            QCOMPARE(messages.shown().size(), 0);
            pressKey(Qt::Key_F1);
            QVERIFY(messages.allShown());
            QCOMPARE(messages.shown().size(), 1);
            // Leaving the field is another calculation, and tells again.
            messages.expect(kCannotCalculate);
            control<QPushButton>(QStringLiteral("cmdCancel"))->setFocus();
            QCoreApplication::processEvents();
            QVERIFY(messages.allShown());
        }
        QCOMPARE(storedFigures(), stored);

        // With the dependants mended the year is calculated and stored.
        type(number(QStringLiteral("txtFuyo(0)")), QStringLiteral("1"));
        QCOMPARE(kojyo(12)->value(), 380000.0 * 3 + 400000.0 * 2 + 480000.0);
        const double difference = kojyo(19)->value();
        pressKey(Qt::Key_F1);
        QCOMPARE(nentyo(QStringLiteral("HFKSKOJYO"), kYear, kFirst), QVariant(2420000.0));
        QCOMPARE(decemberAmount(kYear, kFirst), QVariant(difference));
    }

    // A value the screen cannot read (an infinite number, a text in a number column) in the stored
    // year-end record or in a statement it sums: the load reports it in its error box; F1 and F5,
    // by key and by button, then name what could not be read and how to mend it. Neither the
    // record nor any statement (December's year-end amount among them) changes in any column, and
    // no slip is begun. Mended (the record deleted and entered again, the statement entered
    // again and the employee chosen again), the year is stored with its December write-back and
    // printed as before.
    void unreadDataIsNeitherStoredNorPrinted_data()
    {
        QTest::addColumn<bool>("withRecord");
        QTest::addColumn<QStringList>("breaks");
        QTest::addColumn<QStringList>("mends");
        QTest::addColumn<QString>("unread");
        QTest::addColumn<QStringList>("howToMend");

        const QString record = kYear + QStringLiteral("年の年末調整データ（00001）");
        const auto nentyoSet = [](const QString& assignment) {
            return QStringLiteral("UPDATE NENTYO SET ") + assignment + QStringLiteral(" WHERE JGICODE = '00001'");
        };
        const auto statementSet = [](const QString& assignment, int m, const QString& kind) {
            return QStringLiteral("UPDATE MEISAI SET %1 WHERE JGICODE = '00001' AND SIKYUBI = '%2' AND SIKYUKBN = '%3'")
                .arg(assignment, month(kYear, m), kind);
        };
        QTest::newRow("carried-over tax infinite")
            << true << QStringList{nentyoSet(QStringLiteral("MAETEX = 9e999"))} << QStringList()
            << record + QStringLiteral("の「前年の年末調整に基づき繰り越した過不足税額」") << QStringList{kMendRecord};
        QTest::newRow("dependants a text")
            << true << QStringList{nentyoSet(QStringLiteral("FAMINUM = 'abc'"))} << QStringList()
            << record + QStringLiteral("の「一般扶養親族」") << QStringList{kMendRecord};
        QTest::newRow("second refund infinite")
            << true << QStringList{nentyoSet(QStringLiteral("TKMONEY2 = -9e999"))} << QStringList()
            << record + QStringLiteral("の「2行目の還付又は徴収した税額」") << QStringList{kMendRecord};
        QTest::newRow("bonus tax of the year a text")
            << true << QStringList{nentyoSet(QStringLiteral("SYOYOTAX = 'abc'"))} << QStringList()
            << record + QStringLiteral("の「賞与等の税額」") << QStringList{kMendRecord};
        QTest::newRow("aged person a text")
            << true << QStringList{nentyoSet(QStringLiteral("OLDNAM = 'x'"))} << QStringList()
            << record + QStringLiteral("の「老年者」") << QStringList{kMendRecord};
        QTest::newRow("new life premium infinite")
            << true << QStringList{nentyoSet(QStringLiteral("SEMEHOKEN_NEW = 9e999"))} << QStringList()
            << record + QStringLiteral("の「新生命保険料」") << QStringList{kMendRecord};
        QTest::newRow("March salary's health insurance infinite")
            << false << QStringList{statementSet(QStringLiteral("HEALTH = 9e999"), 3, QStringLiteral("1"))}
            << QStringList{statementSet(QStringLiteral("HEALTH = 15000"), 3, QStringLiteral("1"))}
            << kYear + QStringLiteral("年3月の給与明細") << QStringList{kMendSalaryStatement};
        QTest::newRow("July bonus's tax a text")
            << false << QStringList{statementSet(QStringLiteral("TAX = 'abc'"), 7, QStringLiteral("2"))}
            << QStringList{statementSet(QStringLiteral("TAX = 20000"), 7, QStringLiteral("2"))}
            << kYear + QStringLiteral("年7月の賞与明細") << QStringList{kMendBonusStatement};
        QTest::newRow("record and a statement")
            << true
            << QStringList{nentyoSet(QStringLiteral("MAETEX = 9e999")),
                           statementSet(QStringLiteral("KIHONKYU = 9e999"), 12, QStringLiteral("1"))}
            << QStringList{statementSet(QStringLiteral("KIHONKYU = 300000"), 12, QStringLiteral("1"))}
            << record + QStringLiteral("の「前年の年末調整に基づき繰り越した過不足税額」、") + kYear
                   + QStringLiteral("年12月の給与明細")
            << QStringList{kMendRecord, kMendSalaryStatement};
    }

    void unreadDataIsNeitherStoredNorPrinted()
    {
        QFETCH(bool, withRecord);
        QFETCH(QStringList, breaks);
        QFETCH(QStringList, mends);
        QFETCH(QString, unread);
        QFETCH(QStringList, howToMend);

        // The first employee's year as stored: one dependant, a spouse and a December amount of
        // -33,470 written back; and a bonus of their own in July.
        QVERIFY(addStatement(kFirst, month(kYear, 7), QStringLiteral("2"),
                             {{QStringLiteral("KIHONKYU"), QStringLiteral("400000")},
                              {QStringLiteral("TAX"), QStringLiteral("20000")}}));
        if (withRecord)
            QVERIFY(addRow(QStringLiteral("NENTYO"), {{QStringLiteral("CID"), kCid},
                                                      {QStringLiteral("SIKYUYEAR"), kYear},
                                                      {QStringLiteral("JGICODE"), kFirst},
                                                      {QStringLiteral("MAETEX"), QStringLiteral("500")},
                                                      {QStringLiteral("TKMONEY1"), QStringLiteral("100")},
                                                      {QStringLiteral("FAMINUM"), QStringLiteral("1")},
                                                      {QStringLiteral("HAIGUKBN"), QStringLiteral("1")},
                                                      {QStringLiteral("HAIGUSYANAME"), QStringLiteral("山田 花子")},
                                                      {QStringLiteral("kyuryo"), QStringLiteral("3600001")},
                                                      {QStringLiteral("KYURYOTAX"), QStringLiteral("84000")},
                                                      {QStringLiteral("syoyo"), QStringLiteral("400000")},
                                                      {QStringLiteral("SYOYOTAX"), QStringLiteral("20000")},
                                                      {QStringLiteral("HOKEN1"), QStringLiteral("514800")},
                                                      {QStringLiteral("NETYOKBN"), QStringLiteral("1")}}));
        QVERIFY(common::db().execute(QStringLiteral("UPDATE MEISAI SET NENTYOMONEY = -33470 WHERE JGICODE = ? AND "
                                                    "SIKYUBI = ? AND SIKYUKBN = '1'"),
                                     {kFirst, month(kYear, 12)}));
        for (const QString& sql : breaks)
            QVERIFY2(common::db().execute(sql), qPrintable(sql));
        const QStringList records = tableSnapshot(QStringLiteral("NENTYO"));
        const QStringList statements = tableSnapshot(QStringLiteral("MEISAI"));

        // Each broken read reports once: the record's, then the statements' summed in its place.
        {
            ScriptedMessages messages;
            for (qsizetype i = 0; i < breaks.size(); ++i)
                messages.expect(kErrorReport);
            open();
            QVERIFY(messages.allShown());
            QCOMPARE(messages.shown().size(), breaks.size());
        }
        QCOMPARE(m_form->ShownCode(), kFirst);

        const QString toStore =
            unread + QStringLiteral("を読み込めなかったため、登録できません。\n") + howToMend.join(QLatin1Char('\n'));
        const QString toPrint =
            unread + QStringLiteral("を読み込めなかったため、印刷できません。\n") + howToMend.join(QLatin1Char('\n'));
        testing_support::PdfPrinterScope pdf;
        {
            ScriptedMessages messages;
            messages.expect(toStore).expect(toStore).expect(toPrint).expect(toPrint);
            pressKey(Qt::Key_F1);
            control<QPushButton>(QStringLiteral("cmdWrite"))->click();
            pressKey(Qt::Key_F5);
            control<QPushButton>(QStringLiteral("cmdPrint"))->click();
            QCOMPARE(messages.shownTexts(), (QStringList{toStore, toStore, toPrint, toPrint}));
            for (const platform::MessageRequest& box : messages.shown()) {
                QCOMPARE(box.icon, platform::MsgIcon::Exclamation);
                QCOMPARE(box.title, QStringLiteral("ポルカン給与"));
            }
        }
        QCOMPARE(tableSnapshot(QStringLiteral("NENTYO")), records);
        QCOMPARE(tableSnapshot(QStringLiteral("MEISAI")), statements);
        QCOMPARE(pdf.files, QStringList());
        QCOMPARE(pdf.filesLeft(), QStringList());

        // Mended, the year reads in full again: stored with December's amount, and printed.
        for (const QString& sql : mends)
            QVERIFY2(common::db().execute(sql), qPrintable(sql));
        {
            ScriptedMessages messages;
            if (withRecord) {
                messages.expect(QStringLiteral("選択されたデータを削除してもよろしいですか？"), MsgAnswer::Yes);
                pressKey(Qt::Key_F3);
            } else {
                chooseEmployee(0);
            }
            QVERIFY(messages.allShown());
        }
        QCOMPARE(m_form->ShownCode(), kFirst);
        QCOMPARE(totals()->text(1, 1), QStringLiteral("3,600,000"));
        QCOMPARE(totals()->text(2, 1), QStringLiteral("400,000"));
        const double difference = kojyo(19)->value();
        pressKey(Qt::Key_F1);
        QCOMPARE(nentyoRows(kYear, kFirst), 1);
        QCOMPARE(nentyo(QStringLiteral("syoyo"), kYear, kFirst), QVariant(400000.0));
        QCOMPARE(decemberAmount(kYear, kFirst), QVariant(difference));
        pressKey(Qt::Key_F5);
        QCOMPARE(pdf.files.size(), 1);
    }

    // Every stored number of the record that cannot be read is named by the caption of the field it
    // is shown in, and mended by deleting the record: one caption per field, the previous
    // employer's social insurance within the one from pay. The choice of the adjustment is read
    // as a text ("1" chooses する) and never stops a load.
    void everyUnreadableStoredNumberIsNamedByItsField()
    {
        const QString head = kYear + QStringLiteral("年の年末調整データ（00001）の「");
        const QString tail = QStringLiteral("」を読み込めなかったため、登録できません。\n") + kMendRecord;
        QMap<QString, QStringList> columnsOf;
        for (const common::ColumnDef& c : common::table(u"NENTYO").columns) {
            if (c.kind != common::ColumnKind::Number || c.name == QStringLiteral("NETYOKBN"))
                continue;
            QVERIFY(common::db().execute(QStringLiteral("DELETE FROM NENTYO")));
            QVERIFY(addRow(QStringLiteral("NENTYO"), {{QStringLiteral("CID"), kCid},
                                                      {QStringLiteral("SIKYUYEAR"), kYear},
                                                      {QStringLiteral("JGICODE"), kFirst},
                                                      {QStringLiteral("NETYOKBN"), QStringLiteral("1")}}));
            QVERIFY(common::db().execute(QStringLiteral("UPDATE NENTYO SET %1 = 9e999").arg(c.name)));
            {
                ScriptedMessages messages;
                messages.expect(kErrorReport);
                open();
                QVERIFY2(messages.allShown(), qPrintable(c.name));
            }
            ScriptedMessages messages;
            messages.expect(QString());
            pressKey(Qt::Key_F1);
            QCOMPARE(messages.shown().size(), 1);
            const QString text = messages.shown().first().text;
            QVERIFY2(text.startsWith(head) && text.endsWith(tail), qPrintable(c.name + QLatin1Char(' ') + text));
            const QString caption = text.mid(head.size(), text.size() - head.size() - tail.size());
            QVERIFY2(!caption.isEmpty() && !caption.contains(QStringLiteral("「")), qPrintable(c.name));
            columnsOf[caption].append(c.name);
            QCOMPARE(nentyoRows(kYear, kFirst), 1);
            delete m_form;
        }
        for (auto it = columnsOf.cbegin(); it != columnsOf.cend(); ++it) {
            if (it.value().size() > 1)
                QCOMPARE(it.value(), (QStringList{QStringLiteral("MAEHOKEN"), QStringLiteral("HOKEN1")}));
        }
        QCOMPARE(columnsOf.value(QStringLiteral("老人のその他")), QStringList{QStringLiteral("FAMINUM3")});
        QCOMPARE(columnsOf.value(QStringLiteral("給料・手当等の金額")), QStringList{QStringLiteral("kyuryo")});
        QCOMPARE(columnsOf.value(QStringLiteral("配偶者")), QStringList{QStringLiteral("HAIGUKBN")});
        QCOMPARE(columnsOf.value(QStringLiteral("所得金額調整控除適用")), QStringList{QStringLiteral("TYOUSEISW")});
    }

    // On ordinary data nothing is refused: the year is stored with December's amount, the slip
    // printed, and the same again after the employee is chosen anew.
    void ordinaryYearIsStoredAndPrinted()
    {
        testing_support::PdfPrinterScope pdf;
        ScriptedMessages none;
        open();
        type(number(QStringLiteral("txtFuyo(0)")), QStringLiteral("1"));
        const double difference = kojyo(19)->value();
        // Taxable 1,065,000: 53,250 with the surtax 54,368.25, final 54,300.
        QCOMPARE(difference, 84000.0 - 54300.0);
        pressKey(Qt::Key_F1);
        QCOMPARE(nentyo(QStringLiteral("FAMINUM"), kYear, kFirst), QVariant(1.0));
        QCOMPARE(decemberAmount(kYear, kFirst), QVariant(difference));
        pressKey(Qt::Key_F5);
        QCOMPARE(pdf.files.size(), 1);
        chooseEmployee(1);
        chooseEmployee(0);
        QCOMPARE(number(QStringLiteral("txtFuyo(0)"))->value(), 1.0);
        pressKey(Qt::Key_F1);
        QCOMPARE(nentyoRows(kYear, kFirst), 1);
        pressKey(Qt::Key_F5);
        QCOMPARE(pdf.files.size(), 2);
        QCOMPARE(none.shownTexts(), QStringList());
    }

    // Last year's record cannot be read: the take-over reports it and takes nothing over, so the
    // screen holds this year's declarations alone, which F1 stores as they are shown.
    void takeOverOfAnUnreadableRecordTakesNothing()
    {
        QVERIFY(addRow(QStringLiteral("NENTYO"), {{QStringLiteral("CID"), kCid},
                                                  {QStringLiteral("SIKYUYEAR"), kLastYear},
                                                  {QStringLiteral("JGICODE"), kFirst},
                                                  {QStringLiteral("TEKIYO1"), QStringLiteral("前年の摘要")},
                                                  {QStringLiteral("FAMINUM"), QStringLiteral("2")}}));
        QVERIFY(common::db().execute(QStringLiteral("UPDATE NENTYO SET FAMINUM1 = 'abc'")));
        open();
        type(number(QStringLiteral("txtFuyo(4)")), QStringLiteral("1"));
        {
            ScriptedMessages messages;
            messages.expect(kErrorReport);
            pressKey(Qt::Key_F2);
            QVERIFY(messages.allShown());
        }
        QCOMPARE(textField(QStringLiteral("txtTekiyo(0)"))->text(), QString());
        QCOMPARE(number(QStringLiteral("txtFuyo(0)"))->value(), 0.0);
        QCOMPARE(number(QStringLiteral("txtFuyo(4)"))->value(), 1.0);
        ScriptedMessages none;
        pressKey(Qt::Key_F1);
        QCOMPARE(nentyo(QStringLiteral("FAMINUM"), kYear, kFirst), QVariant(0.0));
        QCOMPARE(nentyo(QStringLiteral("FAMINUM4"), kYear, kFirst), QVariant(1.0));
        QCOMPARE(nentyo(QStringLiteral("TEKIYO1"), kYear, kFirst), QVariant(QString()));
    }

    // Last year's declarations come over; this year's amounts and choices stay.
    void takeOverCopiesLastYearsDeclarationsOnly()
    {
        QVERIFY(addRow(QStringLiteral("NENTYO"),
                       {{QStringLiteral("CID"), kCid},
                        {QStringLiteral("SIKYUYEAR"), kLastYear},
                        {QStringLiteral("JGICODE"), kFirst},
                        {QStringLiteral("TEKIYO2"), QStringLiteral("前年の摘要")},
                        {QStringLiteral("FAMINUM"), QStringLiteral("2")},
                        {QStringLiteral("FAMINUM4"), QStringLiteral("1")},
                        {QStringLiteral("HAIGUKBN"), QStringLiteral("1")},
                        {QStringLiteral("OLDHAIGU"), QStringLiteral("1")},
                        {QStringLiteral("HAIGUSYANAME"), QStringLiteral("山田 花子")},
                        {QStringLiteral("HAIGUSYAMYNUM"), QStringLiteral("123456789012")},
                        {QStringLiteral("GAKUSEI"), QStringLiteral("1")},
                        {QStringLiteral("RESTARTDATE"), QStringLiteral("20190401")},
                        {QStringLiteral("JYUTAKUKARIFLAG1"), QStringLiteral("認")},
                        {QStringLiteral("JYUTAKUKARIZAN1"), QStringLiteral("25000000")},
                        {QStringLiteral("FAMINAME1"), QStringLiteral("山田 一郎")},
                        {QStringLiteral("FAMI5"), QStringLiteral("五人目")},
                        {QStringLiteral("NESYOMYNUM2"), QStringLiteral("300000000002")},
                        {QStringLiteral("HAIGUMONEY"), QStringLiteral("900000")},
                        {QStringLiteral("NETYOKBN"), QStringLiteral("0")},
                        {QStringLiteral("TYOUSEISW"), QStringLiteral("1")},
                        {QStringLiteral("KKMNENKIN"), QStringLiteral("190000")},
                        {QStringLiteral("TOKUKOJYO"), QStringLiteral("40000")},
                        {QStringLiteral("MAETEX"), QStringLiteral("777")},
                        {QStringLiteral("SEMEHOKEN"), QStringLiteral("60000")}}));
        open();
        kojyo(0)->setValue(50000);
        kojyo(16)->setValue(1000);
        number(QStringLiteral("txtKKMNenkin"))->setValue(12000);
        const QString code = m_form->ShownCode();
        pressKey(Qt::Key_F2);
        QCOMPARE(textField(QStringLiteral("txtTekiyo(1)"))->text(), QStringLiteral("前年の摘要"));
        QCOMPARE(number(QStringLiteral("txtFuyo(0)"))->value(), 2.0);
        QCOMPARE(number(QStringLiteral("txtFuyo(4)"))->value(), 1.0);
        QVERIFY(radio(QStringLiteral("opHaigusya(0)"))->isChecked());
        QVERIFY(box(QStringLiteral("chkOldHaigusya"))->isChecked());
        QCOMPARE(sheet(QStringLiteral("spHaigusya"))->text(1, 1), QStringLiteral("山田 花子"));
        QCOMPARE(sheet(QStringLiteral("spHaigusya"))->text(3, 1), QStringLiteral("123456789012"));
        QVERIFY(box(QStringLiteral("chkSyogaisya(3)"))->isChecked());
        QCOMPARE(textField(QStringLiteral("txtsYear"))->text(), QStringLiteral("2019"));
        QCOMPARE(textField(QStringLiteral("txtsDay"))->text(), QStringLiteral("01"));
        QCOMPARE(control<QComboBox>(QStringLiteral("cmbJyutakuKariFlag1"))->currentText(), QStringLiteral("認"));
        QCOMPARE(number(QStringLiteral("txtJyutakuKariZan1"))->value(), 25000000.0);
        QCOMPARE(sheet(QStringLiteral("spFuyo"))->text(1, 1), QStringLiteral("山田 一郎"));
        QCOMPARE(sheet(QStringLiteral("spFuyo"))->text(5, 1), QStringLiteral("五人目"));
        QCOMPARE(sheet(QStringLiteral("spFuyo16"))->text(2, 3), QStringLiteral("300000000002"));
        // Not taken over: the spouse's income, the choice, the adjustment box, the pension, the
        // credit, the carried-over tax and the premiums.
        QCOMPARE(kojyo(0)->value(), 50000.0);
        QVERIFY(radio(QStringLiteral("opNentyo(0)"))->isChecked());
        QVERIFY(!box(QStringLiteral("chkTyouseiOn"))->isChecked());
        QCOMPARE(number(QStringLiteral("txtKKMNenkin"))->value(), 12000.0);
        QCOMPARE(kojyo(16)->value(), 1000.0);
        QCOMPARE(number(QStringLiteral("txtKurikosi(0)"))->value(), 0.0);
        QCOMPARE(kojyo(3)->value(), 0.0);
        QCOMPARE(m_form->ShownCode(), code);
        // Recalculated: elderly spouse, two dependants and the working student.
        QCOMPARE(kojyo(12)->value(), 480000.0 + 2 * 380000.0 + 480000.0 + 270000.0);
        // Nothing is stored by the take-over.
        QCOMPARE(m_scene->count(QStringLiteral("NENTYO")), 1);

        // The second employee has no record last year: nothing changes, nothing is said.
        chooseEmployee(1);
        kojyo(7)->setValue(333);
        pressKey(Qt::Key_F2);
        QCOMPARE(kojyo(7)->value(), 333.0);
        QCOMPARE(number(QStringLiteral("txtFuyo(0)"))->value(), 0.0);
    }

    void takeOverOfARecordWithoutSpouseClearsTheShownSpouse()
    {
        QVERIFY(addRow(QStringLiteral("NENTYO"), {{QStringLiteral("CID"), kCid},
                                                  {QStringLiteral("SIKYUYEAR"), kLastYear},
                                                  {QStringLiteral("JGICODE"), kFirst},
                                                  {QStringLiteral("HAIGUKBN"), QStringLiteral("0")},
                                                  {QStringLiteral("HAIGUSYANAME"), QStringLiteral("旧配偶者")}}));
        open();
        radio(QStringLiteral("opHaigusya(0)"))->click();
        sheet(QStringLiteral("spHaigusya"))->setText(1, 1, QStringLiteral("今の配偶者"));
        pressKey(Qt::Key_F2);
        QVERIFY(radio(QStringLiteral("opHaigusya(1)"))->isChecked());
        QCOMPARE(sheet(QStringLiteral("spHaigusya"))->text(1, 1), QString());
        QVERIFY(!sheet(QStringLiteral("spHaigusya"))->isEnabled());
    }

    // A stored category is shown whole, as a stored text in a text field: a character the code
    // page cannot hold (written outside the program) is not lost on loading, and one the backup
    // changes shows in the form it gives back. Saved again, the record keeps what the list shows.
    void storedCategoryLosesNothingOnLoad()
    {
        QVERIFY(addRow(QStringLiteral("NENTYO"), {{QStringLiteral("CID"), kCid},
                                                  {QStringLiteral("SIKYUYEAR"), kYear},
                                                  {QStringLiteral("JGICODE"), kFirst},
                                                  {QStringLiteral("JYUTAKUKARIFLAG1"), QStringLiteral("住♡𠮷")},
                                                  {QStringLiteral("JYUTAKUKARIFLAG2"), QStringLiteral("認〜")}}));
        open();
        QCOMPARE(control<QComboBox>(QStringLiteral("cmbJyutakuKariFlag1"))->currentText(), QStringLiteral("住♡𠮷"));
        QCOMPARE(control<QComboBox>(QStringLiteral("cmbJyutakuKariFlag2"))->currentText(), QStringLiteral("認～"));
        pressKey(Qt::Key_F1);
        QCOMPARE(nentyo(QStringLiteral("JYUTAKUKARIFLAG1"), kYear, kFirst).toString(), QStringLiteral("住♡𠮷"));
        QCOMPARE(nentyo(QStringLiteral("JYUTAKUKARIFLAG2"), kYear, kFirst).toString(), QStringLiteral("認～"));
    }

    // Stored residence dates edited outside the program, with a character outside the basic
    // plane at each place the date is split: every field shows it whole (none shows half a
    // character), and a save keeps the stored texts unchanged.
    void storedResidenceDatesWithPairsShowWholeCharacters()
    {
        const QString k = QStringLiteral("𠮷");
        const QString first = QStringLiteral("202") + k + QStringLiteral("0") + k + QStringLiteral("1") + k;
        const QString second = k + k + k + k + QStringLiteral("1") + k + k + QStringLiteral("5");
        QVERIFY(addRow(QStringLiteral("NENTYO"), {{QStringLiteral("CID"), kCid},
                                                  {QStringLiteral("SIKYUYEAR"), kYear},
                                                  {QStringLiteral("JGICODE"), kFirst},
                                                  {QStringLiteral("RESTARTDATE"), first},
                                                  {QStringLiteral("RESTARTDATE2"), second}}));
        open();
        const struct {
            const char* field;
            QString shown;
        } fields[] = {
            {"txtsYear", QStringLiteral("202") + k},  {"txtsMonth", QStringLiteral("0") + k},
            {"txtsDay", QStringLiteral("1") + k},     {"txtsYear2", k + k + k + k},
            {"txtsMonth2", QStringLiteral("1") + k}, {"txtsDay2", k + QStringLiteral("5")},
        };
        for (const auto& f : fields) {
            const QString shown = textField(QString::fromLatin1(f.field))->text();
            QVERIFY2(shown.isValidUtf16(), f.field);
            QVERIFY2(shown == f.shown, f.field);
        }
        pressKey(Qt::Key_F1);
        QCOMPARE(nentyo(QStringLiteral("RESTARTDATE"), kYear, kFirst).toString(), first);
        QCOMPARE(nentyo(QStringLiteral("RESTARTDATE2"), kYear, kFirst).toString(), second);
    }

    void storedCategoryAndChoicesShowOnLoad()
    {
        QVERIFY(addRow(QStringLiteral("NENTYO"), {{QStringLiteral("CID"), kCid},
                                                  {QStringLiteral("SIKYUYEAR"), kYear},
                                                  {QStringLiteral("JGICODE"), kFirst},
                                                  {QStringLiteral("kyuryo"), QStringLiteral("1000000")},
                                                  {QStringLiteral("JYUTAKUKARIFLAG2"), QStringLiteral("増（特）")},
                                                  {QStringLiteral("HAIGUKBN"), QStringLiteral("3")},
                                                  {QStringLiteral("HAIGUSYANAME"), QStringLiteral("表示しない")},
                                                  {QStringLiteral("NETYOKBN"), QStringLiteral("2")},
                                                  {QStringLiteral("HOKEN1"), QStringLiteral("1000")},
                                                  {QStringLiteral("MAEHOKEN"), QStringLiteral("234")}}));
        open();
        QCOMPARE(control<QComboBox>(QStringLiteral("cmbJyutakuKariFlag2"))->currentText(), QStringLiteral("増（特）"));
        QCOMPARE(control<QComboBox>(QStringLiteral("cmbJyutakuKariFlag1"))->currentText(), QString());
        QVERIFY(radio(QStringLiteral("opHaigusya(1)"))->isChecked());
        QCOMPARE(sheet(QStringLiteral("spHaigusya"))->text(1, 1), QString());
        QVERIFY(radio(QStringLiteral("opNentyo(1)"))->isChecked());
        QCOMPARE(kojyo(6)->value(), 1234.0);
        QCOMPARE(totals()->text(1, 1), QStringLiteral("1,000,000"));
        QCOMPARE(totals()->text(2, 1), QString());
    }
};

ARDO_QTEST_MAIN(inpNentyoTest)
#include "inpNentyoTest.moc"
