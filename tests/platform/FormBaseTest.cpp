#include "support/QTestMain.h"

#include "platform/FormBase.h"
#include "platform/MessageBox.h"
#include "platform/WindowRegistry.h"

#include <QKeyEvent>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

class ProbeForm : public platform::FormBase {
public:
    ProbeForm()
    {
        auto* layout = new QVBoxLayout(this);
        first = new QLineEdit(this);
        second = new QLineEdit(this);
        third = new QLineEdit(this);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(third);
    }
    QList<int> keys;
    QLineEdit* first;
    QLineEdit* second;
    QLineEdit* third;

protected:
    bool functionKeyPressed(int number) override
    {
        keys.append(number);
        return true;
    }
};

// A window whose handler of its field's edit end notes each call outside the window, so that a
// call made while the window is being destroyed shows without touching what is left of it.
class EditEndProbe : public platform::FormBase {
public:
    explicit EditEndProbe(int* calls)
    {
        auto* layout = new QVBoxLayout(this);
        field = new QLineEdit(this);
        layout->addWidget(field);
        connect(field, &QLineEdit::editingFinished, this, [this, calls] {
            ++*calls;
            m_lastText = field->text();
        });
    }
    QLineEdit* field;

private:
    QString m_lastText;
};

} // namespace

class FormBaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void functionKeysReachTheWindowBeforeTheField()
    {
        ProbeForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.second->setFocus();
        QTest::keyClick(form.second, Qt::Key_F1);
        QTest::keyClick(form.second, Qt::Key_F6);
        QTest::keyClick(form.second, Qt::Key_F7);
        QTest::keyClick(form.second, Qt::Key_F1, Qt::ShiftModifier);
        QTest::keyClick(form.second, Qt::Key_F5, Qt::ControlModifier);
        QCOMPARE(form.keys, (QList<int>{1, 6}));
    }

    // A window that is disabled or hidden (the main menu behind the start-up password) takes no
    // function key: F6 there never ends the program unasked.
    void disabledOrHiddenWindowTakesNoFunctionKey()
    {
        ProbeForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        form.second->setFocus();
        form.setEnabled(false);
        QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
        QApplication::sendEvent(&form, &f6);
        QApplication::sendEvent(form.second, &f6);
        form.setEnabled(true);
        form.hide();
        QApplication::sendEvent(&form, &f6);
        QCOMPARE(form.keys, QList<int>());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.second->setFocus();
        QTest::keyClick(form.second, Qt::Key_F6);
        QCOMPARE(form.keys, QList<int>{6});
        // A disabled button does not stop its key: the window decides, as the company window does.
        auto* save = new QPushButton(QStringLiteral("[f・1] 登 録"), &form);
        save->setEnabled(false);
        QTest::keyClick(form.second, Qt::Key_F1);
        QCOMPARE(form.keys, (QList<int>{6, 1}));
    }

    void enterMovesForwardAndEscapeBack()
    {
        ProbeForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        form.first->setFocus();
        QTest::keyClick(form.first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.second);
        QTest::keyClick(form.second, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), form.third);
        QTest::keyClick(form.third, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), form.second);
        form.second->setProperty("ardoKeepEnter", true);
        QTest::keyClick(form.second, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.second);
    }

    // Every caption is light yellow: labels, group frames and check boxes as well as the fields'
    // captions and the grid headers.
    void labelsFramesAndCheckBoxesTakeTheCaptionBackground()
    {
        ProbeForm form;
        auto* group = new QGroupBox(QStringLiteral("控除"), &form);
        auto* box = new QFrame(&form);
        box->setFrameShape(QFrame::Box);
        auto* line = new QFrame(&form);
        line->setFrameShape(QFrame::HLine);
        auto* label = new QLabel(QStringLiteral("会社データ選択"), &form);
        auto* check = new QCheckBox(QStringLiteral("外国人"), &form);
        auto* labelInGroup = new QLabel(QStringLiteral("家族手当"), group);
        auto* checkInFrame = new QCheckBox(QStringLiteral("配偶者"), box);
        auto* button = new QPushButton(QStringLiteral("OK"), &form);
        for (QWidget* w : std::initializer_list<QWidget*>{label, check, group, box, line, button})
            form.layout()->addWidget(w);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        for (QWidget* w : std::initializer_list<QWidget*>{group, box, label, check}) {
            QVERIFY2(w->autoFillBackground(), w->metaObject()->className());
            QCOMPARE(w->palette().color(w->backgroundRole()), platform::captionColour());
        }
        // Inside a yellow frame the frame shows through; lines, buttons and fields keep their look.
        for (QWidget* w : std::initializer_list<QWidget*>{labelInGroup, checkInFrame, line, button, form.first})
            QVERIFY2(!w->autoFillBackground(), w->metaObject()->className());
        QVERIFY(form.palette().color(QPalette::Window) != platform::captionColour());
    }

    // Destroying a window hides it and so ends the edit of its focused field: the window's own
    // handler must not run then, on a window whose own class is already gone.
    void destroyingAWindowInMidEditRunsNoHandlerOfIt()
    {
        int calls = 0;
        auto* form = new EditEndProbe(&calls);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form));
        form->field->setFocus();
        QTest::keyClicks(form->field, QStringLiteral("12"));
        QCOMPARE(calls, 0);
        delete form;
        QCOMPARE(calls, 0);
    }

    // The title shows the company name as the windows and the prints show it: a yen sign stored as
    // U+005C as ¥ (the desktop's face would draw a backslash), and a "[*]" as itself (Qt would drop
    // it as its mark of a changed document). The caption keeps the stored name.
    void captionCarriesTheCompanyName_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("trailing");
        QTest::addColumn<QString>("shown"); // what the desktop is given
        QTest::newRow("plain") << "テスト商事" << "" << "給与明細登録 - テスト商事";
        QTest::newRow("empty") << "" << "" << "給与明細登録 - ";
        QTest::newRow("yen signs") << "\\アルド\\工務店\\" << "" << "給与明細登録 - ¥アルド¥工務店¥";
        QTest::newRow("changed-document marks") << "A[*]B[*][*]" << "" << "給与明細登録 - A[*]B[*][*]";
        QTest::newRow("after the company") << "アルド\\工務店" << " - 2020年度" << "給与明細登録 - アルド¥工務店 - 2020年度";
    }

    void captionCarriesTheCompanyName()
    {
        QFETCH(QString, company);
        QFETCH(QString, trailing);
        QFETCH(QString, shown);
        ProbeForm form;
        form.setCaptionWithCompany(QStringLiteral("給与明細登録"), company, trailing);
        form.winId();
        QCOMPARE(form.windowHandle()->title(), shown);
        QVERIFY(!form.windowTitle().contains(QChar(0x005C)));
        QCOMPARE(form.caption(), QStringLiteral("給与明細登録 - ") + company + trailing);
    }

    void centringLeavesTheAllowanceBelow()
    {
        ProbeForm form;
        form.resize(400, 300);
        form.centreOnScreen(platform::FormBase::kCentreAllowance);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(form.x(), screen.x() + (screen.width() - form.frameGeometry().width()) / 2);
        const int allowance = platform::FormBase::twipsToPixelsY(440);
        QVERIFY(qAbs(form.y() - (screen.height() - form.frameGeometry().height() - allowance) / 2) <= 1);
    }

    void registryMakesOneInstanceAndANewOneAfterClose()
    {
        int made = 0;
        platform::registerWindow(QStringLiteral("Probe"), [&made] {
            ++made;
            auto* w = new ProbeForm;
            w->setAttribute(Qt::WA_DeleteOnClose);
            return w;
        });
        QVERIFY(platform::isWindowRegistered(QStringLiteral("Probe")));
        QVERIFY(!platform::isWindowRegistered(QStringLiteral("NotThere")));
        QVERIFY(!platform::showWindow(QStringLiteral("NotThere")));
        QVERIFY(platform::showWindow(QStringLiteral("Probe")));
        QWidget* first = platform::window(QStringLiteral("Probe"));
        QCOMPARE(platform::window(QStringLiteral("Probe")), first);
        QCOMPARE(made, 1);
        first->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(platform::existingWindow(QStringLiteral("Probe")), nullptr);
        QVERIFY(platform::showWindow(QStringLiteral("Probe")));
        QCOMPARE(made, 2);
        platform::destroyAllWindows();
    }

    // A line wider than Qt's wrapping width but narrower than the screen stays one line, never
    // broken between two characters of a word ("行いま" / "す。").
    void messageBoxKeepsEachLineWhole()
    {
        // A line wider than Qt's wrapping width (500 pixels) that still fits the screen.
        const QFontMetrics metrics(QApplication::font());
        const QString words = QStringLiteral("データの処理を行います。");
        QString line;
        while (metrics.horizontalAdvance(line) < 540)
            line += words.at(line.size() % words.size());
        QVERIFY(metrics.horizontalAdvance(line) < QGuiApplication::primaryScreen()->availableGeometry().width() - 200);
        int lineWidth = 0;
        int labelWidth = 0;
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            answer.stop();
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            if (label) {
                lineWidth = QFontMetrics(label->font()).horizontalAdvance(line);
                labelWidth = label->contentsRect().width();
            }
            box->buttons().first()->click();
        });
        answer.start();
        const platform::MessageHandler scripted = platform::setMessageHandler({});
        platform::showMessage(line + QStringLiteral("\r\n") + line.left(5), QStringLiteral("確認"),
                              platform::MsgIcon::Information);
        platform::setMessageHandler(scripted);
        QVERIFY(lineWidth > 0);
        QVERIFY2(labelWidth >= lineWidth, qPrintable(QStringLiteral("%1 < %2").arg(labelWidth).arg(lineWidth)));
    }

    void scriptedAnswersReachTheCaller()
    {
        testing_support::ScriptedMessages messages;
        messages.expect(QStringLiteral("削除しますか"), platform::MsgAnswer::Yes);
        const auto answer = platform::showMessage(QStringLiteral("削除しますか？"), QStringLiteral("確認"),
                                                  platform::MsgIcon::Exclamation, platform::MsgButtons::YesNo);
        QCOMPARE(answer, platform::MsgAnswer::Yes);
        QVERIFY(messages.allShown());
        QCOMPARE(messages.shown().front().title, QStringLiteral("確認"));
    }
};

ARDO_QTEST_MAIN(FormBaseTest)
#include "FormBaseTest.moc"
