#include "MastersScene.h"
#include "WindowTestHelpers.h"
#include "support/QTestMain.h"
#include "support/TestDatabase.h"

#include "masters/CodeMasterForm.h"
#include "masters/MastersWindows.h"
#include "masters/OtherItemsForm.h"
#include "masters/mstJyugyoin.h"
#include "platform/SheetGrid.h"
#include "platform/WindowRegistry.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

using namespace masters_test;
using platform::MsgAnswer;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

// The four grid lists never store over rows they did not read. A stored amount that is no number
// (an infinite one included) is shown empty and named; 登録, and Yes at the question on leaving,
// are refused until the user types it, and the table keeps every row as it was. A list that could
// not be read at all is never saved.
namespace {

const QString kCid = QStringLiteral("51");
const QString kEmployee = QStringLiteral("A0001");

// What differs between the four windows for these roads.
struct ListWindow {
    const char* window;
    QString table;
    QString keyColumn;    // the stored key of a row (code, or line number)
    QString amountColumn; // the stored amount
    int gridKeyColumn;    // the grid's key (code, or name) and amount columns
    int gridAmountColumn;
    QString source;       // the list as the refusals name it
    bool codeList;        // rows are named by code ("コード3の金額"), else by row ("3行目の金額")
};

const ListWindow kWindows[] = {
    {"mstSikaku", QStringLiteral("SIKAKU"), QStringLiteral("SIKACODE"), QStringLiteral("SIKAMONEY"), 1, 3,
     QStringLiteral("資格マスタ"), true},
    {"mstFukakyu", QStringLiteral("FUKAKYU"), QStringLiteral("FUKACODE"), QStringLiteral("FUKAMONEY"), 1, 3,
     QStringLiteral("付加給マスタ"), true},
    {"mstTeate", QStringLiteral("SONOTA"), QStringLiteral("SNTCODE"), QStringLiteral("SNTMONEY"), 1, 2,
     QStringLiteral("その他手当（A0001）"), false},
    {"mstKojyo", QStringLiteral("SONOTAKOJYO"), QStringLiteral("SNTCODE"), QStringLiteral("SNTMONEY"), 1, 2,
     QStringLiteral("その他控除（A0001）"), false},
};

QString itemOf(const ListWindow& w, int row)
{
    return w.codeList ? QStringLiteral("コード%1の金額").arg(row) : QStringLiteral("%1行目の金額").arg(row);
}

// The amount stored in row i (1 to 5) of the scene; a fraction among them, as a restore may bring.
QString amountOf(int row)
{
    return row == 5 ? QStringLiteral("1362.5") : QString::number(row * 1000);
}

// Five rows for the company (and employee) the window shows: keys 1 to 5, names 一 to 五; and one
// row of another company and, for the employee's lists, one of another employee, which no road
// may touch.
void addFiveRows(const ListWindow& w)
{
    const QStringList names{QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三"), QStringLiteral("四"),
                            QStringLiteral("五")};
    const QString nameColumn = w.codeList ? QString(w.keyColumn).replace(QStringLiteral("CODE"), QStringLiteral("NAME"))
                                          : QStringLiteral("SNTNAME");
    for (int i = 1; i <= 5; ++i) {
        testing_support::Columns row{{w.keyColumn, QString::number(i)},
                                     {nameColumn, names[i - 1]},
                                     {w.amountColumn, amountOf(i)}};
        if (w.table == QStringLiteral("SONOTA"))
            row.append({QStringLiteral("KEISANKBN"), i % 2 ? QStringLiteral("1") : QStringLiteral("0")});
        QVERIFY(addRow(w.table, kCid, kEmployee, row));
    }
    QVERIFY(addRow(w.table, QStringLiteral("52"), kEmployee, {{w.keyColumn, QStringLiteral("1")}, {w.amountColumn, QStringLiteral("7")}}));
    if (!w.codeList)
        QVERIFY(addRow(w.table, kCid, QStringLiteral("B0001"), {{w.keyColumn, QStringLiteral("1")}, {w.amountColumn, QStringLiteral("8")}}));
}

// Every row of the table, every column with its stored type and value: with the row ids in the
// order stored, so that a list deleted and written again differs even when it holds the same
// values; without them, sorted, for a list written again.
QStringList storedImage(const QString& table, bool withRowIds = true)
{
    QStringList rows;
    auto rs = common::db().query(QStringLiteral("SELECT rowid, * FROM ") + table + QStringLiteral(" ORDER BY rowid"));
    while (rs && rs->next()) {
        QStringList cells;
        for (int i = withRowIds ? 0 : 1; i < rs->fieldCount(); ++i) {
            const QVariant v = rs->value(i);
            const QString text = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 17) : v.toString();
            cells.append(QString::fromLatin1(v.isNull() ? "NULL" : v.typeName()) + QLatin1Char(':') + text);
        }
        rows.append(cells.join(u'|'));
    }
    if (!withRowIds)
        rows.sort();
    return rows;
}

