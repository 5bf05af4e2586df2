/*
 * Qt Test cases that drive a numeric entry field the way a user would, with key events, pastes and
 * focus moves, and compare its value, its text and its signals. Each test function, and each data
 * row, runs on a new form that init() shows and activates and cleanup() destroys. Tests may
 * therefore give the rate field another range or other decimals without touching the next one.
 * Most cases enter a field, select its old text so that the first key replaces it, type, and then
 * leave to see what the field settles on.
 */
#include "support/QTestMain.h"

#include "platform/FormBase.h"
#include "platform/Ime.h"
#include "platform/NumberField.h"
#include "platform/TextField.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QVBoxLayout>

using platform::NumberField;

namespace {

// A window with an amount field between two others, so that the focus can enter and leave it.
class Form : public platform::FormBase {
public:
    Form()
    {
        auto* layout = new QVBoxLayout(this);
        // Qt tabs through the fields in the order they are created, so this order is what takes
        // Return or Tab from amount to rate and on to after.
        before = new platform::TextField(this);
        amount = new NumberField(QStringLiteral("休日出勤単価"), -999999, 999999, 0, QStringLiteral("##,###,##0"), this);
        rate = new NumberField(QStringLiteral("健康保険料率"), 0, 99, 3, QString(), this);
        after = new platform::TextField(this);
        layout->addWidget(before);
        layout->addWidget(amount);
        layout->addWidget(rate);
        layout->addWidget(after);
    }
    // The form is the Qt parent of all four fields and deletes them; these pointers are valid only
    // while it lives.
    platform::TextField* before;
    NumberField* amount;
    NumberField* rate;
    platform::TextField* after;
};

} // namespace

class NumberFieldTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<Form> m_form;

    void enter(QWidget* w)
    {
        // Focus lands only in an active window, which init() waits for. A failed comparison
        // returns from this helper alone, and the calling test goes on.
        w->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), w);
    }

    // Types each character as a key carrying its text (full-width ones included).
    static void typeText(QWidget* w, const QString& text)
    {
        for (QChar c : text) {
            // With an unknown key code, only the text tells the field what was typed. sendEvent
            // delivers at once, so the result can be read as soon as the loop ends.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }

private Q_SLOTS:
    void init()
    {
        // The order matters: the window must be exposed before it is activated, and active before
        // focusWidget() can report one of its fields.
        m_form = std::make_unique<Form>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        m_form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }

    void cleanup() { m_form.reset(); }

    void typedAmountIsShownWithItsFormatWhenLeft()
    {
        enter(m_form->amount);
        QTest::keyClicks(m_form->amount, "123456");
        QCOMPARE(m_form->amount->value(), 123456.0);
        QCOMPARE(m_form->amount->text(), QStringLiteral("123456"));
        // Return moves on like Tab, and leaving is what puts the separators in: 123456 becomes
        // 123,456.
        QTest::keyClick(m_form->amount, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), m_form->rate);
        QCOMPARE(m_form->amount->text(), QStringLiteral("123,456"));
        // Coming back shows the plain number for editing.
        enter(m_form->amount);
        QCOMPARE(m_form->amount->text(), QStringLiteral("123456"));
    }

    void keysBeyondTheRangeOrTheDecimalsAreRefused_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("value");
        QTest::newRow("seventh digit beyond 999,999") << "1234567" << 123456.0;
        // A refused letter does not end the entry: the 3 after "ab" still counts, unlike a digit
        // after a refused point.
        QTest::newRow("letters") << "12ab3" << 123.0;
        QTest::newRow("no decimals in yen") << "12.5" << 12.0;
        QTest::newRow("negative down to the minimum") << "-999999" << -999999.0;
        // The keys reach -100000; one more zero would make -1000000, below -999999, and is
        // refused.
        QTest::newRow("below the minimum") << "-1000000" << -100000.0;
    }

    void keysBeyondTheRangeOrTheDecimalsAreRefused()
    {
        QFETCH(QString, keys);
        QFETCH(double, value);
        enter(m_form->amount);
        m_form->amount->selectAll();
        QTest::keyClicks(m_form->amount, keys);
        QCOMPARE(m_form->amount->value(), value);
    }

    // A refused key ends what the keys make: the keys after it never make another number
    // ("7000.7" is never 70007, "1000" in an hours field never 100.00).
    void typedNumberIsNeverSilentlyAnotherNumber_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("refusals");
        // Both the point and the 7 behind it are refused, hence two refusals.
        QTest::newRow("point and its fraction in whole yen") << -999999.0 << 999999.0 << 0 << "7000.7" << 7000.0 << 2;
        QTest::newRow("full-width point in whole yen") << -999999.0 << 999999.0 << 0 << QStringLiteral("１２．５") << 12.0 << 2;
        // 100 is in range; the last zero would make 1000, above 999.99. It is not turned into a
        // decimal.
        QTest::newRow("hours beyond 999.99") << 0.0 << 999.99 << 2 << "1000" << 100.0 << 1;
        QTest::newRow("rate beyond 99") << 0.0 << 99.0 << 3 << "100" << 10.0 << 1;
        QTest::newRow("digits beyond 999,999") << -999999.0 << 999999.0 << 0 << "12345678" << 123456.0 << 2;
        QTest::newRow("third decimal of two") << 0.0 << 999.99 << 2 << "8.125" << 8.12 << 1;
        QTest::newRow("in range takes every key") << 0.0 << 999.99 << 2 << "999.99" << 999.99 << 0;
        // The 4 is refused because 1234 exceeds 999.99, but the point after it is still taken:
        // 123.56. The 7 would be a third decimal and is the second refusal.
        QTest::newRow("digits beyond length and decimals beep") << 0.0 << 999.99 << 2 << "1234.567" << 123.56 << 2;
        QTest::newRow("150 beyond 0 to 99 beeps") << 0.0 << 99.0 << 0 << "150" << 15.0 << 1;
    }

    void typedNumberIsNeverSilentlyAnotherNumber()
    {
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(int, decimals);
        QFETCH(QString, keys);
        QFETCH(double, value);
        QFETCH(int, refusals);
        NumberField* field = m_form->rate;
        field->setRange(minimum, maximum);
        field->setDecimals(decimals);
        // Watching starts after the range and decimals are set, so the count covers the typing
        // alone, one signal for each refused key.
        QSignalSpy refused(field, &NumberField::inputRefused);
        enter(field);
        field->selectAll();
        typeText(field, keys);
        QCOMPARE(field->value(), value);
        QCOMPARE(refused.count(), refusals);
    }

    void digitsAfterARefusedPointCountAgainOnceTheUserMovesOn()
    {
        NumberField* yen = m_form->amount;
        enter(yen);
        yen->selectAll();
        QTest::keyClicks(yen, "70.5");
        QCOMPARE(yen->value(), 70.0);
        // Backspace takes 70 to 7 and also lifts the block left by the refused point, so the next
        // 5 gives 75.
        QTest::keyClick(yen, Qt::Key_Backspace);
        QTest::keyClicks(yen, "5");
        QCOMPARE(yen->value(), 75.0);
        // A cursor move is enough to type on where the point was refused.
        QTest::keyClicks(yen, ".5");
        QCOMPARE(yen->value(), 75.0);
        // The cursor already stands behind the 5, so End changes no text; the key alone lets the
        // following zero count.
        QTest::keyClick(yen, Qt::Key_End);
        QTest::keyClicks(yen, "0");
        QCOMPARE(yen->value(), 750.0);
    }

    void pastedTextIsTakenWholeOrNotAtAll_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("refused");
        QTest::newRow("amount with separators") << "12,345" << 12345.0 << false;
        QTest::newRow("full-width amount") << QStringLiteral("－１２３") << -123.0 << false;
        // Typing these characters would leave 7000; pasting them leaves the old 500, because a
        // paste is never cut down to the part that fits.
        QTest::newRow("fraction in whole yen") << "7000.7" << 500.0 << true;
        QTest::newRow("beyond the maximum") << "12345678" << 500.0 << true;
        QTest::newRow("text around digits") << QStringLiteral("12円") << 500.0 << true;
        QTest::newRow("minus alone") << "--" << 500.0 << true;
    }

    void pastedTextIsTakenWholeOrNotAtAll()
    {
        QFETCH(QString, pasted);
        QFETCH(double, value);
        QFETCH(bool, refused);
        NumberField* yen = m_form->amount;
        // Set before the spies exist, so only the paste is counted; 500 is also what a refused
        // paste must leave in place.
        yen->setValue(500);
        QSignalSpy refusals(yen, &NumberField::inputRefused);
        QSignalSpy edited(yen, &NumberField::valueEdited);
        enter(yen);
        yen->selectAll();
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(yen, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(yen->value(), value);
        QCOMPARE(refusals.count(), refused ? 1 : 0);
        // An accepted paste is told as one edit, however many characters it holds.
        QCOMPARE(edited.count(), refused ? 0 : 1);
        // The value can stay at 500 while the text differs, so the text is checked too.
        if (refused)
            QCOMPARE(yen->text(), QStringLiteral("500"));
    }

    void rateTakesThreeDecimalsAndNoMinus()
    {
        enter(m_form->rate);
        m_form->rate->selectAll();
        // The minus is refused since the minimum is 0, yet the digits after it count; the final 1
        // would be a fourth decimal and is refused.
        QTest::keyClicks(m_form->rate, "-9.3901");
        QCOMPARE(m_form->rate->value(), 9.39);
        QTest::keyClick(m_form->rate, Qt::Key_Tab);
        QCOMPARE(m_form->rate->text(), QStringLiteral("9.390"));
        // 100.5 lies above the maximum of 99: the range limits what the user enters, not what
        // setValue() assigns.
        m_form->rate->setValue(100.5); // the program's value is shown as it is
        QCOMPARE(m_form->rate->text(), QStringLiteral("100.500"));
    }

    void userEditAndProgramAssignmentAreTold()
    {
        QSignalSpy changed(m_form->amount, &NumberField::valueChanged);
        QSignalSpy edited(m_form->amount, &NumberField::valueEdited);
        // An assignment by the program emits valueChanged but not valueEdited, which is kept for
        // the user's own input.
        m_form->amount->setValue(120000);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(edited.count(), 0);
        m_form->amount->setValue(120000); // no change, no notification
        QCOMPARE(changed.count(), 1);
        enter(m_form->amount);
        m_form->amount->selectAll();
        QTest::keyClicks(m_form->amount, "12");
        // Two keys make two edits, 1 and then 12. With the earlier assignment that brings
        // valueChanged to three.
        QCOMPARE(edited.count(), 2);
        QCOMPARE(edited.last().at(0).toDouble(), 12.0);
        QCOMPARE(changed.count(), 3);
        // setText() reads the separators and counts as the program's assignment, so the number of
        // edits stays at two.
        m_form->amount->setText(QStringLiteral("1,500"));
        QCOMPARE(m_form->amount->value(), 1500.0);
        QCOMPARE(edited.count(), 2);
    }

    void emptiedFieldReadsZeroUnlessEmptyIsAllowed()
    {
        enter(m_form->amount);
        m_form->amount->selectAll();
        QTest::keyClick(m_form->amount, Qt::Key_Delete);
        QCOMPARE(m_form->amount->value(), 0.0);
        QVERIFY(!m_form->amount->isEmptyValue());
        QTest::keyClick(m_form->amount, Qt::Key_Tab);
        QCOMPARE(m_form->amount->text(), QStringLiteral("0"));

        // Once empty is allowed, value() still reads 0, so only isEmptyValue() tells an empty
        // field from a zero.
        m_form->amount->setAllowEmpty(true);
        m_form->amount->clearValue();
        QVERIFY(m_form->amount->isEmptyValue());
        QCOMPARE(m_form->amount->text(), QString());
        QCOMPARE(m_form->amount->value(), 0.0);
    }

    void textShortOfTheMinimumGoesBackWhenLeft()
    {
        NumberField* days = m_form->rate;
        days->setRange(5, 50);
        days->setDecimals(0);
        days->setValue(20);
        enter(days);
        days->selectAll();
        // 3 is below the minimum of 5, so value() keeps the last valid 20, and leaving writes that
        // back into the text.
        QTest::keyClicks(days, "3");
        QCOMPARE(days->value(), 20.0);
        QTest::keyClick(days, Qt::Key_Tab);
        QCOMPARE(days->text(), QStringLiteral("20"));
    }

    void leaveIsToldAfterTheValueIsSettled()
    {
        // No typed value here is negative, so -1 would show that the handler never ran.
        double seen = -1;
        connect(m_form->amount, &NumberField::left, this, [&] { seen = m_form->amount->value(); });
        enter(m_form->amount);
        m_form->amount->selectAll();
        QTest::keyClicks(m_form->amount, "777");
        QTest::keyClick(m_form->amount, Qt::Key_Tab);
        QCOMPARE(seen, 777.0);
    }

    void inputMethodIsSwitchedOffOnEntry()
    {
        enter(m_form->before);
        // The input method is opened first; otherwise the check below could pass without the
        // amount field switching anything off.
        platform::setImeOpen(m_form->before, true);
        enter(m_form->amount);
        QVERIFY(!platform::isImeOpen(m_form->amount));
    }

    void readOnlyTabStopAndColour()
    {
        NumberField* net = m_form->rate;
        net->setReadOnly(true);
        net->setTabStop(false);
        net->setBackgroundColor(QColor(128, 255, 128));
        // Neither read-only nor the range of 0 to 99 stops the program's own assignment.
        net->setValue(250000);
        QCOMPARE(net->backgroundColor(), QColor(128, 255, 128));
        enter(m_form->amount);
        QTest::keyClick(m_form->amount, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_form->after);
        // The keys go straight to the field although the focus is elsewhere, so it is read-only
        // that must keep them out, not the skipped tab stop.
        QTest::keyClicks(net, "9");
        QCOMPARE(net->value(), 250000.0);
    }

    void captionIsTheFieldsOwnLabel()
    {
        QCOMPARE(m_form->amount->caption(), QStringLiteral("休日出勤単価"));
        m_form->amount->setCaption(QStringLiteral("= 基本給"));
        // label() follows setCaption(), so both names give the same text.
        QCOMPARE(m_form->amount->label(), QStringLiteral("= 基本給"));
    }
};

ARDO_QTEST_MAIN(NumberFieldTest)
#include "NumberFieldTest.moc"
