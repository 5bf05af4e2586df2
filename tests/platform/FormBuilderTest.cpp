#include "support/QTestMain.h"

#include "platform/FormBuilder.h"
#include "platform/NumberField.h"
#include "platform/TextField.h"

#include <QLabel>
#include <QVBoxLayout>

using platform::CharClass;
using platform::ImeMode;

class FormBuilderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Tab follows the chain the builder gives, not the order the fields were made in, and passes
    // over a display-only figure, which the program fills and the user cannot type into.
    void tabFollowsTheChainAndPassesOverDisplayOnlyFigures()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* total = platform::makeAmountField(&window, QStringLiteral("txtTotal"), QStringLiteral("合計"), 999999,
                                                QStringLiteral("###,##0"));
        auto* month = platform::makeTextField(&window, QStringLiteral("txtMonth"), QStringLiteral("月"), 2,
                                              CharClass::Digits, ImeMode::Disabled);
        auto* year = platform::makeTextField(&window, QStringLiteral("txtYear"), QStringLiteral("年"), 4,
                                             CharClass::Digits, ImeMode::Disabled);
        auto* hours = platform::makeNumberField(&window, QStringLiteral("txtHours"), QStringLiteral("時間"), 0, 999.99,
                                                2, QStringLiteral("###.00"));
        for (QWidget* w : {static_cast<QWidget*>(total), static_cast<QWidget*>(month), static_cast<QWidget*>(year),
                           static_cast<QWidget*>(hours)})
            layout->addWidget(w);
        platform::setDisplayOnly(total);
        platform::setTabOrderChain({year, month, total, hours});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY(total->isReadOnly());
        year->setFocus();
        QTRY_VERIFY(year->hasFocus());
        QTest::keyClick(year, Qt::Key_Tab);
        QTRY_VERIFY(month->hasFocus());
        QTest::keyClick(month, Qt::Key_Tab);
        QTRY_VERIFY(hours->hasFocus());
    }

    // The ranges the builders give: an amount is whole and symmetric, a number field keeps its own.
    void amountsAreWholeAndSymmetric()
    {
        QWidget window;
        auto* amount = platform::makeAmountField(&window, QStringLiteral("a"), QString(), 999999, QStringLiteral("###,##0"));
        auto* hours = platform::makeNumberField(&window, QStringLiteral("h"), QString(), 0, 999.99, 2, QStringLiteral("###.00"));
        QCOMPARE(amount->objectName(), QStringLiteral("a"));
        QCOMPARE(amount->minimum(), -999999.0);
        QCOMPARE(amount->maximum(), 999999.0);
        QCOMPARE(amount->decimals(), 0);
        QCOMPARE(hours->minimum(), 0.0);
        QCOMPARE(hours->maximum(), 999.99);
        QCOMPARE(hours->decimals(), 2);
    }

    // A heading grows from the font its label has: the window's for a heading the builder makes, the
    // label's own for one made elsewhere and given the heading font afterwards.
    void headingsGrowFromTheirLabelsFont()
    {
        QWidget window;
        QFont base = window.font();
        base.setPointSize(9);
        window.setFont(base);
        QLabel* made = platform::makeHeading(&window, QStringLiteral("lblTitle"), QStringLiteral("題"), 4);
        QCOMPARE(made->objectName(), QStringLiteral("lblTitle"));
        QCOMPARE(made->text(), QStringLiteral("題"));
        QCOMPARE(made->font().pointSize(), 13);
        QVERIFY(made->font().bold());

        auto* own = new QLabel(QStringLiteral("題"), &window);
        QFont larger = own->font();
        larger.setPointSize(12);
        own->setFont(larger);
        platform::setHeadingFont(own, 8);
        QCOMPARE(own->font().pointSize(), 20);
        QVERIFY(own->font().bold());
    }
};

ARDO_QTEST_MAIN(FormBuilderTest)
#include "FormBuilderTest.moc"