QString setAmount(const ListWindow& w, int row, const QString& value)
{
    return QStringLiteral("UPDATE %1 SET %2 = %3 WHERE CID = '51' AND %4 = '%5'%6")
        .arg(w.table, w.amountColumn, value, w.keyColumn, QString::number(row),
             w.codeList ? QString() : QStringLiteral(" AND JGICODE = 'A0001'"));
}

QString sentence(const ListWindow& w, const QList<int>& rows, const QString& outcome, const QString& mend)
{
    QString items;
    for (int r : rows)
        items += QStringLiteral("「") + itemOf(w, r) + QStringLiteral("」");
    return w.source + (items.isEmpty() ? QString() : QStringLiteral("の") + items) + QStringLiteral("を読み込めなかったため、")
        + outcome + QStringLiteral("\n") + mend;
}

QString shownEmpty(const ListWindow& w, const QList<int>& rows)
{
    return sentence(w, rows, QStringLiteral("空欄で表示しています。"), common::kMendByTyping);
}

QString refusal(const ListWindow& w, const QList<int>& rows)
{
    return sentence(w, rows, QStringLiteral("登録できません。"), common::kMendByTyping);
}

} // namespace

class GridListFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_scene;
    QPointer<masters::GridListForm> m_form;

    // Opens the list window as the user does: the code lists from the menu, the employee's lists
    // from the employee master showing A0001.
    masters::GridListForm* open(const ListWindow& w)
    {
        const QString name = QString::fromLatin1(w.window);
        if (w.codeList) {
            platform::showWindow(name);
        } else {
            platform::showWindow(QStringLiteral("mstJyugyoin"));
            auto* master = platform::windowAs<masters::mstJyugyoin>(QStringLiteral("mstJyugyoin"));
            textField(master, "txtCode")->setText(kEmployee);
            textField(master, "txtName")->setText(QStringLiteral("山田"));
            if (name == QStringLiteral("mstTeate"))
                master->cmdTeate_Click();
            else
                master->cmdKojyo_Click();
        }
        m_form = qobject_cast<masters::GridListForm*>(platform::existingWindow(name));
        if (m_form)
            testing_support::showActive(m_form.data());
        return m_form;
    }

    // The user types a text over a cell's text, the edit left open; an empty text clears it.
    QLineEdit* typeOver(int row, int column, const QString& text)
    {
        platform::SheetGrid* grid = m_form->grid();
        grid->setActiveCell(row, column);
        grid->view()->setFocus();
        // A key opens the cell's editor; what it holds is then typed over.
        QTest::keyClick(grid->view(), Qt::Key_0);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor)
            return nullptr;
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        return editor;
    }

    // The user types a text into a cell and ends the edit with Enter.
    void typeInto(int row, int column, const QString& text)
    {
        const QPointer<QLineEdit> editor = typeOver(row, column, text);
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        // The edit ends once the editor is let go.
        QTRY_VERIFY(editor.isNull());
    }

