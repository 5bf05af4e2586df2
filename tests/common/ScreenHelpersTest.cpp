#include "support/QTestMain.h"

#include "common/ScreenHelpers.h"
#include "platform/Ime.h"
#include "platform/NumberField.h"
#include "platform/TextField.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

class ScreenHelpersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clearControlsBlanksEveryEntryField()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* name = new platform::TextField(&window);
        auto* rate = new platform::NumberField(QStringLiteral("率"), 0, 99, 3, QString(), &window);
        auto* sex = new QComboBox(&window);
        auto* blankFirst = new QComboBox(&window);
        auto* plain = new QLineEdit(&window);
        // Fields inside a frame are cleared as well.
        auto* frame = new QWidget(&window);
        auto* inner = new platform::NumberField(frame);
        for (QWidget* w : {static_cast<QWidget*>(name), static_cast<QWidget*>(rate), static_cast<QWidget*>(sex),
                           static_cast<QWidget*>(blankFirst), static_cast<QWidget*>(plain), frame})
            layout->addWidget(w);
        name->setText(QStringLiteral("山田商事"));
        rate->setValue(8.2);
        inner->setValue(150000);
        sex->addItems({QStringLiteral(" 男 "), QStringLiteral("女")});
        sex->setCurrentIndex(1);
        blankFirst->addItems({QStringLiteral("  "), QStringLiteral("A")});
        blankFirst->setCurrentIndex(1);
        plain->setText(QStringLiteral("keep"));

        common::ClearControls(&window);

        QCOMPARE(name->text(), QString());
        QCOMPARE(rate->value(), 0.0);
        QCOMPARE(rate->text(), QStringLiteral("0.000"));
        QCOMPARE(inner->text(), QStringLiteral("0"));
        QCOMPARE(sex->currentText(), QStringLiteral(" 男 ")); // the first item, untrimmed
        QCOMPARE(blankFirst->currentIndex(), 1);              // a blank first item is left alone
        QCOMPARE(plain->text(), QStringLiteral("keep"));
    }

    void imeOnAndOffActOnTheFocusedField()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new platform::TextField(&window);
        layout->addWidget(field);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        common::ImeOn(&window);
        QVERIFY(platform::isImeOpen(field));
        common::ImeOff(&window);
        QVERIFY(!platform::isImeOpen(field));
        common::ImeOn(nullptr); // ignored
    }
};

ARDO_QTEST_MAIN(ScreenHelpersTest)
#include "ScreenHelpersTest.moc"
