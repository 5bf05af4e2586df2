#include "MastersScene.h"
#include "WindowTestHelpers.h"
#include "support/QTestMain.h"
#include "support/TestDatabase.h"
#include "support/WindowScene.h"

#include "common/Log.h"
#include "masters/mstJyugyoin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <limits>

using namespace masters_test;
using platform::MsgAnswer;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

const QString kCid = QStringLiteral("51");
const QString kCannotCalculate = QStringLiteral("金額が大きすぎるため、計算できません。入力内容を確認して下さい。");

QStringList storedRow(const QString& code)
{
    return testing_support::readRow(QStringLiteral("SELECT * FROM JYUGYOIN WHERE CID = ? AND JGICODE = ?"), {kCid, code});
}

// Every JYUGYOIN row as SQLite holds it, each column's type and quoted value, so that a refused
// save is seen to leave the table byte for byte (an infinity and the text 'NaN' included).
QString storedTable()
{
    QStringList columns;
    for (const common::ColumnDef& c : common::table(u"JYUGYOIN").columns)
        columns.append(QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(c.name));
    QStringList rows;
    auto rs = common::db().query(QStringLiteral("SELECT ") + columns.join(QStringLiteral(" || '|' || "))
                                 + QStringLiteral(" FROM JYUGYOIN ORDER BY CID, JGICODE"));
    while (rs && rs->next())
        rows.append(rs->value(0).toString());
    return rows.join(QLatin1Char('\n'));
}

// An employee with a value in every column, as the program stores one: a refused save that
// stored the screen would show in any of them.
void addFullEmployee(const QString& code, const QString& name)
{
    QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, code,
                   {{QStringLiteral("JGINAME"), name}, {QStringLiteral("JGIKANA"), QStringLiteral("ヤマダ")},
                    {QStringLiteral("SEX"), QStringLiteral("女")}, {QStringLiteral("BIRTHDAY"), QStringLiteral("19800401")},
                    {QStringLiteral("ZIP"), QStringLiteral("100-0001")}, {QStringLiteral("ADD1"), QStringLiteral("東京都")},
                    {QStringLiteral("ADD2"), QStringLiteral("1-1")}, {QStringLiteral("TELNO"), QStringLiteral("03-1234-5678")},
                    {QStringLiteral("JGIKBN"), QStringLiteral("1")}, {QStringLiteral("SYOKUMU"), QStringLiteral("経理")},
                    {QStringLiteral("NYUSYABI"), QStringLiteral("20011015")}, {QStringLiteral("TAISYABI"), QString()},
                    {QStringLiteral("KIHONKYU"), QStringLiteral("200000")}, {QStringLiteral("YHOSYU"), QStringLiteral("50000")},
                    {QStringLiteral("FOODTEATE"), QStringLiteral("5000")}, {QStringLiteral("TUKINTEATE"), QStringLiteral("12000")},
                    {QStringLiteral("SIKACODE"), QStringLiteral("2")}, {QStringLiteral("HOMETEATE"), QStringLiteral("20000")},
                    {QStringLiteral("FAMITEATE"), QStringLiteral("8000")}, {QStringLiteral("FUKACODE"), QStringLiteral("1")},
                    {QStringLiteral("HEALTH"), QStringLiteral("9800")}, {QStringLiteral("NENKIN"), QStringLiteral("18300")},
                    {QStringLiteral("SIMIZEI"), QStringLiteral("7000")}, {QStringLiteral("TIMEMONEY"), QStringLiteral("1250.5")},
                    {QStringLiteral("FAMINUM"), QStringLiteral("2")}, {QStringLiteral("HAIGUKBN"), QStringLiteral("1")},
                    {QStringLiteral("CHILD1"), QStringLiteral("1")},
                    {QStringLiteral("CHILD2"), QStringLiteral("0")}, {QStringLiteral("GAIJINKBN"), QStringLiteral("1")},
                    {QStringLiteral("KEHOKBN"), QStringLiteral("1")}, {QStringLiteral("KOYOKBN"), QStringLiteral("0")},
                    {QStringLiteral("CALCUTAX"), QStringLiteral("1")}, {QStringLiteral("MYNUMBER"), QStringLiteral("123456789012")}}));
}

const QString kShownEmpty = QStringLiteral("を読み込めなかったため、空欄で表示しています。\n空欄で表示した項目を入力してから、登録して下さい。");
const QString kRefusedUntilTyped = QStringLiteral("を読み込めなかったため、登録できません。\n空欄で表示した項目を入力してから、登録して下さい。");

} // namespace

class mstJyugyoinTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_scene;
    QPointer<masters::mstJyugyoin> m_form;

    masters::mstJyugyoin* open()
    {
        m_form = testing_support::showActive(new masters::mstJyugyoin);
        return m_form;
    }

    // Types a code into the code field and leaves it for the name field.
    void typeCode(const QString& code)
    {
        auto* field = textField(m_form, "txtCode");
        field->setFocus();
        field->setText(code);
        textField(m_form, "txtName")->setFocus();
        QCoreApplication::processEvents();
    }

    QString text(const char* name) { return textField(m_form, name)->text(); }
    double value(const char* name) { return numberField(m_form, name)->value(); }
    QComboBox* list(const char* name) { return control<QComboBox>(m_form, name); }
    QCheckBox* check(const char* name) { return control<QCheckBox>(m_form, name); }

