// The printer choice window: the list it shows, the choice it makes and the opener it gives back.
#include "FakePrinterCatalog.h"
#include "support/QTestMain.h"
#include "support/WindowScene.h"

#include "common/SetUsePrinter.h"
#include "common/SharedState.h"

#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

using testing_support::ScriptedMessages;

class SetUsePrinterTest : public QObject {
    Q_OBJECT

private:
    // The two openers, disabled as they are while the window is open.
    void prepareOpeners()
    {
        platform::registerWindow(QStringLiteral("MainMenu"), [] { return new QWidget; });
        platform::registerWindow(QStringLiteral("InOutMenu"), [] { return new QWidget; });
        platform::window(QStringLiteral("MainMenu"))->setEnabled(false);
        platform::window(QStringLiteral("InOutMenu"))->setEnabled(false);
    }
    static QComboBox* list(QWidget* w) { return w->findChild<QComboBox*>(QStringLiteral("cmbPrinterList")); }
    static QPushButton* button(QWidget* w, const char* name)
    {
        return w->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    static QStringList items(QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out.append(box->itemText(i));
        return out;
    }

private Q_SLOTS:
    void init() { prepareOpeners(); }
    void cleanup()
    {
        platform::destroyAllWindows();
        platform::setPrinterCatalog(nullptr);
        platform::setCurrentPrinter(nullptr);
    }

    void opensUnderItsNameWithTheListReversed()
    {
        FakeCatalogScope scope({QStringLiteral("A"), QStringLiteral("B")});
        common::registerPrinterChoiceWindow();
        QVERIFY(platform::showWindow(QStringLiteral("SetUsePrinter")));
        QWidget* w = platform::existingWindow(QStringLiteral("SetUsePrinter"));
        QVERIFY(qobject_cast<common::SetUsePrinter*>(w));
        QCOMPARE(w->windowTitle(), QStringLiteral("使用するプリンタの設定"));
        QCOMPARE(items(list(w)), QStringList({QStringLiteral("B"), QStringLiteral("A")}));
        QCOMPARE(list(w)->currentText(), QStringLiteral("B"));
        QCOMPARE(button(w, "cmdSetPrinter")->text(), QStringLiteral("適 用"));
        QCOMPARE(button(w, "cmdCancel")->text(), QStringLiteral("中 止"));
    }

    void applyMakesTheChosenPrinterCurrentAndEnablesTheMenu()
    {
        FakeCatalogScope scope({QStringLiteral("A"), QStringLiteral("B")});
        common::shared().CallerForm = QStringLiteral("InOutMenu");
        QPointer<common::SetUsePrinter> w = new common::SetUsePrinter;
        w->show();
        list(w)->setCurrentIndex(1);
        ScriptedMessages m;
        m.expect(QStringLiteral("通常使うプリンターを[ A ]に変更しました。"));
        QTest::mouseClick(button(w, "cmdSetPrinter"), Qt::LeftButton);
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().first().icon, platform::MsgIcon::Exclamation);
        QCOMPARE(m.shown().first().title, QStringLiteral("ポルカン給与"));
        QCOMPARE(platform::currentPrinter().deviceName(), QStringLiteral("A"));
        QTRY_VERIFY(w.isNull());
        QVERIFY(platform::existingWindow(QStringLiteral("InOutMenu"))->isEnabled());
        QVERIFY(!platform::existingWindow(QStringLiteral("MainMenu"))->isEnabled());
    }

    void cancelChangesNothingAndEnablesTheMainMenuWhenItOpened()
    {
        FakeCatalogScope scope({QStringLiteral("A"), QStringLiteral("B")});
        common::shared().CallerForm = QStringLiteral("MainMenu");
        QCOMPARE(platform::currentPrinter().deviceName(), QStringLiteral("A"));
        QPointer<common::SetUsePrinter> w = new common::SetUsePrinter;
        w->show();
        QTest::mouseClick(button(w, "cmdCancel"), Qt::LeftButton);
        QTRY_VERIFY(w.isNull());
        QCOMPARE(platform::currentPrinter().deviceName(), QStringLiteral("A"));
        QVERIFY(platform::existingWindow(QStringLiteral("MainMenu"))->isEnabled());
        QVERIFY(!platform::existingWindow(QStringLiteral("InOutMenu"))->isEnabled());
    }

    void closeBoxAlsoEnablesTheOpener()
    {
        FakeCatalogScope scope({QStringLiteral("A")});
        common::shared().CallerForm = QStringLiteral("InOutMenu");
        QPointer<common::SetUsePrinter> w = new common::SetUsePrinter;
        w->show();
        w->close();
        QVERIFY(platform::existingWindow(QStringLiteral("InOutMenu"))->isEnabled());
    }