private Q_SLOTS:
    void initTestCase()
    {
        masters::registerWindows();
    }

    void init()
    {
        m_scene = std::make_unique<TestDatabase>();
        m_scene->addCurrentCompany(kCid, QStringLiteral("会社"));
        common::shared().CallerForm = QStringLiteral("SyokiSetMenu");
    }

    void cleanup()
    {
        platform::destroyAllWindows();
        m_scene.reset();
    }

    // Each window and each kind of unreadable value: the error box once, then the notice naming
    // each amount shown empty; every row shows; 登録 (key and button) and Yes on leaving are
    // refused with the exact text, the window stays open and the table stays as it was.
    void unreadAmountsAreShownEmptyAndNeverStoredOver()
    {
        const struct {
            const char* name;
            QList<QPair<int, QString>> values; // rows and the stored values the read cannot take
        } roads[] = {
            {"InfiniteInTheMiddleRow", {{3, QStringLiteral("9e999")}}},
            {"MinusInfinity", {{3, QStringLiteral("-9e999")}}},
            {"TextThatIsNoNumber", {{3, QStringLiteral("'abc'")}}},
            {"TwoRowsEachNamedWithOneErrorBox", {{2, QStringLiteral("9e999")}, {4, QStringLiteral("'NaN'")}}},
        };
        for (const ListWindow& w : kWindows) {
            for (const auto& road : roads) {
                const QByteArray label = QByteArray(w.window) + ": " + road.name;
                cleanup();
                init();
                addFiveRows(w);
                QList<int> rows;
                for (const auto& [row, value] : road.values) {
                    QVERIFY2(common::db().execute(setAmount(w, row, value)), label.constData());
                    rows.append(row);
                }
                const QStringList before = storedImage(w.table);

                ScriptedMessages m;
                m.expect(kErrorReport).expect(shownEmpty(w, rows));
                QVERIFY2(open(w), label.constData());
                QVERIFY2(m.allShown() && m.shownTexts().size() == 2, qPrintable(label + ": " + m.shownTexts().join(u'|')));
                QCOMPARE(m.shownTexts().at(1), shownEmpty(w, rows));

                platform::SheetGrid* grid = m_form->grid();
                for (int i = 1; i <= 5; ++i) {
                    QVERIFY2(!grid->text(i, w.gridKeyColumn).isEmpty(), label.constData());
                    const QString amount = grid->text(i, w.gridAmountColumn);
                    QVERIFY2(rows.contains(i) ? amount.isEmpty() : amount == amountOf(i),
                             qPrintable(label + QStringLiteral(" row %1: ").arg(i) + amount));
                }
                QCOMPARE(grid->text(5, w.gridKeyColumn), w.codeList ? QStringLiteral("5") : QStringLiteral("五"));

                m.expect(refusal(w, rows)).expect(refusal(w, rows));
                m_form->handleFunctionKey(1);
                control<QPushButton>(m_form, "cmdWrite")->click();
                // Leaving a changed list: Yes saves, and is refused as well; the window stays.
                typeInto(rows.first() == 2 ? 3 : 2, w.gridKeyColumn, QStringLiteral("Z"));
                QVERIFY2(m_form->dataChanged(), label.constData());
                m.expect(QStringLiteral("保存しますか？"), MsgAnswer::Yes).expect(refusal(w, rows));
                m_form->handleFunctionKey(6);
                QVERIFY2(m.allShown(), qPrintable(label + ": " + m.shownTexts().join(u'|')));
                QCOMPARE(m.shownTexts().at(2), refusal(w, rows));
                QCOMPARE(m.shownTexts().last(), refusal(w, rows));
                QCoreApplication::processEvents();
                QVERIFY2(!m_form.isNull() && m_form->isVisible(), label.constData());
                // The user is sent to the first amount shown empty.
                QCOMPARE(grid->activeRow(), rows.first());
                QCOMPARE(grid->activeColumn(), w.gridAmountColumn);
                QVERIFY2(storedImage(w.table) == before, label.constData());
            }
        }
    }

    // A list whose read fails as a whole shows the error box and is never saved: the rows it did
    // not read stay stored.
    void aListThatCouldNotBeReadIsNeverSaved()
    {
        for (const ListWindow& w : kWindows) {
            const QByteArray label(w.window);
            cleanup();
            init();
            addFiveRows(w);
            // The read orders by the key; the delete and the writer do not name it.
            QVERIFY(common::db().execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO OLD%2").arg(w.table, w.keyColumn)));
            const QStringList before = storedImage(w.table);
            ScriptedMessages m;
            m.expect(kErrorReport);
            QVERIFY2(open(w), label.constData());
            QVERIFY2(m.allShown() && m.shownTexts().size() == 1, qPrintable(label + ": " + m.shownTexts().join(u'|')));
            const QString refused = sentence(w, {}, QStringLiteral("登録できません。"), common::kMendByReopening);
            m.expect(refused);
            m_form->handleFunctionKey(1);
            QVERIFY2(m.allShown(), label.constData());
            QCOMPARE(m.shownTexts().last(), refused);
            QVERIFY2(!m_form.isNull(), label.constData());
            QVERIFY2(storedImage(w.table) == before, label.constData());
        }
    }

    // A list longer than its grid (stored outside the program) shows its first rows; an amount
    // reported unreadable in a row past them leaves the list unsaved as well.
    void anUnreadAmountPastTheGridStopsTheSave()
    {
        const ListWindow& w = kWindows[3]; // five rows of deductions
        addFiveRows(w);
        QVERIFY(addRow(w.table, kCid, kEmployee, {{w.keyColumn, QStringLiteral("6")}, {QStringLiteral("SNTNAME"), QStringLiteral("六")}}));
        QVERIFY(common::db().execute(setAmount(w, 6, QStringLiteral("9e999"))));
        const QStringList before = storedImage(w.table);
        ScriptedMessages m;
        m.expect(kErrorReport);
        QVERIFY(open(w));
        QVERIFY(m.allShown());
        // Named by its row, and said to be beyond the rows the screen shows.
        const QString refused =
            sentence(w, {6}, QStringLiteral("登録できません。"), QStringLiteral("この画面に表示できるのは5行目までです。"));
        m.expect(refused);
        m_form->handleFunctionKey(1);
        QVERIFY(m.allShown());
        QCOMPARE(m.shownTexts(), (QStringList{kErrorReport, refused}));
        QCOMPARE(storedImage(w.table), before);
    }

    // The repair road: the amount typed, the list is stored with it and every other value as read.
    void typingTheAmountLetsTheListBeStored()
    {
        for (const ListWindow& w : kWindows) {
            const QByteArray label(w.window);
            cleanup();
            init();
            addFiveRows(w);
            const QStringList expected = storedImage(w.table, false);
            QVERIFY(common::db().execute(setAmount(w, 3, QStringLiteral("9e999"))));
            ScriptedMessages m;
            m.expect(kErrorReport).expect(shownEmpty(w, {3}));
            QVERIFY2(open(w), label.constData());

            // Typed, and F1 pressed before the edit ends: the edit ends first, and counts.
            QLineEdit* editor = typeOver(3, w.gridAmountColumn, QStringLiteral("3000"));
            QVERIFY2(editor, label.constData());
            QTest::keyClick(editor, Qt::Key_F1);
            QTRY_VERIFY2(m_form.isNull(), label.constData());
            QCOMPARE(m.shownTexts().size(), 2);
            QCOMPARE(storedImage(w.table, false), expected);
        }
    }

    // A row deleted on screen was read and shown: deleting it is the user's choice, as for any
    // row. The rows below move up, and an amount shown empty is named by where it now stands.
    void deletingRowsMovesTheNamedAmountWithItsRow()
    {
        for (const ListWindow& w : kWindows) {
            const QByteArray label(w.window);
            cleanup();
            init();
            addFiveRows(w);
            QVERIFY(common::db().execute(setAmount(w, 3, QStringLiteral("'abc'"))));
            ScriptedMessages m;
            m.expect(kErrorReport).expect(shownEmpty(w, {3}));
            QVERIFY2(open(w), label.constData());
            platform::SheetGrid* grid = m_form->grid();

            grid->setActiveCell(1, w.gridKeyColumn);
            m.expect(QStringLiteral("選択された行を削除してもよろしいですか？"), MsgAnswer::Yes);
            m_form->handleFunctionKey(3);
            // Code lists name the row by its code, which moved with it; the employee's lists by
            // its row, now the second.
            const QString refused = w.codeList ? refusal(w, {3})
                                               : sentence(w, {2}, QStringLiteral("登録できません。"), common::kMendByTyping);
            m.expect(refused);
            m_form->handleFunctionKey(1);
            QVERIFY2(m.allShown(), qPrintable(label + ": " + m.shownTexts().join(u'|')));
            QCOMPARE(m.shownTexts().last(), refused);
            QCOMPARE(grid->activeRow(), 2);

            m.expect(QStringLiteral("選択された行を削除してもよろしいですか？"), MsgAnswer::Yes);
            m_form->handleFunctionKey(3);
            m_form->handleFunctionKey(1);
            QTRY_VERIFY2(m_form.isNull(), label.constData());
            QCOMPARE(m_scene->count(w.table, kCid), w.codeList ? 3 : 4); // with B0001's row
        }
    }

    // A load's boxes ran their loops inside the window's first show and left it at the toolkit's
    // default width, wider than its grid. The window has its size before it is shown and opens at
    // it, boxes or not.
    void theWindowOpensAtItsOwnSizeWhateverItsLoadShows()
    {
        for (const ListWindow& w : kWindows) {
            const QString name = QString::fromLatin1(w.window);
            QSize ordinary;
            for (const bool unreadable : {false, true}) {
                const QByteArray label = QByteArray(w.window) + (unreadable ? ": boxes" : ": ordinary");
                cleanup();
                init();
                addFiveRows(w);
                if (unreadable)
                    QVERIFY(common::db().execute(setAmount(w, 3, QStringLiteral("9e999"))));
                const QSize beforeShown = platform::window(name)->size();
                ScriptedMessages m;
                if (unreadable)
                    m.expect(kErrorReport).expect(shownEmpty(w, {3}));
                QVERIFY2(open(w), label.constData());
                QVERIFY2(m.allShown(), qPrintable(label + ": " + m.shownTexts().join(u'|')));
                QCOMPARE(m_form->size(), beforeShown);
                if (!unreadable)
                    ordinary = m_form->size();
                else
                    QCOMPARE(m_form->size(), ordinary);
            }
        }
    }

    // Ordinary lists open without a box and store the same rows again.
    void ordinaryListsOpenAndStoreAsBefore()
    {
        for (const ListWindow& w : kWindows) {
            const QByteArray label(w.window);
            cleanup();
            init();
            addFiveRows(w);
            const QStringList before = storedImage(w.table, false);
            ScriptedMessages none;
            QVERIFY2(open(w), label.constData());
            QVERIFY(m_form->readState().readInFull());
            m_form->handleFunctionKey(1);
            QTRY_VERIFY2(m_form.isNull(), label.constData());
            QVERIFY2(none.shownTexts().isEmpty(), label.constData());
            QCOMPARE(storedImage(w.table, false), before);
        }
    }
};

ARDO_QTEST_MAIN(GridListFormTest)
#include "GridListFormTest.moc"
