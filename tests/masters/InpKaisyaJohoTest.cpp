/*
 * Drives the company information window against a test database through its fields, buttons and
 * function keys, then compares the stored rows, the in-memory company directory and the message
 * boxes shown. The caller's name picks the mode: "MainMenu" registers a new company,
 * "SyokiSetMenu" edits the one in CurrentCid. The directory and, for an edit, CurrentCid are
 * therefore set before open(). Boxes are announced to ScriptedMessages ahead of the action that
 * raises them. Further tests cover rows whose numbers can't be read, and reads and deletes that
 * fail.
 */
#include "MastersScene.h"
#include "WindowTestHelpers.h"
#include "support/QTestMain.h"
#include "support/TestDatabase.h"

#include "common/Log.h"
#include "common/Schema.h"
#include "masters/CompanyRepository.h"
#include "masters/InpKaisyaJoho.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <algorithm>

using namespace masters_test;
using platform::MsgAnswer;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

// The tables holding rows keyed by company, which a delete has to empty for its CID. COMPANY
// stands among them because the company's own row goes too, but the loop that adds test rows skips
// it, since addCompany has already written that one.
const char* const kDataTables[] = {"COMPANY", "JYUGYOIN", "FUKAKYU", "SIKAKU",
                                   "MEISAI",  "NENTYO",   "SONOTA",  "SONOTAKOJYO"};

// Text in the form TOROKUBI stores, so that a saved date can be compared as a string.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
}

// The main menu's list as start-up fills it: every company of the table in code order.
void fillDirectoryFromTable()
{
    QList<common::CompanyDirectory::Entry> entries;
    auto rs = common::db().query(QStringLiteral("SELECT CID, COMPANY FROM COMPANY ORDER BY CID"));
    // Without a result set the loop is skipped and the directory ends up empty, rather than
    // keeping its former entries.
    while (rs && rs->next())
        entries.append({rs->value(0).toString(), rs->value(1).toString()});
    common::CompanyDirectory::instance().setEntries(entries);
}

// Pads to the two digits of a company code: 4 becomes "04", 99 stays "99". With equal lengths, the
// text order of ORDER BY CID is also the numeric order.
QString code(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Every column of the company's row as SQLite quotes it: its stored type and value, byte for byte.
QStringList storedCompany(const QString& cid)
{
    // The column list comes from the schema, so a column added there is compared too. quote()
    // keeps the types apart: a text comes back as 'abc' in quotes, a real as 8000.0, so a value
    // that was converted on the way shows up as a difference.
    QStringList quoted;
    for (const common::ColumnDef& c : common::table(u"COMPANY").columns)
        quoted.append(QStringLiteral("quote(%1)").arg(c.name));
    return testing_support::readRow(QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", "))
                                        + QStringLiteral(" FROM COMPANY WHERE CID = ?"),
                                    {cid});
}

// Gives the index into the list from storedCompany, since both follow the schema's column order.
int companyColumn(const char* name)
{
    return common::table(u"COMPANY").indexOf(QString::fromLatin1(name));
}

// Ends the box shown when a row was read with values missing; the quoted item names go in front of
// it. kNotStored ends the refusal of a save in the same way, so a test builds both texts from one
// list of items.
const QString kNotShownInFull = QStringLiteral("を読み込めなかったため、空欄で表示しています。\n"
                                               "空欄で表示した項目を入力してから、登録して下さい。");
const QString kNotStored = QStringLiteral("を読み込めなかったため、登録できません。\n"
                                          "空欄で表示した項目を入力してから、登録して下さい。");

} // namespace

// QtTest runs each private slot without parameters as a test, with init() before it and cleanup()
// after it. A slot with a parameter is not run, which lets openUnreadableCompany stand among them
// as a helper.
class InpKaisyaJohoTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_scene;
    // A QPointer because a window closed by a completed delete is destroyed without the test's
    // doing. The pointer then turns null, which the tests take as proof that it closed.
    QPointer<masters::InpKaisyaJoho> m_form;

    // The caller's name is stored before the window exists, so it is in place whenever the window
    // reads it. Boxes raised while opening appear inside this call, so they have to be expected
    // beforehand. The window has no parent; cleanup() deletes the last one opened, and a test that
    // opens a second must delete the first itself.
    masters::InpKaisyaJoho* open(const QString& caller)
    {
        common::shared().CallerForm = caller;
        m_form = new masters::InpKaisyaJoho;
        m_form->show();
        return m_form;
    }