    void noPrinterShowsTheMessageAndApplyFails()
    {
        FakeCatalogScope scope({});
        ScriptedMessages m;
        m.expect(QStringLiteral("プリンタードライバーがインストールされていません。"));
        QPointer<common::SetUsePrinter> w = new common::SetUsePrinter;
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().first().icon, platform::MsgIcon::None);
        QCOMPARE(m.shown().first().title, QStringLiteral("ポルカン給与"));
        QCOMPARE(list(w)->count(), 0);
        w->show();
        m.expect(QStringLiteral("通常使うプリンターの変更処理に失敗しました。"));
        QTest::mouseClick(button(w, "cmdSetPrinter"), Qt::LeftButton);
        QVERIFY(m.allShown());
        QTRY_VERIFY(w.isNull());
    }

    void printerRemovedMeanwhileLeavesTheCurrentOne()
    {
        FakeCatalogScope scope({QStringLiteral("A"), QStringLiteral("B")});
        QCOMPARE(platform::currentPrinter().deviceName(), QStringLiteral("A"));
        QPointer<common::SetUsePrinter> w = new common::SetUsePrinter;
        w->show();
        scope.catalog().uninstall(QStringLiteral("B"));
        ScriptedMessages m;
        m.expect(QStringLiteral("通常使うプリンターの変更処理に失敗しました。"));
        QTest::mouseClick(button(w, "cmdSetPrinter"), Qt::LeftButton);
        QVERIFY(m.allShown());
        QCOMPARE(platform::currentPrinter().deviceName(), QStringLiteral("A"));
        QTRY_VERIFY(w.isNull());
    }

    void enumerationFailureLeavesTheListEmpty()
    {
        FakeCatalogScope scope({QStringLiteral("A")});
        scope.catalog().fail(5, QStringLiteral("失敗"));
        ScriptedMessages m;
        m.expect(QStringLiteral("(EnumPriName)"));
        QPointer<common::SetUsePrinter> w = new common::SetUsePrinter;
        QVERIFY(m.allShown());
        QCOMPARE(m.shown().size(), 1);
        QCOMPARE(list(w)->count(), 0);
        delete w;
    }

    // A queue name may hold a comma; it stays one entry and can be chosen.
    void printerNameWithACommaIsOneEntry()
    {
        FakeCatalogScope scope({QStringLiteral("A"), QStringLiteral("2F,経理")});
        QPointer<common::SetUsePrinter> w = new common::SetUsePrinter;
        w->show();
        QCOMPARE(items(list(w)), QStringList({QStringLiteral("2F,経理"), QStringLiteral("A")}));
        ScriptedMessages m;
        m.expect(QStringLiteral("[ 2F,経理 ]"));
        QTest::mouseClick(button(w, "cmdSetPrinter"), Qt::LeftButton);
        QVERIFY(m.allShown());
        QCOMPARE(platform::currentPrinter().deviceName(), QStringLiteral("2F,経理"));
    }

    // A click on the greyed menu made it the active window: the printer choice stayed in front but
    // took no key until clicked again. It takes the keyboard back, and a typed key reaches the
    // printer list.
    void activatingTheGreyedOpenerHandsTheKeyboardBack()
    {
        FakeCatalogScope scope({QStringLiteral("A"), QStringLiteral("B")});
        common::registerPrinterChoiceWindow();
        common::shared().CallerForm = QStringLiteral("InOutMenu");
        QWidget* opener = platform::window(QStringLiteral("InOutMenu"));
        opener->setEnabled(true);
        opener->show();
        QVERIFY(QTest::qWaitForWindowActive(opener));
        QVERIFY(platform::showWindowOver(QStringLiteral("SetUsePrinter"), opener));
        QWidget* w = platform::existingWindow(QStringLiteral("SetUsePrinter"));
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QCOMPARE(QApplication::focusWidget(), list(w));
        QCOMPARE(list(w)->currentText(), QStringLiteral("B"));
        for (int round = 0; round < 2; ++round) {
            // The window system makes the greyed opener active, as a click on it does.
            int openerActivated = 0;
            testing_support::ActivationSpy spy(opener, &openerActivated);
            opener->windowHandle()->requestActivate();
            QTRY_VERIFY(openerActivated > 0 && QApplication::activeWindow() == w);
            QCOMPARE(QGuiApplication::focusWindow(), w->windowHandle());
            QVERIFY(!opener->isEnabled());
        }
        // Typed as the window system delivers keys: to the window that has the keyboard.
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Down);
        QCOMPARE(list(w)->currentText(), QStringLiteral("A"));
        // Once the window has closed, the opener is active again as any window is.
        QTest::mouseClick(button(w, "cmdCancel"), Qt::LeftButton);
        QVERIFY(opener->isEnabled());
        opener->windowHandle()->requestActivate();
        QTRY_COMPARE(QApplication::activeWindow(), opener);
    }

    // A long queue name is listed whole and matches its printer.
    void longPrinterNameCanBeChosen()
    {
        const QString name = QString(70, u'P');
        FakeCatalogScope scope({QStringLiteral("A"), name});
        QPointer<common::SetUsePrinter> w = new common::SetUsePrinter;
        w->show();
        QCOMPARE(list(w)->currentText(), name);
        ScriptedMessages m;
        m.expect(QStringLiteral("に変更しました"));
        QTest::mouseClick(button(w, "cmdSetPrinter"), Qt::LeftButton);
        QCOMPARE(platform::currentPrinter().deviceName(), name);
    }
};

ARDO_QTEST_MAIN(SetUsePrinterTest)
#include "SetUsePrinterTest.moc"