private Q_SLOTS:
    void init()
    {
        m_scene = std::make_unique<TestDatabase>();
        m_scene->addCurrentCompany(kCid, QStringLiteral("テスト商事")); // 160 standard hours
        QVERIFY(addRow(QStringLiteral("SIKAKU"), kCid, QString(),
                       {{QStringLiteral("SIKACODE"), QStringLiteral("1")}, {QStringLiteral("SIKANAME"), QStringLiteral("簿記")},
                        {QStringLiteral("SIKAMONEY"), QStringLiteral("3000")}}));
        QVERIFY(addRow(QStringLiteral("SIKAKU"), kCid, QString(),
                       {{QStringLiteral("SIKACODE"), QStringLiteral("2")}, {QStringLiteral("SIKANAME"), QStringLiteral("宅建")},
                        {QStringLiteral("SIKAMONEY"), QStringLiteral("10000")}}));
        QVERIFY(addRow(QStringLiteral("FUKAKYU"), kCid, QString(),
                       {{QStringLiteral("FUKACODE"), QStringLiteral("1")}, {QStringLiteral("FUKANAME"), QStringLiteral("主任")},
                        {QStringLiteral("FUKAMONEY"), QStringLiteral("10000")}}));
        QVERIFY(addRow(QStringLiteral("FUKAKYU"), kCid, QString(),
                       {{QStringLiteral("FUKACODE"), QStringLiteral("B")}, {QStringLiteral("FUKANAME"), QStringLiteral("課長")},
                        {QStringLiteral("FUKAMONEY"), QStringLiteral("30000")}}));
    }

    void cleanup()
    {
        delete m_form;
        m_scene.reset();
    }

    void opensOnTheEmptyRecordWithTheCodeLists()
    {
        auto* form = open();
        QCOMPARE(form->windowTitle(), QStringLiteral("従業員マスタ保守 - テスト商事"));
        QCOMPARE(list("cmbSikaku")->count(), 2);
        QCOMPARE(list("cmbSikaku")->itemText(1), QStringLiteral("2 宅建 ¥10,000"));
        QCOMPARE(list("cmbFukaq")->currentText(), QStringLiteral("1 主任 ¥10,000"));
        // Each list shows its item from the start, where the code stands.
        QCOMPARE(list("cmbSikaku")->lineEdit()->cursorPosition(), 0);
        QCOMPARE(list("cmbFukaq")->lineEdit()->cursorPosition(), 0);
        QCOMPARE(list("cmbKubun")->currentText(), QStringLiteral("1.正社員"));
        QCOMPARE(list("cmbSeibetu")->currentText(), QStringLiteral("男"));
        QVERIFY(check("chkKoyohoken")->isChecked());
        QVERIFY(check("chkTax")->isChecked());
        QVERIFY(!check("chkKaigoHoken")->isChecked());
        QCOMPARE(control<QLabel>(form, "lblNenrei")->text(), QStringLiteral("日"));
        QVERIFY(!form->dataChanged());
        QVERIFY(!control<QPushButton>(form, "cmdPrint")->isEnabled());
    }

    void codeIsNormalisedWhenTheFieldIsLeft_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("digit") << "7" << "00007";
        QTest::newRow("letter then digit") << "X7" << "X0007";
        QTest::newRow("lower case") << "a1" << "A0001";
        QTest::newRow("digit inside") << "AB1C" << "AB01C";
        QTest::newRow("no digit") << "x" << "X0000";
        QTest::newRow("digit first") << "1A" << "0001A";
        QTest::newRow("five characters") << "abcde" << "ABCDE";
        QTest::newRow("blank") << "" << "";
    }

    void codeIsNormalisedWhenTheFieldIsLeft()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        open();
        typeCode(typed);
        QCOMPARE(text("txtCode"), expected);
    }

    void everyColumnTravelsThroughSaveAndLoad()
    {
        auto* form = open();
        typeCode(QStringLiteral("a12"));
        textField(form, "txtName")->setText(QStringLiteral("山田 花子"));
        textField(form, "txtKana")->setText(QStringLiteral("ヤマダ ハナコ"));
        list("cmbSeibetu")->setCurrentIndex(1);
        textField(form, "txtsYear")->setText(QStringLiteral("1980"));
        textField(form, "txtsMonth")->setText(QStringLiteral("04"));
        textField(form, "txtsDay")->setText(QStringLiteral("01"));
        textField(form, "txtMyNumber")->setText(QStringLiteral("123456789012"));
        check("chkGaijin")->setChecked(true);
        textField(form, "txtTel")->setText(QStringLiteral("03-1234-5678"));
        textField(form, "txtYubin")->setText(QStringLiteral("100-0001"));
        textField(form, "txtAdd1")->setText(QStringLiteral("東京都千代田区"));
        textField(form, "txtAdd2")->setText(QStringLiteral("1-1-1"));
        list("cmbKubun")->setCurrentIndex(0);
        textField(form, "txtSyokumu")->setText(QStringLiteral("経理"));
        textField(form, "txtYear")->setText(QStringLiteral("2001"));
        textField(form, "txtMonth")->setText(QStringLiteral("10"));
        textField(form, "txtDay")->setText(QStringLiteral("15"));
        textField(form, "txtTYear")->setText(QStringLiteral("2024"));
        textField(form, "txtTMonth")->setText(QStringLiteral("03"));
        textField(form, "txtTDay")->setText(QStringLiteral("31"));
        check("chkKoyohoken")->setChecked(false);
        check("chkTax")->setChecked(false);
        check("chkKaigoHoken")->setChecked(true);
        numberField(form, "txtKihonQ")->setValue(200000);
        numberField(form, "txtYHosyu")->setValue(300000);
        numberField(form, "txtTukin")->setValue(12000);
        numberField(form, "txtFood")->setValue(5000);
        numberField(form, "txtHome")->setValue(20000);
        check("chkFamily1")->setChecked(true);
        check("chkFamily3")->setChecked(true);
        numberField(form, "txtFamily")->setValue(8000);
        numberField(form, "txtFuyoman")->setValue(2);
        list("cmbSikaku")->setCurrentIndex(1);
        list("cmbFukaq")->setCurrentIndex(1);
        numberField(form, "txtTimeMoney")->setValue(1500);
        numberField(form, "txtHealth")->setValue(9800);
        numberField(form, "txtNenkin")->setValue(18300);
        numberField(form, "txtSiminTax")->setValue(7000);
        QVERIFY(form->dataChanged());
        form->cmdWrite_Click();

        const QStringList expected{
            "51", "A0012", "山田 花子", "ヤマダ ハナコ", "女", "19800401", "100-0001", "東京都千代田区", "1-1-1",
            "03-1234-5678", "0", "経理", "20011015", "20240331", "200000", "300000", "5000", "12000", "2", "20000",
            "8000", "B", "9800", "18300", "7000", "0", "0", "0", "1500", "2", "1", "0", "1", "1", "1", "0", "0",
            "123456789012"};
        QCOMPARE(storedRow(QStringLiteral("A0012")), expected);
        // After the save the window shows the empty record again.
        QCOMPARE(text("txtCode"), QString());
        QCOMPARE(text("txtName"), QString());
        QCOMPARE(form->loadedCode(), QString());

        typeCode(QStringLiteral("A12"));
        QCOMPARE(form->loadedCode(), QStringLiteral("A0012"));
        QCOMPARE(text("txtName"), QStringLiteral("山田 花子"));
        QCOMPARE(text("txtKana"), QStringLiteral("ヤマダ ハナコ"));
        QCOMPARE(list("cmbSeibetu")->currentText(), QStringLiteral("女"));
        QCOMPARE(text("txtsYear") + text("txtsMonth") + text("txtsDay"), QStringLiteral("19800401"));
        QCOMPARE(text("txtMyNumber"), QStringLiteral("123456789012"));
        QCOMPARE(list("cmbKubun")->currentText(), QStringLiteral("0.役員"));
        QCOMPARE(text("txtTYear") + text("txtTMonth") + text("txtTDay"), QStringLiteral("20240331"));
        QCOMPARE(list("cmbSikaku")->currentText(), QStringLiteral("2 宅建 ¥10,000"));
        QCOMPARE(list("cmbFukaq")->currentText(), QStringLiteral("B 課長 ¥30,000"));
        QCOMPARE(value("txtYHosyu"), 300000.0);
        QCOMPARE(value("txtTimeMoney"), 1500.0); // taken as stored, not recomputed
        QVERIFY(check("chkGaijin")->isChecked());
        QVERIFY(!check("chkKoyohoken")->isChecked());
        QVERIFY(check("chkFamily3")->isChecked());
        QVERIFY(!check("chkFamily2")->isChecked());
        QVERIFY(!form->dataChanged());
        // Saving the loaded record again writes the same row.
        form->cmdWrite_Click();
        QCOMPARE(storedRow(QStringLiteral("A0012")), expected);
    }

    void storedFractionsComeBackAndAreSavedUnchanged()
    {
        // Stored fractions (an hourly wage of 1362.5, a pay of 200000.5) come back as they are,
        // not as whole yen, and a save with no edit stores them unchanged.
        QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("TIMEMONEY"), QStringLiteral("1362.5")}, {QStringLiteral("KIHONKYU"), QStringLiteral("200000.5")},
                        {QStringLiteral("SIMIZEI"), QStringLiteral("-0.25")}, {QStringLiteral("FAMINUM"), QStringLiteral("1.5")}}));
        const auto numbers = [] {
            return readValue(QStringLiteral("SELECT KIHONKYU || '|' || SIMIZEI || '|' || TIMEMONEY || '|' || FAMINUM FROM JYUGYOIN"))
                .toString();
        };
        QCOMPARE(numbers(), QStringLiteral("200000.5|-0.25|1362.5|1.5"));
        auto* form = open();
        typeCode(QStringLiteral("1"));
        QVERIFY(!form->dataChanged());
        form->cmdWrite_Click();
        QCOMPARE(text("txtCode"), QString());
        QCOMPARE(numbers(), QStringLiteral("200000.5|-0.25|1362.5|1.5"));
    }

    void unknownCodeShowsTheEmptyRecordWithoutAMessage()
    {
        auto* form = open();
        textField(form, "txtAdd1")->setText(QStringLiteral("残らない"));
        typeCode(QStringLiteral("Z9"));
        QCOMPARE(text("txtCode"), QStringLiteral("Z0009"));
        QCOMPARE(text("txtAdd1"), QString());
        QVERIFY(!form->dataChanged());
    }

    void loadOfAMissingCodeNeverLetsASaveWipeAnotherEmployee()
    {
        // A missed code becomes the loaded one: retyping the earlier code loads that employee
        // again, so the next save never replaces it with blank defaults.
        auto* form = open();
        typeCode(QStringLiteral("A1"));
        textField(form, "txtName")->setText(QStringLiteral("残る人"));
        numberField(form, "txtKihonQ")->setValue(250000);
        form->cmdWrite_Click();
        typeCode(QStringLiteral("A1"));
        QCOMPARE(text("txtName"), QStringLiteral("残る人"));
        typeCode(QStringLiteral("B1")); // not stored
        QCOMPARE(form->loadedCode(), QStringLiteral("B0001"));
        typeCode(QStringLiteral("A1"));
        QCOMPARE(text("txtName"), QStringLiteral("残る人"));
        QCOMPARE(value("txtKihonQ"), 250000.0);
        form->cmdWrite_Click();
        QCOMPARE(readValue(QStringLiteral("SELECT JGINAME FROM JYUGYOIN WHERE JGICODE = 'A0001'")).toString(),
                 QStringLiteral("残る人"));
        // Edits to a new code survive leaving the code field with the same code again.
        typeCode(QStringLiteral("C1"));
        textField(form, "txtName")->setText(QStringLiteral("新人"));
        typeCode(QStringLiteral("c1"));
        QCOMPARE(text("txtName"), QStringLiteral("新人"));
    }

    void functionKeyOneInTheCodeFieldSavesTheScreenUnderTheNormalisedCode()
    {
        // F1 while the code field still has the focus stores what the screen shows under the
        // normalised code; it does not load that (unknown) code first and store an empty employee.
        auto* form = open();
        textField(form, "txtName")->setText(QStringLiteral("新人"));
        numberField(form, "txtKihonQ")->setValue(180000);
        auto* code = textField(form, "txtCode");
        code->setFocus();
        code->setText(QStringLiteral("a1"));
        ScriptedMessages none;
        QTest::keyClick(code, Qt::Key_F1);
        QVERIFY(none.shown().isEmpty());
        QCOMPARE(readValue(QStringLiteral("SELECT JGICODE || '|' || JGINAME || '|' || CAST(KIHONKYU AS INTEGER) FROM JYUGYOIN"))
                     .toString(),
                 QStringLiteral("A0001|新人|180000"));
        QCOMPARE(text("txtCode"), QString());
    }

    void functionKeysInTheCodeFieldNeverLoseWhatTheScreenShows()
    {
        QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("JGINAME"), QStringLiteral("一郎")}, {QStringLiteral("KIHONKYU"), QStringLiteral("100000")}}));
        QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("00002"),
                       {{QStringLiteral("JGINAME"), QStringLiteral("二郎")}, {QStringLiteral("KIHONKYU"), QStringLiteral("200000")}}));
        const auto stored = [](const char* code) {
            return readValue(QStringLiteral("SELECT JGINAME || '|' || CAST(KIHONKYU AS INTEGER) FROM JYUGYOIN WHERE CID = ? AND JGICODE = ?"),
                             {kCid, QString::fromLatin1(code)})
                .toString();
        };
        const QString first = QStringLiteral("一郎|100000");
        const QString second = QStringLiteral("二郎|200000");
        const QString replaceQuestion = QStringLiteral("従業員番号[ 00002 ]は登録済みです。置き換えてもよろしいですか？");
        auto* form = open();
        auto* code = textField(form, "txtCode");
        const auto retypeCodeWithoutLeaving = [&](const QString& typed) {
            code->setFocus();
            code->setText(typed);
        };

        // The edits of 00001 typed over with another stored code: F1 asks before 00002 goes.
        typeCode(QStringLiteral("1"));
        textField(form, "txtName")->setText(QStringLiteral("一郎の編集"));
        retypeCodeWithoutLeaving(QStringLiteral("2"));
        ScriptedMessages m;
        m.expect(replaceQuestion, MsgAnswer::No);
        QTest::keyClick(code, Qt::Key_F1);
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().last().title, QStringLiteral("確認"));
        QCOMPARE(m.shown().last().defaultAnswer, MsgAnswer::No);
        QCOMPARE(stored("00002"), second);
        QCOMPARE(text("txtName"), QStringLiteral("一郎の編集"));
        QCOMPARE(text("txtCode"), QStringLiteral("00002"));
        m.expect(replaceQuestion, MsgAnswer::Yes);
        QTest::keyClick(code, Qt::Key_F1);
        QVERIFY(m.allShown());
        QCOMPARE(stored("00002"), QStringLiteral("一郎の編集|100000"));
        QCOMPARE(stored("00001"), first);

        // The same for an employee typed on an empty screen over a stored code.
        textField(form, "txtName")->setText(QStringLiteral("別人"));
        retypeCodeWithoutLeaving(QStringLiteral("2"));
        m.expect(replaceQuestion, MsgAnswer::No);
        QTest::keyClick(code, Qt::Key_F1);
        QVERIFY(m.allShown());
        QCOMPARE(stored("00002"), QStringLiteral("一郎の編集|100000"));

        // A new code typed over a loaded record takes what the screen shows, without a question.
        typeCode(QStringLiteral("1"));
        retypeCodeWithoutLeaving(QStringLiteral("3"));
        const int asked = m.shown().size();
        QTest::keyClick(code, Qt::Key_F1);
        QCOMPARE(m.shown().size(), asked);
        QCOMPARE(stored("00003"), first);
        QCOMPARE(stored("00001"), first);

        // F3 over a code typed without leaving loads that record first and does nothing more;
        // the next F3 asks over the record that will go.
        typeCode(QStringLiteral("1"));
        retypeCodeWithoutLeaving(QStringLiteral("3"));
        QTest::keyClick(code, Qt::Key_F3);
        QCOMPARE(m.shown().size(), asked);
        QCOMPARE(text("txtName"), QStringLiteral("一郎"));
        QCOMPARE(form->loadedCode(), QStringLiteral("00003"));
        QString shownAtQuestion;
        const platform::MessageHandler previous = platform::setMessageHandler([&](const platform::MessageRequest&) {
            shownAtQuestion = text("txtCode") + QLatin1Char(' ') + text("txtName");
            return MsgAnswer::Yes;
        });
        QTest::keyClick(code, Qt::Key_F3);
        platform::setMessageHandler(previous);
        QCOMPARE(shownAtQuestion, QStringLiteral("00003 一郎"));
        QCOMPARE(countWhere(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("00003")), 0);
        QCOMPARE(stored("00001"), first);
    }

    // An employee row edited outside the program may hold amounts that are no number. The
    // screen shows everything it read, each such amount empty and named in a notice after the
    // error box; F1 and the button refuse to store the screen over the row until each is typed,
    // and the row stays byte for byte. The next employee, read in full, saves as ever.
    void anEmployeeNotReadInFullIsNeverStoredOver_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QStringList>("shownEmpty");
        QTest::addColumn<QString>("named");
        QTest::newRow("basic pay infinite") << "UPDATE JYUGYOIN SET KIHONKYU = 9e999 WHERE JGICODE = '00001'"
                                            << QStringList{"txtKihonQ"} << "「基本給」";
        QTest::newRow("the text NaN in an amount") << "UPDATE JYUGYOIN SET SIMIZEI = 'NaN' WHERE JGICODE = '00001'"
                                                   << QStringList{"txtSiminTax"} << "「市町村民税」";
        QTest::newRow("wage minus infinite") << "UPDATE JYUGYOIN SET TIMEMONEY = -9e999 WHERE JGICODE = '00001'"
                                             << QStringList{"txtTimeMoney"} << "「時間割賃金」";
        QTest::newRow("two values at once")
            << "UPDATE JYUGYOIN SET YHOSYU = 'NaN', KIHONKYU = 9e999 WHERE JGICODE = '00001'"
            << QStringList{"txtKihonQ", "txtYHosyu"} << "「基本給」「役員報酬」";
    }

    void anEmployeeNotReadInFullIsNeverStoredOver()
    {
        QFETCH(QString, breakage);
        QFETCH(QStringList, shownEmpty);
        QFETCH(QString, named);
        addFullEmployee(QStringLiteral("00001"), QStringLiteral("山田 花子"));
        addFullEmployee(QStringLiteral("00002"), QStringLiteral("鈴木 一郎"));
        QVERIFY(common::db().execute(breakage));
        const QString before = storedTable();
        const QString source = QStringLiteral("従業員マスタ（00001）の") + named;
        auto* form = open();
        ScriptedMessages m;
        m.expect(kErrorReport);
        m.expect(source + kShownEmpty);
        typeCode(QStringLiteral("1"));
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().size(), 2);
        QCOMPARE(m.shown().at(1).text, source + kShownEmpty);
        QCOMPARE(m.shown().at(1).icon, platform::MsgIcon::Exclamation);

        // What was read is shown; what was not stands empty, and stays so when passed through.
        QCOMPARE(form->loadedCode(), QStringLiteral("00001"));
        QCOMPARE(text("txtName"), QStringLiteral("山田 花子"));
        QCOMPARE(text("txtMyNumber"), QStringLiteral("123456789012"));
        QCOMPARE(list("cmbSikaku")->currentText(), QStringLiteral("2 宅建 ¥10,000"));
        QVERIFY(!check("chkKoyohoken")->isChecked());
        for (const char* name : {"txtKihonQ", "txtYHosyu", "txtTukin", "txtFood", "txtHome", "txtFamily", "txtFuyoman",
                                 "txtTimeMoney", "txtHealth", "txtNenkin", "txtSiminTax"}) {
            auto* field = numberField(form, name);
            const bool empty = shownEmpty.contains(QLatin1String(name));
            QVERIFY2(field->isEmptyValue() == empty && field->displayText().isEmpty() == empty, name);
        }
        for (const QString& name : shownEmpty) {
            auto* field = numberField(form, name.toLatin1().constData());
            enterAndLeave(field, textField(form, "txtName"));
            QVERIFY2(field->isEmptyValue() && field->displayText().isEmpty(), qPrintable(name));
        }
        QCOMPARE(value("txtNenkin"), 18300.0);
        // No wage is worked out from a basic pay shown empty.
        if (!shownEmpty.contains(QStringLiteral("txtTimeMoney")))
            QCOMPARE(value("txtTimeMoney"), 1250.5);
        // Officer pay that was not read can be typed whatever the kind.
        QCOMPARE(numberField(form, "txtYHosyu")->isEnabled(), shownEmpty.contains(QStringLiteral("txtYHosyu")));

        const QString refusal = source + kRefusedUntilTyped;
        m.expect(refusal);
        form->handleFunctionKey(1);
        m.expect(refusal);
        QTest::mouseClick(control<QPushButton>(form, "cmdWrite"), Qt::LeftButton);
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().size(), 4);
        QCOMPARE(m.shown().at(2).text, refusal);
        QCOMPARE(m.shown().at(3).text, refusal);
        QCOMPARE(storedTable(), before);
        QCOMPARE(text("txtName"), QStringLiteral("山田 花子"));

        // Another employee, read in full, is stored as before.
        typeCode(QStringLiteral("2"));
        textField(form, "txtName")->setText(QStringLiteral("鈴木 次郎"));
        form->handleFunctionKey(1);
        QCOMPARE(m.shown().size(), 4);
        QCOMPARE(storedRow(QStringLiteral("00002")).at(2), QStringLiteral("鈴木 次郎"));
    }

    // The road to mend it in the program: each amount shown empty is typed, and 登録 then stores
    // the employee with the typed values and every other value as it was read. While one is still
    // untyped the refusal names it alone. Typing the basic pay works out the hourly wage again,
    // as leaving that field always does.
    void typingWhatCouldNotBeReadLetsTheEmployeeBeStored_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QStringList>("typedFields");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("stillNamed");
        // The columns that differ from the row as first stored, and how.
        QTest::addColumn<QStringList>("changedColumns");
        QTest::addColumn<QStringList>("changedValues");
        QTest::newRow("officer pay and resident tax")
            << "UPDATE JYUGYOIN SET YHOSYU = 9e999, SIMIZEI = 'NaN'" << QStringList{"txtYHosyu", "txtSiminTax"}
            << QStringList{"300000", "8000"} << "「市町村民税」" << QStringList{"YHOSYU", "SIMIZEI"}
            << QStringList{"300000", "8000"};
        QTest::newRow("basic pay, with the wage worked out again")
            << "UPDATE JYUGYOIN SET KIHONKYU = 9e999" << QStringList{"txtKihonQ"} << QStringList{"225000"} << QString()
            << QStringList{"KIHONKYU", "TIMEMONEY"} << QStringList{"225000", "1500"}; // (225,000 + 5,000 + 10,000) / 160
        QTest::newRow("hourly wage")
            << "UPDATE JYUGYOIN SET TIMEMONEY = 9e999" << QStringList{"txtTimeMoney"} << QStringList{"1400"} << QString()
            << QStringList{"TIMEMONEY"} << QStringList{"1400"};
        QTest::newRow("hourly wage worked out from the basic pay")
            << "UPDATE JYUGYOIN SET TIMEMONEY = 9e999" << QStringList{"txtKihonQ"} << QStringList{"225000"} << QString()
            << QStringList{"KIHONKYU", "TIMEMONEY"} << QStringList{"225000", "1500"};
    }

    void typingWhatCouldNotBeReadLetsTheEmployeeBeStored()
    {
        QFETCH(QString, breakage);
        QFETCH(QStringList, typedFields);
        QFETCH(QStringList, typed);
        QFETCH(QString, stillNamed);
        QFETCH(QStringList, changedColumns);
        QFETCH(QStringList, changedValues);
        addFullEmployee(QStringLiteral("00001"), QStringLiteral("山田 花子"));
        QStringList expected = storedRow(QStringLiteral("00001"));
        for (qsizetype i = 0; i < changedColumns.size(); ++i)
            expected[common::table(u"JYUGYOIN").indexOf(changedColumns.at(i))] = changedValues.at(i);
        QVERIFY(common::db().execute(breakage));
        auto* form = open();
        ScriptedMessages m;
        m.expect(kErrorReport);
        m.expect(kShownEmpty);
        typeCode(QStringLiteral("1"));
        QVERIFY(m.allShown());
        const auto typeInto = [&](qsizetype i) {
            auto* field = numberField(form, typedFields.at(i).toLatin1().constData());
            testing_support::typeOver(field, typed.at(i));
            textField(form, "txtName")->setFocus();
            QCoreApplication::processEvents();
        };
        typeInto(0);
        if (!stillNamed.isEmpty()) {
            const QString refusal = QStringLiteral("従業員マスタ（00001）の") + stillNamed + kRefusedUntilTyped;
            m.expect(refusal);
            form->handleFunctionKey(1);
            QVERIFY(m.allShown());
            QCOMPARE(m.shown().last().text, refusal);
            for (qsizetype i = 1; i < typedFields.size(); ++i)
                typeInto(i);
        }
        const int shown = m.shown().size();
        form->handleFunctionKey(1);
        QCOMPARE(m.shown().size(), shown);
        QCOMPARE(text("txtCode"), QString());
        QCOMPARE(storedRow(QStringLiteral("00001")), expected);
        QCOMPARE(m_scene->count(QStringLiteral("JYUGYOIN")), 1);
    }

    // A read that fails as a whole shows the error box and leaves nothing on the screen that may
    // be stored over the employee: F1 and the button refuse and say to open the screen again,
    // even once the table is back; F3 still asks over the code. Leaving the code field again reads
    // it afresh, and the employee read in full saves as ever.
    void anEmployeeThatCouldNotBeReadAtAllIsNeverStoredOver()
    {
        addFullEmployee(QStringLiteral("00001"), QStringLiteral("山田 花子"));
        const QString before = storedTable();
        QVERIFY(common::db().execute(QStringLiteral("ALTER TABLE JYUGYOIN RENAME TO JYUGYOIN_GONE")));
        auto* form = open();
        ScriptedMessages m;
        m.expect(kErrorReport);
        typeCode(QStringLiteral("1"));
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().size(), 1);
        QCOMPARE(text("txtName"), QString());
        QVERIFY(common::db().execute(QStringLiteral("ALTER TABLE JYUGYOIN_GONE RENAME TO JYUGYOIN")));

        const QString refusal = QStringLiteral("従業員マスタ（00001）を読み込めなかったため、登録できません。\nこの画面を開き直して下さい。");
        m.expect(refusal);
        form->handleFunctionKey(1);
        m.expect(refusal);
        QTest::mouseClick(control<QPushButton>(form, "cmdWrite"), Qt::LeftButton);
        m.expect(QStringLiteral("選択されたデータを削除してもよろしいですか？"), MsgAnswer::No);
        form->handleFunctionKey(3);
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().size(), 4);
        QCOMPARE(m.shown().at(1).text, refusal);
        QCOMPARE(m.shown().at(2).text, refusal);
        QCOMPARE(storedTable(), before);

        auto* code = textField(form, "txtCode");
        code->setFocus();
        textField(form, "txtName")->setFocus();
        QCoreApplication::processEvents();
        QCOMPARE(text("txtName"), QStringLiteral("山田 花子"));
        form->handleFunctionKey(1);
        QCOMPARE(m.shown().size(), 4);
        QCOMPARE(storedTable(), before);
    }

    // The wage is worked out from the company's standard hours and the employee's flagged other
    // allowances. When one of them cannot be read, the error box shows, the wage stays as shown,
    // and 登録 is refused naming it, until a calculation reads it again.
    void aWageIsNeverWorkedOutFromInputsThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("mend");
        QTest::newRow("standard hours") << "UPDATE COMPANY SET KIJYUNTIME = 9e999"
                                        << "会社情報の「月間基準労働時間数」を読み込めなかったため、登録できません。\n"
                                           "会社情報で入力し直してから、この画面を開き直して下さい。"
                                        << "UPDATE COMPANY SET KIJYUNTIME = 160";
        QTest::newRow("flagged other allowance") << "UPDATE SONOTA SET SNTMONEY = 'abc' WHERE SNTCODE = '3'"
                                                 << "その他手当（00001）の「1行目の金額」を読み込めなかったため、登録できません。\n"
                                                    "その他手当設定で入力し直してから、登録して下さい。"
                                                 << "UPDATE SONOTA SET SNTMONEY = 6000 WHERE SNTCODE = '3'";
    }

    void aWageIsNeverWorkedOutFromInputsThatCannotBeRead()
    {
        QFETCH(QString, breakage);
        QFETCH(QString, refusal);
        QFETCH(QString, mend);
        addFullEmployee(QStringLiteral("00001"), QStringLiteral("山田 花子"));
        QVERIFY(addRow(QStringLiteral("SONOTA"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("SNTCODE"), QStringLiteral("3")}, {QStringLiteral("SNTMONEY"), QStringLiteral("6000")},
                        {QStringLiteral("KEISANKBN"), QStringLiteral("1")}}));
        QVERIFY(common::db().execute(breakage));
        const QString before = storedTable();
        auto* form = open();
        typeCode(QStringLiteral("1"));
        auto* pay = numberField(form, "txtKihonQ");
        ScriptedMessages m;
        m.expect(kErrorReport);
        testing_support::typeOver(pay, QStringLiteral("300000"));
        textField(form, "txtName")->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(m.allShown());
        QCOMPARE(value("txtTimeMoney"), 1250.5); // as stored
        m.expect(kErrorReport);
        m.expect(refusal);
        pay->setFocus(); // F1 in the basic pay works the wage out again first
        QCoreApplication::processEvents();
        form->handleFunctionKey(1);
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().last().text, refusal);
        QCOMPARE(storedTable(), before);
        QCOMPARE(value("txtTimeMoney"), 1250.5);

        // Read again (the other allowances' window works the wage out after its save), it counts.
        QVERIFY(common::db().execute(mend));
        form->calculate_timemoney();
        QCOMPARE(value("txtTimeMoney"), 2006.0); // (300,000 + 5,000 + 10,000 + 6,000) / 160 = 2,006.25
        const int shown = m.shown().size();
        form->handleFunctionKey(1);
        QCOMPARE(m.shown().size(), shown);
        QCOMPARE(readValue(QStringLiteral("SELECT KIHONKYU || '|' || TIMEMONEY FROM JYUGYOIN")).toString(),
                 QStringLiteral("300000.0|2006.0"));
    }

    // A code list that cannot be read in full when the window opens leaves an employee's code
    // beyond the rows read shown as no code: no employee is stored until the window is opened
    // again over a list that reads.
    void noEmployeeIsStoredWhileACodeListCouldNotBeRead()
    {
        addFullEmployee(QStringLiteral("00001"), QStringLiteral("山田 花子"));
        QVERIFY(common::db().execute(QStringLiteral("UPDATE SIKAKU SET SIKAMONEY = 9e999 WHERE SIKACODE = '2'")));
        const QString before = storedTable();
        ScriptedMessages m;
        m.expect(kErrorReport);
        auto* form = open();
        QVERIFY(m.allShown());
        typeCode(QStringLiteral("1"));
        QCOMPARE(list("cmbSikaku")->currentText(), QString());
        const QString refusal =
            QStringLiteral("資格マスタを読み込めなかったため、登録できません。\n資格マスタで入力し直してから、この画面を開き直して下さい。");
        m.expect(refusal);
        form->handleFunctionKey(1);
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().last().text, refusal);
        QCOMPARE(storedTable(), before);
        // A new employee as well.
        typeCode(QStringLiteral("9"));
        m.expect(refusal);
        form->handleFunctionKey(1);
        QVERIFY(m.allShown());
        QCOMPARE(m_scene->count(QStringLiteral("JYUGYOIN")), 1);

        // Opened again over a list that reads, the employee saves with its code.
        QVERIFY(common::db().execute(QStringLiteral("UPDATE SIKAKU SET SIKAMONEY = 10000 WHERE SIKACODE = '2'")));
        delete m_form;
        open();
        typeCode(QStringLiteral("1"));
        QCOMPARE(list("cmbSikaku")->currentText(), QStringLiteral("2 宅建 ¥10,000"));
        const int shown = m.shown().size();
        m_form->handleFunctionKey(1);
        QCOMPARE(m.shown().size(), shown);
        QCOMPARE(storedTable(), before);
    }

    void saveAndDeleteRefuseAnEmptyCode()
    {
        auto* form = open();
        ScriptedMessages m;
        m.expect(QStringLiteral("従業員番号を入力してください。"));
        m.expect(QStringLiteral("従業員番号を入力した後、削除ボタンを押して下さい。"));
        form->handleFunctionKey(1);
        form->handleFunctionKey(3);
        QVERIFY(m.allShown());
        QCOMPARE(m_scene->count(QStringLiteral("JYUGYOIN")), 0);
    }

    void deleteTakesTheUpperCasedCodeWithItsAllowancesAndDeductions()
    {
        auto* form = open();
        typeCode(QStringLiteral("A1"));
        form->cmdWrite_Click();
        QVERIFY(addRow(QStringLiteral("SONOTA"), kCid, QStringLiteral("A0001"), {{QStringLiteral("SNTCODE"), QStringLiteral("1")}}));
        QVERIFY(addRow(QStringLiteral("SONOTAKOJYO"), kCid, QStringLiteral("A0001"), {{QStringLiteral("SNTCODE"), QStringLiteral("1")}}));
        QVERIFY(addRow(QStringLiteral("MEISAI"), kCid, QStringLiteral("A0001"), {{QStringLiteral("SIKYUBI"), QStringLiteral("202404")}}));
        auto* code = textField(form, "txtCode");
        code->setFocus();
        code->setText(QStringLiteral("a0001"));
        ScriptedMessages m;
        form->handleFunctionKey(3); // brings the record up
        QCOMPARE(form->loadedCode(), QStringLiteral("A0001"));
        m.expect(QStringLiteral("選択されたデータを削除してもよろしいですか？"), MsgAnswer::No);
        code->setText(QStringLiteral("a0001"));
        form->handleFunctionKey(3);
        QCOMPARE(m_scene->count(QStringLiteral("JYUGYOIN")), 1);
        m.expect(QStringLiteral("選択されたデータを削除してもよろしいですか？"), MsgAnswer::Yes);
        form->handleFunctionKey(3);
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().last().title, QStringLiteral("確認"));
        QCOMPARE(m_scene->count(QStringLiteral("JYUGYOIN")), 0);
        QCOMPARE(m_scene->count(QStringLiteral("SONOTA")), 0);
        QCOMPARE(m_scene->count(QStringLiteral("SONOTAKOJYO")), 0);
        QCOMPARE(m_scene->count(QStringLiteral("MEISAI")), 1);
        QCOMPARE(text("txtCode"), QString());
    }

    void ageLabelCountsABirthdayTodayAsReached()
    {
        auto* form = open();
        const QDate today = QDate::currentDate();
        auto* year = textField(form, "txtsYear");
        auto* month = textField(form, "txtsMonth");
        auto* day = textField(form, "txtsDay");
        auto* label = control<QLabel>(form, "lblNenrei");
        const QDate birthdayToday = today.addYears(-40);
        year->setText(birthdayToday.toString(QStringLiteral("yyyy")));
        month->setText(birthdayToday.toString(QStringLiteral("MM")));
        day->setText(birthdayToday.toString(QStringLiteral("dd")));
        enterAndLeave(day, textField(form, "txtMyNumber"));
        QCOMPARE(label->text(), QStringLiteral("日生まれ(40歳)"));
        const QDate tomorrow = today.addDays(1).addYears(-40);
        if (tomorrow.year() == birthdayToday.year()) { // on 31 December the next day is next year's
            month->setText(tomorrow.toString(QStringLiteral("MM")));
            day->setText(tomorrow.toString(QStringLiteral("dd")));
            enterAndLeave(day, textField(form, "txtMyNumber"));
            QCOMPARE(label->text(), QStringLiteral("日生まれ(39歳)"));
        }
        day->setText(QString());
        enterAndLeave(day, textField(form, "txtMyNumber"));
        QCOMPARE(label->text(), QStringLiteral("日"));
        // A day beyond the month is clamped when the field is left.
        year->setText(QStringLiteral("1999"));
        month->setText(QStringLiteral("02"));
        day->setText(QStringLiteral("31"));
        enterAndLeave(day, textField(form, "txtMyNumber"));
        QCOMPARE(day->text(), QStringLiteral("28"));
    }

    void datePartsAreNormalisedWhenLeft()
    {
        auto* form = open();
        auto* year = textField(form, "txtYear");
        auto* month = textField(form, "txtMonth");
        year->setText(QStringLiteral("98"));
        enterAndLeave(year, month);
        QCOMPARE(year->text(), QStringLiteral("0098"));
        month->setText(QStringLiteral("13"));
        enterAndLeave(month, year);
        QCOMPARE(month->text(), QStringLiteral("12"));
    }

    void hourlyWageCountsBasicMealExtraAndFlaggedAllowances()
    {
        // 200,000 + 5,000 + 10,000 (主任) + 3,000 (flagged) = 218,000 over 160 hours = 1,362.5.
        QVERIFY(addRow(QStringLiteral("SONOTA"), kCid, QStringLiteral("A0001"),
                       {{QStringLiteral("SNTCODE"), QStringLiteral("1")}, {QStringLiteral("SNTMONEY"), QStringLiteral("3000")},
                        {QStringLiteral("KEISANKBN"), QStringLiteral("1")}}));
        QVERIFY(addRow(QStringLiteral("SONOTA"), kCid, QStringLiteral("A0001"),
                       {{QStringLiteral("SNTCODE"), QStringLiteral("2")}, {QStringLiteral("SNTMONEY"), QStringLiteral("2000")},
                        {QStringLiteral("KEISANKBN"), QStringLiteral("0")}}));
        auto* form = open();
        typeCode(QStringLiteral("A1"));
        numberField(form, "txtKihonQ")->setValue(200000);
        numberField(form, "txtYHosyu")->setValue(900000); // does not count
        numberField(form, "txtFood")->setValue(5000);
        enterAndLeave(numberField(form, "txtFood"), numberField(form, "txtHome"));
        QCOMPARE(value("txtTimeMoney"), 1363.0);
        QVERIFY(form->dataChanged());
        // An extra-pay text without the yen sign counts as no extra pay.
        list("cmbFukaq")->setEditText(QStringLiteral("1 主任"));
        form->calculate_timemoney();
        QCOMPARE(value("txtTimeMoney"), 1300.0); // 208,000 / 160
        // With no standard hours the wage stays as it is.
        common::db().execute(QStringLiteral("UPDATE COMPANY SET KIJYUNTIME = 0 WHERE CID = ?"), {kCid});
        numberField(form, "txtKihonQ")->setValue(1);
        form->calculate_timemoney();
        QCOMPARE(value("txtTimeMoney"), 1300.0);
    }

    // A name typed with ¥ in the extra-pay master is stored with U+005C, as the code page keeps it,
    // so the item reads "C 役職手当\ ¥10,000". The hourly wage counts the item's own 10,000 whatever
    // signs the name holds, and the record keeps the item's code.
    void hourlyWageCountsTheExtraPayOfANameWithYenSigns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("signAtTheEnd") << QStringLiteral("役職手当\\");
        QTest::newRow("yenSignInside") << QStringLiteral("役職¥手当");
        QTest::newRow("signAndFigureInside") << QStringLiteral("旧\\5,000手当\\7");
        QTest::newRow("severalSigns") << QStringLiteral("\\役\\職¥\\");
    }

    void hourlyWageCountsTheExtraPayOfANameWithYenSigns()
    {
        QFETCH(QString, name);
        QVERIFY(addRow(QStringLiteral("FUKAKYU"), kCid, QString(),
                       {{QStringLiteral("FUKACODE"), QStringLiteral("C")}, {QStringLiteral("FUKANAME"), name},
                        {QStringLiteral("FUKAMONEY"), QStringLiteral("10000")}}));
        auto* form = open();
        typeCode(QStringLiteral("A1"));
        QComboBox* extra = list("cmbFukaq");
        const int item = extra->findText(QStringLiteral("C "), Qt::MatchStartsWith);
        QVERIFY(item >= 0);
        QCOMPARE(extra->itemText(item), QStringLiteral("C ") + name + QStringLiteral(" ¥10,000"));
        numberField(form, "txtKihonQ")->setValue(200000);
        extra->setCurrentIndex(item);
        Q_EMIT extra->activated(item);
        QCOMPARE(value("txtTimeMoney"), 1313.0); // 210,000 / 160 = 1,312.5
        form->handleFunctionKey(1);
        QCOMPARE(readValue(QStringLiteral("SELECT FUKACODE || '|' || TIMEMONEY FROM JYUGYOIN")).toString(),
                 QStringLiteral("C|1313.0"));
    }

    // A restored company may carry any finite standard hours. With hours beyond what the wage rule
    // counts, typing the basic pay or choosing an extra-pay item shows no wage, as with 0 hours,
    // never a division by zero, and the window goes on.
    void standardHoursBeyondTheRuleLeaveTheWageAsZeroHoursDo_data()
    {
        QTest::addColumn<double>("hours");
        QTest::newRow("huge") << 1e300;
        QTest::newRow("hugeNegative") << -1e17;
        QTest::newRow("largestFinite") << std::numeric_limits<double>::max();
        QTest::newRow("lowestFinite") << std::numeric_limits<double>::lowest();
        QTest::newRow("tiny") << 1e-300;
        QTest::newRow("zero") << 0.0;
    }

    void standardHoursBeyondTheRuleLeaveTheWageAsZeroHoursDo()
    {
        QFETCH(double, hours);
        QVERIFY(common::db().execute(QStringLiteral("UPDATE COMPANY SET KIJYUNTIME = ? WHERE CID = ?"), {hours, kCid}));
        ScriptedMessages none;
        auto* form = open();
        typeCode(QStringLiteral("A1"));
        numberField(form, "txtTimeMoney")->setValue(1500);
        numberField(form, "txtKihonQ")->setValue(200000);
        enterAndLeave(numberField(form, "txtKihonQ"), numberField(form, "txtYHosyu"));
        QCOMPARE(value("txtTimeMoney"), 1500.0);
        list("cmbFukaq")->setCurrentIndex(1);
        Q_EMIT list("cmbFukaq")->activated(1);
        QCOMPARE(value("txtTimeMoney"), 1500.0);
        QVERIFY(none.shown().isEmpty());
        // The same company with hours the rule counts gives the wage again.
        QVERIFY(common::db().execute(QStringLiteral("UPDATE COMPANY SET KIJYUNTIME = 160 WHERE CID = ?"), {kCid}));
        Q_EMIT list("cmbFukaq")->activated(1);
        QCOMPARE(value("txtTimeMoney"), 1438.0); // 230,000 / 160 = 1,437.5
    }

    // Standard hours of 0.005 restored from a backup count as a hundredth of an hour, so the wage
    // is a hundredfold of the pay. For a quotient beyond the wage field, each calculation the user
    // sets off says it cannot be computed, the field shows no wage at all (the wage shown before
    // would pass for the result), and F1 stores nothing, neither a figure cut to the field nor the
    // wage shown before, until a calculation gives a wage again.
    void aWageTooLargeForItsFieldIsToldAndNotStored()
    {
        QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("A0001"),
                       {{QStringLiteral("JGINAME"), QStringLiteral("元")}, {QStringLiteral("KIHONKYU"), QStringLiteral("9000")},
                        {QStringLiteral("TIMEMONEY"), QStringLiteral("900000")}}));
        QVERIFY(common::db().execute(QStringLiteral("UPDATE COMPANY SET KIJYUNTIME = 0.005 WHERE CID = ?"), {kCid}));
        const auto stored = [] {
            return readValue(QStringLiteral("SELECT JGINAME || '|' || KIHONKYU || '|' || TIMEMONEY FROM JYUGYOIN")).toString();
        };
        auto* form = open();
        typeCode(QStringLiteral("A1"));
        auto* pay = numberField(form, "txtKihonQ");
        auto* next = numberField(form, "txtTukin");
        ScriptedMessages m;
        // 9,999 yen over a hundredth of an hour is the most the field holds.
        pay->setValue(9999);
        enterAndLeave(pay, next);
        QCOMPARE(value("txtTimeMoney"), 999900.0);
        QVERIFY(m.shown().isEmpty());

        textField(form, "txtName")->setText(QStringLiteral("新"));
        m.expect(kCannotCalculate);
        pay->setValue(10000);
        enterAndLeave(pay, next);
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().last().icon, platform::MsgIcon::Exclamation);
        auto* wage = numberField(form, "txtTimeMoney");
        const auto showsNoWage = [wage] { return wage->isEmptyValue() && wage->displayText().isEmpty(); };
        QVERIFY(showsNoWage());
        // Passing through the field leaves it showing no wage.
        enterAndLeave(wage, next);
        QVERIFY(showsNoWage());
        // F1 says it again and stores nothing; the screen keeps what was typed.
        m.expect(kCannotCalculate);
        form->handleFunctionKey(1);
        QVERIFY(m.allShown());
        QCOMPARE(stored(), QStringLiteral("元|9000.0|900000.0"));
        QCOMPARE(text("txtName"), QStringLiteral("新"));
        QVERIFY(showsNoWage());
        // F1 with the cursor in the basic pay: its recalculation tells, and only once.
        pay->setFocus();
        QCoreApplication::processEvents();
        m.expect(kCannotCalculate);
        form->handleFunctionKey(1);
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().size(), 3);
        QCOMPARE(stored(), QStringLiteral("元|9000.0|900000.0"));

        // With the company's hours mended, the next calculation gives the wage and F1 stores it.
        QVERIFY(common::db().execute(QStringLiteral("UPDATE COMPANY SET KIJYUNTIME = 160 WHERE CID = ?"), {kCid}));
        enterAndLeave(pay, next);
        QCOMPARE(value("txtTimeMoney"), 63.0); // 10,000 / 160 = 62.5
        form->handleFunctionKey(1);
        QCOMPARE(stored(), QStringLiteral("新|10000.0|63.0"));
        QCOMPARE(m.shown().size(), 3);
    }

    // After a wage too large to compute, a wage the user types is theirs to store.
    void aTypedWageIsStoredAfterOneTooLargeToCompute()
    {
        QVERIFY(common::db().execute(QStringLiteral("UPDATE COMPANY SET KIJYUNTIME = 0.005 WHERE CID = ?"), {kCid}));
        auto* form = open();
        typeCode(QStringLiteral("A1"));
        ScriptedMessages m;
        m.expect(kCannotCalculate);
        list("cmbFukaq")->setCurrentIndex(1);
        Q_EMIT list("cmbFukaq")->activated(1); // 30,000 yen of extra pay over a hundredth of an hour
        QVERIFY(m.allShown());
        auto* wage = numberField(form, "txtTimeMoney");
        QVERIFY(wage->isEmptyValue());
        wage->setFocus();
        QCoreApplication::processEvents();
        wage->selectAll();
        QTest::keyClicks(wage, QStringLiteral("1500"));
        form->handleFunctionKey(1);
        QCOMPARE(m.shown().size(), 1);
        QCOMPARE(readValue(QStringLiteral("SELECT TIMEMONEY FROM JYUGYOIN")).toDouble(), 1500.0);
        // Only a wage that could not be computed stands empty: one the user empties reads 0 and
        // shows it once the field is left, as every amount field does.
        typeCode(QStringLiteral("A2"));
        wage->setFocus();
        QCoreApplication::processEvents();
        wage->selectAll();
        QTest::keyClick(wage, Qt::Key_Backspace);
        textField(form, "txtName")->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(!wage->isEmptyValue());
        QCOMPARE(wage->displayText(), QStringLiteral("0"));
    }

    void officerPayFollowsTheKindClicked()
    {
        auto* form = open();
        auto* kind = list("cmbKubun");
        kind->setCurrentIndex(0);
        Q_EMIT kind->activated(0);
        QVERIFY(numberField(form, "txtYHosyu")->isEnabled());
        kind->setCurrentIndex(3);
        Q_EMIT kind->activated(3);
        QVERIFY(!numberField(form, "txtYHosyu")->isEnabled());
    }

    void codeWithoutAListItemLoadsAndSavesEmpty()
    {
        QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("A0001"),
                       {{QStringLiteral("SIKACODE"), QStringLiteral("9")}, {QStringLiteral("JGIKBN"), QStringLiteral("8")}}));
        auto* form = open();
        typeCode(QStringLiteral("A1"));
        QCOMPARE(list("cmbSikaku")->currentText(), QString());
        QCOMPARE(list("cmbKubun")->currentText(), QString());
        form->cmdWrite_Click();
        QCOMPARE(readValue(QStringLiteral("SELECT SIKACODE || '|' || JGIKBN FROM JYUGYOIN")).toString(), QStringLiteral("|"));
    }

    // A code list's item stands for the code it was made from. A code longer than one character,
    // which only a database edited outside the program holds, is found for the employee who has
    // it and stored back whole, never as its first character; the amount is the item's own.
    void codeListItemStandsForItsWholeCode()
    {
        QVERIFY(addRow(QStringLiteral("FUKAKYU"), kCid, QString(),
                       {{QStringLiteral("FUKACODE"), QStringLiteral("BC")}, {QStringLiteral("FUKANAME"), QStringLiteral("部長")},
                        {QStringLiteral("FUKAMONEY"), QStringLiteral("40000")}}));
        QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("A0001"),
                       {{QStringLiteral("FUKACODE"), QStringLiteral("BC")}, {QStringLiteral("KIHONKYU"), QStringLiteral("200000")}}));
        auto* form = open();
        typeCode(QStringLiteral("A1"));
        QCOMPARE(list("cmbFukaq")->currentText(), QStringLiteral("BC 部長 ¥40,000"));
        form->calculate_timemoney();
        QCOMPARE(value("txtTimeMoney"), 1500.0); // 240,000 / 160
        form->cmdWrite_Click();
        QCOMPARE(readValue(QStringLiteral("SELECT FUKACODE FROM JYUGYOIN")).toString(), QStringLiteral("BC"));
        // The item of code "B" is another one, and keeps its own code.
        typeCode(QStringLiteral("A1"));
        const int other = list("cmbFukaq")->findText(QStringLiteral("B 課長 ¥30,000"));
        QVERIFY(other >= 0);
        list("cmbFukaq")->setCurrentIndex(other);
        form->cmdWrite_Click();
        QCOMPARE(readValue(QStringLiteral("SELECT FUKACODE FROM JYUGYOIN")).toString(), QStringLiteral("B"));
    }

    void goingBackAsksOnlyAfterAChange()
    {
        auto* form = open();
        typeCode(QStringLiteral("A1"));
        textField(form, "txtMyNumber")->setText(QStringLiteral("111122223333")); // no change mark
        QVERIFY(!form->dataChanged());
        textField(form, "txtName")->setText(QStringLiteral("変更"));
        ScriptedMessages m;
        m.expect(QStringLiteral("データが変更されましたが、終了しても宜しいですか？"), MsgAnswer::Cancel);
        form->handleFunctionKey(6);
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().first().defaultAnswer, MsgAnswer::Cancel);
        QVERIFY(!m_form.isNull());
        QCOMPARE(text("txtName"), QStringLiteral("変更"));
        m.expect(QStringLiteral("データが変更されましたが"), MsgAnswer::Ok);
        form->handleFunctionKey(6);
        QTRY_VERIFY(m_form.isNull());
        QCOMPARE(m_scene->count(QStringLiteral("JYUGYOIN")), 0);
    }

    void failedSaveKeepsTheStoredRecordAndTheScreen()
    {
        auto* form = open();
        typeCode(QStringLiteral("A1"));
        textField(form, "txtName")->setText(QStringLiteral("元"));
        form->cmdWrite_Click();
        failOn(QStringLiteral("INSERT"), QStringLiteral("JYUGYOIN"));
        typeCode(QStringLiteral("A1"));
        textField(form, "txtName")->setText(QStringLiteral("新"));
        textField(form, "txtMyNumber")->setText(QStringLiteral("999988887777"));
        ScriptedMessages m;
        m.expect(kErrorReport);
        form->cmdWrite_Click();
        QVERIFY(m.allShown());
        QCOMPARE(readValue(QStringLiteral("SELECT JGINAME FROM JYUGYOIN")).toString(), QStringLiteral("元"));
        QCOMPARE(text("txtName"), QStringLiteral("新"));
        QVERIFY(!common::logState().LogLines.join(QString()).contains(QStringLiteral("999988887777")));
    }

    void otherAllowancesNeedACode()
    {
        auto* form = open();
        ScriptedMessages m;
        m.expect(QStringLiteral("従業員番号を入力した後、その他手当を設定して下さい。"));
        m.expect(QStringLiteral("従業員番号を入力した後、その他控除を設定して下さい。"));
        form->cmdTeate_Click();
        form->cmdKojyo_Click();
        QVERIFY(m.allShown());
        QVERIFY(form->isVisible());
    }

    void kanaFieldTakesFullWidthDigitsAndSigns()
    {
        // The reading field takes full-width digits and signs ("１２", "－").
        auto* form = open();
        auto* kana = textField(form, "txtKana");
        kana->setFocus();
        QInputMethodEvent commit(QString(), {});
        commit.setCommitString(QStringLiteral("やまだ１２－ﾀﾛｳ3"));
        QCoreApplication::sendEvent(kana, &commit);
        QCOMPARE(kana->text(), QStringLiteral("ヤマダ１２－タロウ３"));
    }

    // A reading typed on half-width kana keys, each voiced mark a key of its own, is stored as the
    // same reading pasted: ｽ, then ﾞ, make ズ. The mark joins the kana before the cursor in the
    // middle of the text too, and in a field full to its 20 characters; an input method's mark
    // committed alone joins the same way.
    void kanaFieldJoinsAVoicedMarkTypedOnItsOwn()
    {
        auto* form = open();
        typeCode(QStringLiteral("1"));
        auto* kana = textField(form, "txtKana");
        kana->setFocus();
        testing_support::typeCharacters(kana, QStringLiteral("ｽｽﾞｷ ﾊﾅｺ"));
        QCOMPARE(kana->text(), QStringLiteral("スズキ　ハナコ"));
        kana->setCursorPosition(1);
        testing_support::typeCharacters(kana, QStringLiteral("ﾞ"));
        QCOMPARE(kana->text(), QStringLiteral("ズズキ　ハナコ"));
        QCOMPARE(kana->cursorPosition(), 1);
        kana->setCursorPosition(5);
        QInputMethodEvent commit(QString(), {});
        commit.setCommitString(QStringLiteral("゜"));
        QCoreApplication::sendEvent(kana, &commit);
        QCOMPARE(kana->text(), QStringLiteral("ズズキ　パナコ"));

        const QString full = QString(19, QChar(u'ア')) + QStringLiteral("ハ");
        kana->setText(full);
        kana->setCursorPosition(20);
        testing_support::typeCharacters(kana, QStringLiteral("ﾟ"));
        QCOMPARE(kana->text(), QString(19, QChar(u'ア')) + QStringLiteral("パ"));
        ScriptedMessages none;
        QTest::keyClick(kana, Qt::Key_F1);
        QVERIFY(none.shown().isEmpty());
        QCOMPARE(readValue(QStringLiteral("SELECT JGIKANA FROM JYUGYOIN WHERE CID = ? AND JGICODE = ?"),
                           {kCid, QStringLiteral("00001")})
                     .toString(),
                 QString(19, QChar(u'ア')) + QStringLiteral("パ"));
    }

    // A Linux input method types the wave dash 〜, and a backup and restore gives ～ back. The
    // name is taken in the form the restore gives back, so what is stored survives a backup; a
    // name stored before shows and saves in that form too.
    void nameIsStoredInTheFormABackupGivesBack()
    {
        QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("00002"),
                       {{QStringLiteral("JGINAME"), QStringLiteral("鈴木—一郎")}}));
        auto* form = open();
        typeCode(QStringLiteral("1"));
        auto* name = textField(form, "txtName");
        QCOMPARE(QApplication::focusWidget(), name);
        testing_support::typeCharacters(name, QStringLiteral("山田〜−太郎"));
        QCOMPARE(name->text(), QStringLiteral("山田～－太郎"));
        ScriptedMessages none;
        QTest::keyClick(name, Qt::Key_F1);
        QVERIFY(none.shown().isEmpty());
        const QString stored = QStringLiteral("SELECT JGINAME FROM JYUGYOIN WHERE CID = ? AND JGICODE = ?");
        QCOMPARE(readValue(stored, {kCid, QStringLiteral("00001")}).toString(), QStringLiteral("山田～－太郎"));
        typeCode(QStringLiteral("2"));
        QCOMPARE(text("txtName"), QStringLiteral("鈴木―一郎"));
        QTest::keyClick(name, Qt::Key_F1);
        QCOMPARE(readValue(stored, {kCid, QStringLiteral("00002")}).toString(), QStringLiteral("鈴木―一郎"));
    }

    void nameReadingFillsTheKanaField()
    {
        auto* form = open();
        auto* name = textField(form, "txtName");
        name->setFocus();
        convert(name, QStringLiteral("すずき"), QStringLiteral("鈴木"));
        convert(name, QStringLiteral("いちろう"), QStringLiteral("一郎"));
        QCOMPARE(text("txtKana"), QStringLiteral("スズキイチロウ"));
    }

    // A long qualification name shows from its start, its code in sight; a list's text refuses
    // characters the backup's code page cannot hold.
    void listTextShowsItsCodeAndRefusesWhatTheCodePageCannotHold()
    {
        QVERIFY(addRow(QStringLiteral("SIKAKU"), kCid, QString(),
                       {{QStringLiteral("SIKACODE"), QStringLiteral("3")},
                        {QStringLiteral("SIKANAME"), QStringLiteral("一級建築施工管理技士兼衛生管理者")},
                        {QStringLiteral("SIKAMONEY"), QStringLiteral("25000")}}));
        open();
        QComboBox* sikaku = list("cmbSikaku");
        sikaku->setCurrentIndex(2);
        QVERIFY(sikaku->currentText().startsWith(QStringLiteral("3 ")));
        QCOMPARE(sikaku->lineEdit()->cursorPosition(), 0);
        QComboBox* sex = list("cmbSeibetu");
        sex->lineEdit()->clear();
        sex->lineEdit()->insert(QStringLiteral("女♡"));
        QCOMPARE(sex->currentText(), QStringLiteral("女"));
    }
};

ARDO_QTEST_MAIN(mstJyugyoinTest)
#include "mstJyugyoinTest.moc"