private Q_SLOTS:
    void init()
    {
        // The database comes first, as the directory is filled by a query on it. A test that adds
        // companies afterwards has to fill the directory again.
        m_scene = std::make_unique<TestDatabase>();
        fillDirectoryFromTable();
    }

    void cleanup()
    {
        // The window goes before the database it works on. If it has already closed itself the
        // pointer is null and the delete does nothing. The directory outlives the test as a
        // singleton, so it is emptied to keep companies out of the next one.
        delete m_form;
        m_scene.reset();
        common::CompanyDirectory::instance().setEntries({});
    }

    void newCompanyTakesTheLowestFreeCodeAndJoinsTheList()
    {
        // With 51 and 53 taken, the lowest free code is 52, and after that 54. The presets lie
        // below 51, and the gap from 04 to 50 is not used, as
        // noFreeCodeRefusesEvenWithFewerCompanies shows.
        m_scene->addCompany(QStringLiteral("51"), QStringLiteral("五十一"));
        m_scene->addCompany(QStringLiteral("53"), QStringLiteral("五十三"));
        fillDirectoryFromTable();
        auto* form = open(QStringLiteral("MainMenu"));
        QVERIFY(form->isLoaded());
        QCOMPARE(control<QLabel>(form, "Label1")->text(), QStringLiteral("会社情報新規登録"));
        QVERIFY(!control<QPushButton>(form, "cmdDelete")->isEnabled());
        QCOMPARE(numberField(form, "txtKekohokenRitu")->value(), 8.2);
        textField(form, "txtKaisyaName")->setText(QStringLiteral(" 新会社 "));
        numberField(form, "txtKijyuntime")->setValue(173.8);
        QVERIFY(control<QPushButton>(form, "cmdTouroku")->isEnabled());
        form->cmdTouroku_Click();

        // The row holds the trimmed name, while the directory entry checked below keeps the
        // spaces.
        QCOMPARE(readValue(QStringLiteral("SELECT COMPANY FROM COMPANY WHERE CID = '52'")).toString(), QStringLiteral("新会社"));
        QCOMPARE(readValue(QStringLiteral("SELECT KIJYUNTIME FROM COMPANY WHERE CID = '52'")).toDouble(), 173.8);
        QCOMPARE(readValue(QStringLiteral("SELECT TOROKUBI FROM COMPANY WHERE CID = '52'")).toString(), today());
        // Held by reference, so the check after the second save sees that save's entry without
        // fetching the list again.
        const auto& entries = common::CompanyDirectory::instance().entries();
        QCOMPARE(entries.last().code, QStringLiteral("52"));
        QCOMPARE(entries.last().name, QStringLiteral(" 新会社 ")); // shown as typed
        QCOMPARE(common::shared().CurrentCid, common::kNoCompany);  // not made current
        // Cleared for the next company: numbers 0, not the opening values, and 個人 chosen.
        QCOMPARE(textField(form, "txtKaisyaName")->text(), QString());
        QCOMPARE(numberField(form, "txtKekohokenRitu")->value(), 0.0);
        QVERIFY(control<QRadioButton>(form, "optKojin")->isChecked());
        QCOMPARE(textField(form, "txtKaisyaName")->label(), QStringLiteral("屋号又は氏名"));

        // The next one takes 54 even though 52 stands at the end of the list.
        textField(form, "txtKaisyaName")->setText(QStringLiteral("次"));
        form->cmdTouroku_Click();
        QCOMPARE(entries.last().code, QStringLiteral("54"));
    }

    void emptyNameIsRefusedInTheWordsOfTheChoice()
    {
        auto* form = open(QStringLiteral("MainMenu"));
        const int before = m_scene->count(QStringLiteral("COMPANY"));
        // Three spaces count as no name. The wording follows the radio buttons: 会社名 as the window
        // opens, 屋号又は氏名 once optKojin is chosen.
        textField(form, "txtKaisyaName")->setText(QStringLiteral("   "));
        {
            ScriptedMessages m;
            m.expect(QStringLiteral("会社名が入力されていません。"));
            form->cmdTouroku_Click();
            QVERIFY(m.allShown());
        }
        control<QRadioButton>(form, "optKojin")->setChecked(true);
        {
            ScriptedMessages m;
            m.expect(QStringLiteral("屋号又は氏名が入力されていません。"));
            form->cmdTouroku_Click();
            QVERIFY(m.allShown());
        }
        QCOMPARE(m_scene->count(QStringLiteral("COMPANY")), before);
    }

    void ninetyNineCompaniesLockTheNewRegistration()
    {
        // 96 companies, 04 to 99, join the three presets and make the 99 at which the window opens
        // locked.
        for (int n = 4; n <= 99; ++n)
            m_scene->addCompany(code(n), QStringLiteral("会社%1").arg(n));
        fillDirectoryFromTable();
        ScriptedMessages m;
        m.expect(QStringLiteral("99個まで"));
        auto* form = open(QStringLiteral("MainMenu"));
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().first().title, QStringLiteral("警告"));
        QVERIFY(!textField(form, "txtKaisyaName")->isEnabled());
        QVERIFY(!control<QGroupBox>(form, "Frame4")->isEnabled());
        // Each cancel asks again; F1 still refuses for want of a free code.
        m.expect(QStringLiteral("99個まで"));
        form->cmdCancel_Click();
        QVERIFY(m.allShown());
        // setText also works on a disabled field. With a name present, the refusal that follows
        // can only come from the limit and not from the check for an empty name.
        textField(form, "txtKaisyaName")->setText(QStringLiteral("百番目"));
        m.expect(QStringLiteral("99個まで"));
        form->handleFunctionKey(1);
        QVERIFY(m.allShown());
        QCOMPARE(m_scene->count(QStringLiteral("COMPANY")), 99);
    }

    void windowHasTheSameSizeLockedOrNot()
    {
        // The window has a size of its own rather than one taken from its contents at the show:
        // opened locked for the company limit, it is as large as opened free.
        auto* form = open(QStringLiteral("MainMenu"));
        QVERIFY(QTest::qWaitForWindowExposed(form));
        const QSize opened = form->size();
        // Qt sets this attribute on a widget given an explicit size. Without it, the first show
        // would adjust the window to its layout, and the size could then depend on the contents.
        QVERIFY(form->testAttribute(Qt::WA_Resized)); // a size of its own, see fixWindowSize
        // open() overwrites m_form, so cleanup() would no longer reach this window if it were left
        // alive.
        delete form;
        for (int n = 4; n <= 99; ++n)
            m_scene->addCompany(code(n), QStringLiteral("会社%1").arg(n));
        fillDirectoryFromTable();
        ScriptedMessages m;
        m.expect(QStringLiteral("99個まで"));
        form = open(QStringLiteral("MainMenu"));
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(m.allShown());
        QVERIFY(!textField(form, "txtKaisyaName")->isEnabled());
        QCOMPARE(form->size(), opened);
    }

    void noFreeCodeRefusesEvenWithFewerCompanies()
    {
        // The count of 52 stays below the limit of 99, so the fields are open. The refusal comes
        // only at the save, when 51 to 99 turn out to be used up; 04 to 50 are free but are not
        // offered.
        for (int n = 51; n <= 99; ++n)
            m_scene->addCompany(code(n), QStringLiteral("会社%1").arg(n));
        fillDirectoryFromTable(); // 3 presets and 49 others: no lock, but no code left
        auto* form = open(QStringLiteral("MainMenu"));
        QVERIFY(textField(form, "txtKaisyaName")->isEnabled());
        textField(form, "txtKaisyaName")->setText(QStringLiteral("余り"));
        ScriptedMessages m;
        m.expect(QStringLiteral("99個まで"));
        form->cmdTouroku_Click();
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().first().title, QStringLiteral("警告"));
        QCOMPARE(m_scene->count(QStringLiteral("COMPANY")), 52);
    }

    void editModeShowsTheRowAndRewritesItInPlace()
    {
        m_scene->addCompany(QStringLiteral("51"), QStringLiteral("旧名"));
        fillDirectoryFromTable();
        common::shared().CurrentCid = QStringLiteral("51");
        auto* form = open(QStringLiteral("SyokiSetMenu"));
        QCOMPARE(control<QLabel>(form, "Label1")->text(), QStringLiteral("会社情報設定"));
        QCOMPARE(textField(form, "txtKaisyaName")->text(), QStringLiteral("旧名"));
        QCOMPARE(numberField(form, "txtKijyuntime")->value(), 160.0);
        // Off right after loading, as nothing has been changed. This governs the button alone: the
        // handler still saves when called directly, which presetCompanyIsSetUpByItsFirstSave
        // relies on.
        QVERIFY(!control<QPushButton>(form, "cmdTouroku")->isEnabled());
        QVERIFY(control<QPushButton>(form, "cmdDelete")->isEnabled());

        textField(form, "txtKaisyaName")->setText(QStringLiteral(" 新名 "));
        textField(form, "txtHojinNum")->setText(QStringLiteral("1234567890123"));
        numberField(form, "txtJKGKesu_5")->setValue(1.8);
        // Function key 1 saves, 2 cancels and 3 deletes, like cmdTouroku, cmdCancel and cmdDelete.
        // The tests use both ways in.
        form->handleFunctionKey(1);
        // Still one row: the edit rewrites company 51 instead of adding a second one under the
        // same code.
        QCOMPARE(m_scene->count(QStringLiteral("COMPANY"), QStringLiteral("51")), 1);
        // An edit treats spaces the other way round from a new registration: the row keeps them,
        // and the directory entry below is trimmed.
        QCOMPARE(readValue(QStringLiteral("SELECT COMPANY FROM COMPANY WHERE CID = '51'")).toString(), QStringLiteral(" 新名 "));
        QCOMPARE(readValue(QStringLiteral("SELECT HOJINNUM FROM COMPANY WHERE CID = '51'")).toString(), QStringLiteral("1234567890123"));
        QCOMPARE(readValue(QStringLiteral("SELECT JKGSINYA60 FROM COMPANY WHERE CID = '51'")).toDouble(), 1.8);
        QCOMPARE(common::CompanyDirectory::instance().nameOf(QStringLiteral("51")), QStringLiteral("新名"));
        QVERIFY(form->isVisible()); // the edit leaves the window open

        // Cancel brings the stored values back.
        textField(form, "txtKaisyaName")->setText(QStringLiteral("捨てる"));
        // The stored name still has its spaces, yet the field shows none after the reload, so the
        // name is trimmed on its way into the window.
        form->handleFunctionKey(2);
        QCOMPARE(textField(form, "txtKaisyaName")->text(), QStringLiteral("新名"));
        QVERIFY(!control<QPushButton>(form, "cmdCancel")->isEnabled());
    }

    // The rate takes four decimals, so the workers' 5.5 per thousand (0.0055) is typed, stored
    // and loaded back whole; only a fifth decimal is refused.
    void employmentInsuranceRateTakesFourDecimals()
    {
        m_scene->addCompany(QStringLiteral("51"), QStringLiteral("会社"));
        fillDirectoryFromTable();
        common::shared().CurrentCid = QStringLiteral("51");
        auto* form = open(QStringLiteral("SyokiSetMenu"));
        // Typing needs real keyboard focus, which a field gets only in the active window; hence
        // the wait before setFocus.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto* rate = numberField(form, "txtKoyohokenRitu");
        rate->setFocus(Qt::TabFocusReason); // selects the whole text
        QCOMPARE(QApplication::focusWidget(), rate);
        // The last 5 is dropped as it is typed, not rounded in: the field ends at 0.0055, not
        // 0.0056. The value is the same as the text, so nothing hidden is left to be saved.
        QTest::keyClicks(rate, "0.00555"); // a fifth decimal stays refused
        QCOMPARE(rate->text(), QStringLiteral("0.0055"));
        QCOMPARE(rate->value(), 0.0055);
        form->handleFunctionKey(1);
        QCOMPARE(readValue(QStringLiteral("SELECT KOYOHOKENRITU FROM COMPANY WHERE CID = '51'")).toDouble(), 0.0055);

        // Loaded back, it shows the four decimals and saves unchanged.
        delete form;
        form = open(QStringLiteral("SyokiSetMenu"));
        // The earlier pointer went with the deleted window, so the field is looked up again in the
        // new one.
        rate = numberField(form, "txtKoyohokenRitu");
        QCOMPARE(rate->value(), 0.0055);
        QCOMPARE(rate->text(), QStringLiteral("0.0055"));
        form->cmdTouroku_Click();
        QCOMPARE(readValue(QStringLiteral("SELECT KOYOHOKENRITU FROM COMPANY WHERE CID = '51'")).toDouble(), 0.0055);

        // A new company stores it as typed too.
        delete form;
        // CurrentCid is still 51, but in this mode the save makes a new row under the lowest free
        // code, 52, and leaves 51 alone.
        form = open(QStringLiteral("MainMenu"));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        textField(form, "txtKaisyaName")->setText(QStringLiteral("新会社"));
        rate = numberField(form, "txtKoyohokenRitu");
        rate->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(rate, "0.0095");
        form->cmdTouroku_Click();
        QCOMPARE(readValue(QStringLiteral("SELECT KOYOHOKENRITU FROM COMPANY WHERE CID = '52'")).toDouble(), 0.0095);
    }

    void presetCompanyIsSetUpByItsFirstSave()
    {
        // The starting date is checked first, so that today's date afterwards can be credited to
        // this save. A save writes the date even when no field has changed.
        QCOMPARE(readValue(QStringLiteral("SELECT TOROKUBI FROM COMPANY WHERE CID = '03'")).toString(), QStringLiteral("2000/01/01"));
        common::shared().CurrentCid = QStringLiteral("03");
        auto* form = open(QStringLiteral("SyokiSetMenu"));
        form->cmdTouroku_Click(); // unchanged fields, as F1 with the button disabled
        QCOMPARE(readValue(QStringLiteral("SELECT TOROKUBI FROM COMPANY WHERE CID = '03'")).toString(), today());
    }

    void deleteEmptiesAllEightTablesAndSelectsTheFirstCompany()
    {
        m_scene->addCompany(QStringLiteral("51"), QStringLiteral("消す会社"));
        m_scene->addCompany(QStringLiteral("52"), QStringLiteral("残す会社"));
        // Both companies get one row in each of the other seven tables. The counts after the
        // delete then show in one pass that 51 is gone everywhere and that 52 was not touched.
        for (const QString& cid : {QStringLiteral("51"), QStringLiteral("52")}) {
            for (const char* name : kDataTables) {
                const QString t = QString::fromLatin1(name);
                if (t != QStringLiteral("COMPANY"))
                    QVERIFY(addRow(t, cid));
            }
        }
        fillDirectoryFromTable();
        common::shared().CurrentCid = QStringLiteral("51");
        // The delete asks for the next company by a signal, so the spy has to listen before the
        // key is pressed. One request is expected, carrying "01", the first code left in the list.
        QSignalSpy selected(&common::CompanyDirectory::instance(), &common::CompanyDirectory::selectRequested);
        auto* form = open(QStringLiteral("SyokiSetMenu"));
        ScriptedMessages m;
        m.expect(QStringLiteral("会社情報を削除し、編集を終了します。よろしいですか？"), MsgAnswer::Ok);
        form->handleFunctionKey(3);
        QVERIFY(m.allShown());
        // Cancel is the preselected answer, so pressing Enter by mistake keeps the company.
        QCOMPARE(m.shown().first().defaultAnswer, MsgAnswer::Cancel);
        for (const char* name : kDataTables) {
            QCOMPARE(m_scene->count(QString::fromLatin1(name), QStringLiteral("51")), 0);
            QCOMPARE(m_scene->count(QString::fromLatin1(name), QStringLiteral("52")), 1);
        }
        QCOMPARE(common::CompanyDirectory::instance().indexOf(QStringLiteral("51")), -1);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.first().first().toString(), QStringLiteral("01"));
        // The window may be destroyed only once the event loop runs again, so this polls for it
        // instead of testing at once.
        QTRY_VERIFY(m_form.isNull()); // closed
    }

    void companyZeroOneIsNeverDeletedAndCancelKeepsEverything()
    {
        common::shared().CurrentCid = QStringLiteral("01");
        auto* form = open(QStringLiteral("SyokiSetMenu"));
        ScriptedMessages m;
        // For 01 the refusal comes in place of the question, so there is no answer to give.
        m.expect(QStringLiteral("家計簿は削除できません"));
        form->cmdDelete_Click();
        QVERIFY(m.allShown());
        QCOMPARE(m_scene->count(QStringLiteral("COMPANY"), QStringLiteral("01")), 1);

        // The same window stays open while the current company changes. That the question now
        // appears, and not the refusal for 01, shows that the delete looks at CurrentCid when
        // clicked, not at the code the window was opened with.
        common::shared().CurrentCid = QStringLiteral("02");
        m.expect(QStringLiteral("よろしいですか"), MsgAnswer::Cancel);
        form->cmdDelete_Click();
        QVERIFY(m.allShown());
        QCOMPARE(m_scene->count(QStringLiteral("COMPANY"), QStringLiteral("02")), 1);
        QVERIFY(!m_form.isNull());
    }

    void deleteThatEmptiesTheListIsNoFailure()
    {
        // A restored database whose list holds only this company: nothing is left to select,
        // which must not turn the committed delete into an error report.
        m_scene->addCompany(QStringLiteral("51"), QStringLiteral("最後"));
        // Set by hand rather than from the table, which also holds the presets: the list must
        // contain 51 alone for the delete to empty it.
        common::CompanyDirectory::instance().setEntries({{QStringLiteral("51"), QStringLiteral("最後")}});
        common::shared().CurrentCid = QStringLiteral("51");
        auto* form = open(QStringLiteral("SyokiSetMenu"));
        ScriptedMessages m;
        m.expect(QStringLiteral("よろしいですか"), MsgAnswer::Ok);
        form->cmdDelete_Click();
        QCOMPARE(m.shown().size(), 1); // no error report after the question
        QCOMPARE(m_scene->count(QStringLiteral("COMPANY"), QStringLiteral("51")), 0);
        QVERIFY(common::CompanyDirectory::instance().entries().isEmpty());
        // With nothing left to select, the current company is cleared rather than left on the
        // deleted code.
        QCOMPARE(common::shared().CurrentCid, common::kNoCompany);
        QTRY_VERIFY(m_form.isNull());
    }

    void failingDeleteKeepsTheCompanyAndTheWindow()
    {
        m_scene->addCompany(QStringLiteral("51"), QStringLiteral("会社"));
        // The failure is set for deletes in NENTYO, so company 51 needs a row there for the delete
        // to run into it.
        QVERIFY(addRow(QStringLiteral("NENTYO"), QStringLiteral("51")));
        fillDirectoryFromTable();
        failOn(QStringLiteral("DELETE"), QStringLiteral("NENTYO"));
        common::shared().CurrentCid = QStringLiteral("51");
        auto* form = open(QStringLiteral("SyokiSetMenu"));
        // Each box with whether the hourglass was on while it showed: it is off over every box,
        // the error box too.
        QStringList shown;
        // This handler stands in for ScriptedMessages because the cursor must be looked at while
        // each box is up. Its Ok both confirms the question and dismisses the report. The former
        // handler is put back after the click, since the lambda refers to locals of this test.
        const platform::MessageHandler previous = platform::setMessageHandler([&](const platform::MessageRequest& r) {
            shown.append(r.text + (QApplication::overrideCursor() ? QStringLiteral(" [hourglass]") : QString()));
            return MsgAnswer::Ok;
        });
        form->cmdDelete_Click();
        platform::setMessageHandler(previous);
        QCOMPARE(shown, QStringList({QStringLiteral("会社情報を削除し、編集を終了します。よろしいですか？"), kErrorReport}));
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(common::logState().LogLines.join(QLatin1Char('\n')).contains(QStringLiteral("InpKaisyaJoho.cmdDelete_Click")));
        // The failure lies in NENTYO, yet the COMPANY row is still there: the delete over the
        // tables takes effect as a whole or not at all. The directory entry must stay as well, or
        // the list would lack a company that exists.
        QCOMPARE(m_scene->count(QStringLiteral("COMPANY"), QStringLiteral("51")), 1);
        QVERIFY(common::CompanyDirectory::instance().indexOf(QStringLiteral("51")) >= 0);
        // Gives queued events a chance to run, so that a close already under way would show before
        // the window is found alive.
        QCoreApplication::processEvents();
        QVERIFY(!m_form.isNull());
    }

    void deleteKeyDoesNothingInNewRegistration()
    {
        auto* form = open(QStringLiteral("MainMenu"));
        // With a company current, and one that could be deleted, only the mode of the window can
        // stop the key.
        common::shared().CurrentCid = QStringLiteral("02");
        form->handleFunctionKey(3); // an unexpected box would fail the test
        QCOMPARE(m_scene->count(QStringLiteral("COMPANY"), QStringLiteral("02")), 1);
    }

    // The current company 51 with every field filled, edited by hand with the SET clause.
    void openUnreadableCompany(const QString& set)
    {
        // The repository writes a valid row first and plain SQL then alters it, because a text
        // such as 'abc' has no place among the record's numbers. An empty clause leaves the row
        // valid. No window is opened here: the caller first has to announce the boxes it expects.
        QVERIFY(masters::CompanyRepository::insert(QStringLiteral("51"), fullCompany()));
        if (!set.isEmpty())
            QVERIFY(common::db().execute(QStringLiteral("UPDATE COMPANY SET ") + set + QStringLiteral(" WHERE CID = '51'")));
        fillDirectoryFromTable();
        common::shared().CurrentCid = QStringLiteral("51");
    }

    // A company row holding a value that is no number (an infinite one included) opens anyway:
    // the error report, then the window shows what it read with that value empty and says so.
    // The save is refused, naming the value, until the user has typed it; then the row is saved
    // with every other value as it was read. Ordinary data opens and saves as ever.
    void unreadableCompanyValueIsShownEmptyUntilTyped()
    {
        // One unread value and its repair. The typed and stored texts differ where SQLite writes a
        // real its own way: 8000 typed comes back as 8000.0.
        struct Typed {
            const char* field;
            const char* column;
            const char* text;   // typed
            const char* stored; // as SQLite then quotes it
        };
        // 9e999 is beyond the range of a double, so SQLite stores an infinity; 'abc' and 'NaN'
        // stay texts. An empty typed list marks the ordinary row, for which no box is expected.
        const struct {
            const char* name;
            const char* set;
            QString items; // as the boxes name them
            QList<Typed> typed;
            QString leftAfterFirst; // the refusal after the first is typed, where more are left
        } cases[] = {
            {"OrdinaryRowOpensAndSavesAsEver", "", QString(), {}, QString()},
            {"RateInfinite", "KOYOHOKENRITU = 9e999", QStringLiteral("会社情報の「雇用保険料率」"),
             {{"txtKoyohokenRitu", "KOYOHOKENRITU", "0.006", "0.006"}}, QString()},
            {"UnitPriceText", "KYUJITUTANKA = 'abc'", QStringLiteral("会社情報の「休日出勤単価」"),
             {{"txtKyujituTanka", "KYUJITUTANKA", "8000", "8000.0"}}, QString()},
            {"CoefficientNaN", "JKGNOMAL = 'NaN'", QStringLiteral("会社情報の「時間外手当係数(法定休日以外)」"),
             {{"txtJKGKesu_0", "JKGNOMAL", "1.3", "1.3"}}, QString()},
            {"TwoValues", "KEKOHOKEN2 = -9e999, JKGSINYA60 = 'abc'",
             QStringLiteral("会社情報の「健康保険料率(介護２号該当)」「月60時間超割増手当係数（深夜）」"),
             {{"txtKekohokenRitu2", "KEKOHOKEN2", "10.1", "10.1"}, {"txtJKGKesu_5", "JKGSINYA60", "1.8", "1.8"}},
             QStringLiteral("会社情報の「月60時間超割増手当係数（深夜）」") + kNotStored},
        };
        for (const auto& c : cases) {
            const QByteArray name(c.name);
            // init() runs once for the whole slot, not for each case, so the loop renews window,
            // database and directory itself. In the first round this discards what QtTest has just
            // set up.
            cleanup();
            init();
            openUnreadableCompany(QString::fromLatin1(c.set));
            const QStringList before = storedCompany(QStringLiteral("51"));
            // Pins the length, so that two short or empty lists can't pass as equal further down.
            // It has to follow the schema when COMPANY gains or loses a column.
            QCOMPARE(before.size(), 27);

            const bool unread = !c.typed.isEmpty();
            QStringList onOpen;
            if (unread)
                onOpen = {kErrorReport, c.items + kNotShownInFull};
            ScriptedMessages m;
            for (const QString& t : onOpen)
                m.expect(t);
            auto* form = open(QStringLiteral("SyokiSetMenu"));
            // expect() is satisfied by a part of the text, as "99個まで" shows above, so the whole
            // texts and their order are compared as well.
            QVERIFY2(m.allShown() && m.shownTexts() == onOpen, qPrintable(name + ": " + m.shownTexts().join(u'|')));
            QCOMPARE(common::logState().LogLines.join(u'\n').contains(QStringLiteral("InpKaisyaJoho.set_data_to_form")),
                     unread);
            QVERIFY2(form->isLoaded(), name.constData());
            form->activateWindow();
            QCoreApplication::processEvents();
            QVERIFY2(!m_form.isNull() && form->isVisible(), name.constData()); // open, not closed

            // What was read is shown; each unread value is empty.
            const masters::CompanyRecord shown = fullCompany();
            QCOMPARE(textField(form, "txtKaisyaName")->text(), shown.name);
            QCOMPARE(textField(form, "txtHojinNum")->text(), shown.corporateNumber);
            // Index i stands for the field, its column and its place in the record alike. Adding
            // or moving a number field in Frame4 must therefore keep step with
            // companyNumberColumns() and CompanyRecord::numbers.
            const auto numbers = control<QGroupBox>(form, "Frame4")->findChildren<platform::NumberField*>();
            QCOMPARE(numbers.size(), 13);
            for (int i = 0; i < 13; ++i) {
                const QString column = masters::companyNumberColumns()[i];
                const auto typed = std::find_if(c.typed.begin(), c.typed.end(),
                                                 [&](const Typed& t) { return column == QLatin1String(t.column); });
                if (typed == c.typed.end()) {
                    QVERIFY2(numbers[i]->value() == shown.numbers[i], qPrintable(name + " " + column));
                    continue;
                }
                QCOMPARE(numbers[i]->objectName(), QString::fromLatin1(typed->field));
                // Empty and not 0, because a zero would look like a rate that had been read from
                // the row.
                QVERIFY2(numbers[i]->isEmptyValue() && numbers[i]->text().isEmpty(), qPrintable(name + " " + column));
            }

            if (unread) {
                // Refused by the key, and again after a cancel reads the row anew; the row stays.
                const QString refusal = c.items + kNotStored;
                m.expect(refusal);
                form->handleFunctionKey(1);
                QVERIFY2(m.allShown() && m.shown().last().text == refusal, name.constData());
                // The refusal is a warning with an exclamation icon and not the error report,
                // since here the user can put things right by typing.
                QCOMPARE(m.shown().last().icon, platform::MsgIcon::Exclamation);
                m.expect(kErrorReport).expect(c.items + kNotShownInFull);
                form->handleFunctionKey(2);
                QVERIFY2(m.allShown(), name.constData());
                m.expect(refusal);
                form->cmdTouroku_Click();
                QVERIFY2(m.allShown(), name.constData());
                QVERIFY2(storedCompany(QStringLiteral("51")) == before, name.constData());
            }

            // The repair: each unread value typed; until the last, the save names what is left.
            QVERIFY(QTest::qWaitForWindowActive(form));
            // Starts as the row was stored and takes over only the repaired columns, so the
            // comparison after the save also catches a change in any column the user did not
            // touch.
            QStringList expected = before;
            // With two unread values, round 0 types 10.1 and the save is refused, naming only the
            // second; round 1 types 1.8 and skips the check, as 2 < 2 is false. The save after the
            // loop then succeeds. A partly repaired row is not written, so until then the stored
            // row still equals before.
            for (qsizetype i = 0; i < c.typed.size(); ++i) {
                const Typed& t = c.typed[i];
                testing_support::typeOver(numberField(form, t.field), QString::fromLatin1(t.text));
                expected[companyColumn(t.column)] = QString::fromLatin1(t.stored);
                if (i + 1 < c.typed.size()) {
                    m.expect(c.leftAfterFirst);
                    form->handleFunctionKey(1);
                    QVERIFY2(m.allShown() && m.shown().last().text == c.leftAfterFirst, name.constData());
                    QVERIFY2(storedCompany(QStringLiteral("51")) == before, name.constData());
                }
            }
            // Taken before the save and kept for the rest of the case: once the row is repaired,
            // neither the save, nor opening it again, nor a second save may add a box.
            const qsizetype boxes = m.shown().size();
            form->handleFunctionKey(1);
            QCOMPARE(m.shown().size(), boxes); // saved without a box
            // Every other value as it was read; the registration date is today's, as every save.
            expected[companyColumn("TOROKUBI")] = QStringLiteral("'%1'").arg(today());
            const QStringList after = storedCompany(QStringLiteral("51"));
            QVERIFY2(after == expected, qPrintable(name + ": " + after.join(u'|') + " / " + expected.join(u'|')));

            // Read in full again: it opens without a box and saves as ever.
            delete form;
            form = open(QStringLiteral("SyokiSetMenu"));
            QCOMPARE(m.shown().size(), boxes);
            for (const Typed& t : c.typed)
                QVERIFY(!numberField(form, t.field)->isEmptyValue());
            form->handleFunctionKey(1);
            QCOMPARE(m.shown().size(), boxes);
            QVERIFY2(storedCompany(QStringLiteral("51")) == expected, name.constData());
        }
    }

    // A typed value emptied again is as unread as before; a cancel reads the row anew, so what
    // was typed is gone and the value stands unread again.
    void unreadValueEmptiedOrCancelledStandsUnread()
    {
        openUnreadableCompany(QStringLiteral("KOYOHOKENRITU = 9e999"));
        const QStringList before = storedCompany(QStringLiteral("51"));
        const QString items = QStringLiteral("会社情報の「雇用保険料率」");
        ScriptedMessages m;
        m.expect(kErrorReport).expect(items + kNotShownInFull);
        auto* form = open(QStringLiteral("SyokiSetMenu"));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        auto* rate = numberField(form, "txtKoyohokenRitu");

        // Typing first and emptying afterwards shows that the check looks at the field as it
        // stands at the save, not at whether it was ever filled.
        testing_support::typeOver(rate, QStringLiteral("0.006"));
        testing_support::typeOver(rate, QString()); // emptied again
        QVERIFY(rate->isEmptyValue());
        m.expect(items + kNotStored);
        form->handleFunctionKey(1);
        QVERIFY(m.allShown());

        // 0.006 would be enough for the save. The refusal after the cancel therefore shows that
        // the typed value is gone and that the item counts as unread again.
        testing_support::typeOver(rate, QStringLiteral("0.006"));
        m.expect(kErrorReport).expect(items + kNotShownInFull);
        form->handleFunctionKey(2);
        QVERIFY(m.allShown());
        QVERIFY(rate->isEmptyValue());
        m.expect(items + kNotStored);
        form->handleFunctionKey(1);
        QVERIFY(m.allShown());
        QCOMPARE(storedCompany(QStringLiteral("51")), before);
    }

    // A cancel whose read fails as a whole leaves the fields as they were, not the stored row:
    // the save is refused until a read succeeds again.
    void failedRereadRefusesTheSave()
    {
        openUnreadableCompany(QString());
        const QStringList before = storedCompany(QStringLiteral("51"));
        auto* form = open(QStringLiteral("SyokiSetMenu"));
        textField(form, "txtKaisyaName")->setText(QStringLiteral("取り消す名"));
        // Renaming the table makes the whole read fail without touching the row, which can be
        // compared unchanged once the name is restored.
        QVERIFY(common::db().execute(QStringLiteral("ALTER TABLE COMPANY RENAME TO COMPANY_AWAY")));
        ScriptedMessages m;
        // Only the report is expected: no box names single items, since the row as a whole could
        // not be read.
        m.expect(kErrorReport);
        form->handleFunctionKey(2);
        QVERIFY(m.allShown());
        QVERIFY(common::db().execute(QStringLiteral("ALTER TABLE COMPANY_AWAY RENAME TO COMPANY")));
        const QString refusal = QStringLiteral("会社情報を読み込めなかったため、登録できません。\nこの画面を開き直して下さい。");
        m.expect(refusal);
        // The table is back, so the database would accept a save; the refusal rests on the failed
        // read alone. Without it, the name the user meant to discard would be written over the
        // stored one.
        form->handleFunctionKey(1);
        QVERIFY(m.allShown());
        QCOMPARE(m.shownTexts(), QStringList({kErrorReport, refusal}));
        QCOMPARE(storedCompany(QStringLiteral("51")), before);

        // Read again, it saves the stored values.
        form->handleFunctionKey(2);
        QCOMPARE(textField(form, "txtKaisyaName")->text(), fullCompany().name);
        form->handleFunctionKey(1);
        // Still the report and the refusal from before: a successful read lifts the block, and the
        // save goes through without a box.
        QCOMPARE(m.shown().size(), 2);
        QCOMPARE(readValue(QStringLiteral("SELECT TOROKUBI FROM COMPANY WHERE CID = '51'")).toString(), today());
    }

    void readingsCollectFromTheNameConversions()
    {
        auto* form = open(QStringLiteral("MainMenu"));
        auto* name = textField(form, "txtKaisyaName");
        auto* reading = textField(form, "txtKaisyaFurigana");
        // An old reading that must not survive. The first conversion meets an empty name and
        // replaces it; the second finds 山田 already there and is appended, giving ヤマダショウジ.
        reading->setText(QStringLiteral("前の読み"));
        name->setFocus();
        // Each conversion passes the hiragana typed and the kanji chosen. The kanji goes into the
        // name, and the hiragana reaches the reading field as katakana.
        convert(name, QStringLiteral("やまだ"), QStringLiteral("山田"));
        QCOMPARE(name->text(), QStringLiteral("山田"));
        QCOMPARE(reading->text(), QStringLiteral("ヤマダ")); // an empty name starts afresh
        convert(name, QStringLiteral("しょうじ"), QStringLiteral("商事"));
        QCOMPARE(reading->text(), QStringLiteral("ヤマダショウジ"));

        // The representative's name feeds a reading field of its own, by the same conversion to
        // katakana.
        auto* rep = textField(form, "txtDaihyoName");
        rep->setFocus();
        convert(rep, QStringLiteral("たろう"), QStringLiteral("太郎"));
        QCOMPARE(textField(form, "txtDaihyoFurigana")->text(), QStringLiteral("タロウ"));
    }
};

// A Q_OBJECT class declared in a .cpp file needs its moc output included in that same file, after
// the class; without it the meta-object code is undefined at link time.
ARDO_QTEST_MAIN(InpKaisyaJohoTest)
#include "InpKaisyaJohoTest.moc"
