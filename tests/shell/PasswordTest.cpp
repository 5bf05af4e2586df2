// The password window: the start-up check and setting, changing and removing the password.
#include "ShellScene.h"

#include "support/ScriptedMessages.h"
#include "support/WindowScene.h"

#include "shell/MainMenu.h"
#include "shell/Password.h"
#include "shell/PasswordHash.h"

#include "common/Log.h"
#include "common/SharedState.h"
#include "platform/TextField.h"
#include "platform/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using shell_testing::ShellScene;
using testing_support::ScriptedMessages;

namespace {

// Asks the registry anew on each call, so the result turns null once the window has closed. The
// tests use that null as their sign of closing, and a pointer kept from an earlier call would not
// show it.
shell::Password* passwordWindow()
{
    return qobject_cast<shell::Password*>(platform::existingWindow(QStringLiteral("Password")));
}

// Goes through passwordWindow(), so call it only while the window is open.
platform::TextField* field(const char* name)
{
    return passwordWindow()->findChild<platform::TextField*>(QString::fromLatin1(name));
}

// Starts with a stored password and runs the main menu's first activation.
class StartupCheck : public ::testing::Test {
protected:
    // Writes the password before the main menu loads, because the menu decides at its start
    // whether a check is owed. On return the check is open, the menu is disabled and nothing has
    // been typed yet.
    void startWith(const QString& stored)
    {
        // The value is bound to the question mark of the statement, so a hash with its dollar
        // signs needs no quoting.
        scene.prepareDatabase({QStringLiteral("UPDATE BASIC SET PASSWORD = ?")}, {stored});
        ScriptedMessages none;
        menu = scene.start();
        // start() handles events after showing the menu, so the menu's own activation may have
        // opened the check already. Otherwise the check is still owed and the explicit activation
        // below opens it; both ways are valid here.
        ASSERT_TRUE(menu->passwordRequired() || passwordWindow());
        menu->Form_Activate();
        ASSERT_NE(passwordWindow(), nullptr);
        ASSERT_EQ(passwordWindow()->mode(), shell::Password::Mode::StartupCheck);
        EXPECT_FALSE(menu->isEnabled());
        // Above the greyed menu, so a click on the menu cannot bury it.
        ASSERT_NE(passwordWindow()->windowHandle(), nullptr);
        EXPECT_EQ(passwordWindow()->windowHandle()->transientParent(), menu->windowHandle());
        EXPECT_EQ(passwordWindow()->windowHandle()->type(), Qt::Dialog);
        EXPECT_EQ(passwordWindow()->windowTitle(), QStringLiteral("パスワード照合 - 一般の事業"));
    }

    // Reads through common::db(), which the scene closes when it is built, so it works only after
    // startWith() has let the program open the database.
    QString stored() { return scene.scalar(QStringLiteral("SELECT PASSWORD FROM BASIC")).toString(); }

    ShellScene scene;
    // Owned by the window registry, not by the fixture: the scene destroys all windows at its end.
    shell::MainMenu* menu = nullptr;
};

// One spelling of the same password: name becomes the last part of the test's name, typed goes
// into the field.
struct Typed {
    const char* name;
    const char* typed;
};

// GoogleTest finds this overload by argument type and prints the name in its output instead of the
// raw bytes of the struct.
void PrintTo(const Typed& t, std::ostream* os)
{
    *os << t.name;
}

class StartupCheckPasses : public StartupCheck, public ::testing::WithParamInterface<Typed> {};

// The three spellings have to end as the one stored password: "  abc12  " is trimmed to "abc12"
// and then upper-cased to "ABC12", which fits the hash.
TEST_P(StartupCheckPasses, UpperCasedAndTrimmedBeforeTheCheck)
{
    startWith(shell::hashPassword(QStringLiteral("ABC12")));
    ScriptedMessages none;
    field("txtPassword1")->setText(QString::fromUtf8(GetParam().typed));
    passwordWindow()->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    // Lets work queued by the click finish before the registry is asked for the window.
    QApplication::processEvents();
    EXPECT_EQ(passwordWindow(), nullptr);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_EQ(scene.endCount(), 0);
    EXPECT_EQ(common::shared().ExitState, 0);
    // Later activations do not ask again.
    menu->Form_Activate();
    EXPECT_EQ(passwordWindow(), nullptr);
}

// The generator turns the name member into the test's suffix. GoogleTest allows only letters,
// digits and underscores there, so the typed text with its spaces could not serve.
INSTANTIATE_TEST_SUITE_P(Password, StartupCheckPasses,
                         ::testing::Values(Typed{"SameCase", "ABC12"}, Typed{"LowerCase", "abc12"},
                                           Typed{"SpacesAround", "  abc12  "}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupCheck, PlainValueOfAnEarlierVersionPassesAndBecomesItsHash)
{
    // The column holds plain text here. "oldpw" is upper-cased, fits it and is reported as needing
    // a hash, which the window then writes back; the check on stored() below proves that write.
    startWith(QStringLiteral("OLDPW"));
    ScriptedMessages none;
    field("txtPassword1")->setText(QStringLiteral("oldpw"));
    // Closing the window answers the check just as the OK button does, so no click is needed.
    passwordWindow()->close();
    EXPECT_EQ(scene.endCount(), 0);
    EXPECT_TRUE(shell::isHashedPassword(stored()));
    EXPECT_TRUE(shell::matchPassword(stored(), QStringLiteral("OLDPW")).matches);
}

TEST_F(StartupCheck, WrongPasswordEndsTheProgramAtOnceWithoutBackup)
{
    startWith(shell::hashPassword(QStringLiteral("ABC12")));
    ScriptedMessages m;
    m.expect(QStringLiteral("パスワードは正しく入力されていませんので、プログラムが終了します。"));
    field("txtPassword1")->setText(QStringLiteral("abc13"));
    passwordWindow()->close();
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(m.shown().at(0).title, common::kProductName);
    EXPECT_EQ(common::shared().ExitState, 2);
    // The scene's end handler only counts, so the test runs on after the program's end. A count of
    // exactly one also rules out a second end for the same wrong password.
    EXPECT_EQ(scene.endCount(), 1) << "ended by the check itself, not by a later activation";
    EXPECT_EQ(scene.logCount(QStringLiteral("プログラム終了")), 1);
    // The automatic backup would create this folder, so its absence shows that none was written.
    EXPECT_FALSE(QFileInfo::exists(scene.kyuyoFolder() + QStringLiteral("Data")));
}

TEST_F(StartupCheck, TypingTheStoredHashDoesNotPass)
{
    const QString hash = shell::hashPassword(QStringLiteral("ABC12"));
    // A stored hash is matched by hashing what was typed, so the hash entered as text is just
    // another wrong password.
    startWith(hash);
    ScriptedMessages m;
    // Only the beginning of the message is given; that is enough to recognise it.
    m.expect(QStringLiteral("パスワードは正しく入力されていません"));
    field("txtPassword1")->setText(hash);
    passwordWindow()->close();
    EXPECT_EQ(scene.endCount(), 1);
}

// With a password stored, an untouched field counts as a wrong answer, not as a cancelled
// question.
TEST_F(StartupCheck, ClosingWithAnEmptyFieldEndsTheProgram)
{
    startWith(shell::hashPassword(QStringLiteral("ABC12")));
    ScriptedMessages m;
    m.expect(QStringLiteral("パスワードは正しく入力されていません"));
    passwordWindow()->close();
    EXPECT_EQ(scene.endCount(), 1);
}

TEST_F(StartupCheck, LeavingThePasswordFieldAnswers)
{
    startWith(shell::hashPassword(QStringLiteral("ABC12")));
    ScriptedMessages none;
    passwordWindow()->activateWindow();
    QApplication::setActiveWindow(passwordWindow());
    field("txtPassword1")->setFocus();
    field("txtPassword1")->setText(QStringLiteral("abc12"));
    // The focus event is built by hand and sent straight to the field, so that leaving it does not
    // depend on how the window system moves the focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field("txtPassword1"), &out);
    // A queued step may queue another one, so events are handled twice before the window is looked
    // up.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(passwordWindow(), nullptr);
    EXPECT_TRUE(menu->isEnabled());
}

// F6 on the main menu behind the start-up check does nothing: it never ends the program as a
// normal run and writes the automatic backup with no password typed.
TEST_F(StartupCheck, MainMenuTakesNoFunctionKeyWhileThePasswordIsAsked)
{
    startWith(shell::hashPassword(QStringLiteral("ABC12")));
    ScriptedMessages none;
    menu->activateWindow();
    QApplication::setActiveWindow(menu);
    QKeyEvent f6(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    // The key is tried on both routes: through whichever widget has the focus, as real typing
    // goes, and then directly on the menu. Without a focus widget the menu simply gets it twice.
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : menu, &f6);
    QApplication::sendEvent(menu, &f6);
    QApplication::processEvents();
    EXPECT_EQ(scene.endCount(), 0);
    EXPECT_NE(passwordWindow(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(scene.kyuyoFolder() + QStringLiteral("Data")));
}

// A click on the greyed main menu made it the active window: the password window stayed in front
// but typed keys reached no window until the user clicked it again. The window takes the
// keyboard back, and what is typed then lands in its field.
TEST_F(StartupCheck, ActivatingTheGreyedMenuHandsTheKeyboardBackToThePasswordWindow)
{
    startWith(shell::hashPassword(QStringLiteral("ABC12")));
    ScriptedMessages none;
    QWidget* window = passwordWindow();
    // The password window has to be active first; only then does the test show the keyboard being
    // taken away and handed back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The window system makes the greyed menu active, as a click on it does.
    int menuActivated = 0;
    testing_support::ActivationSpy spy(menu, &menuActivated);
    menu->windowHandle()->requestActivate();
    // Both conditions are needed. The password window is already active before the request, so
    // without the count the wait would succeed at once, before the menu had ever been activated.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menuActivated > 0 && QApplication::activeWindow() == window; }));
    EXPECT_EQ(QGuiApplication::focusWindow(), window->windowHandle());
    EXPECT_EQ(QApplication::focusWidget(), field("txtPassword1"));
    // Typed as the window system delivers keys: to the window that has the keyboard.
    for (const char c : {'a', 'b', 'c', '1', '2'})
        QTest::keyClick(QGuiApplication::focusWindow(), c);
    // The text is still in lower case as typed, since the upper-casing belongs to the check and
    // not to the keystrokes.
    EXPECT_EQ(field("txtPassword1")->text(), QStringLiteral("abc12"));
    EXPECT_FALSE(menu->isEnabled());
}

// The settings modes, opened from the initial-settings menu.
class PasswordSettings : public ::testing::Test {
protected:
    // Brings the program to the open settings window. An empty stored value leads to the mode that
    // sets a password, any other to the mode that changes it. A stored password must be "OLD", as
    // hash or plain text, because that is what gets typed into the start-up check on the way.
    void openWith(const QString& stored)
    {
        scene.prepareDatabase({QStringLiteral("UPDATE BASIC SET PASSWORD = ?")}, {stored});
        common::shared().CallerForm = QStringLiteral("SyokiSetMenu");
        {
            ScriptedMessages none;
            menu = scene.start();
        }
        if (!stored.isEmpty()) {
            // The start-up check comes first.
            menu->Form_Activate();
            if (passwordWindow()) {
                field("txtPassword1")->setText(QStringLiteral("OLD"));
                // Closing answers the start-up check, and the window must be gone before the
                // settings open the same window again in another mode.
                passwordWindow()->close();
                QApplication::processEvents();
            }
        }
        menu->hide();
        platform::showWindow(QStringLiteral("SyokiSetMenu"));
        settings = platform::existingWindow(QStringLiteral("SyokiSetMenu"));
        settings->findChild<QPushButton*>(QStringLiteral("cmdPassword"))->click();
        ASSERT_NE(passwordWindow(), nullptr);
        // The settings menu stays disabled as long as the password window is open; the tests take
        // its being enabled again as the sign of a finished visit.
        ASSERT_FALSE(settings->isEnabled());
    }

    QString stored() { return scene.scalar(QStringLiteral("SELECT PASSWORD FROM BASIC")).toString(); }

    ShellScene scene;
    shell::MainMenu* menu = nullptr;
    // The initial-settings menu, which opened the password window; like the main menu it belongs
    // to the registry.
    QWidget* settings = nullptr;
};

TEST_F(PasswordSettings, SetModeStoresTheHashOfTheUpperCasedPassword)
{
    openWith(QString());
    EXPECT_EQ(passwordWindow()->mode(), shell::Password::Mode::Set);
    EXPECT_EQ(passwordWindow()->windowTitle(), QStringLiteral("パスワード設定"));
    EXPECT_FALSE(field("txtPassword0")->isVisible());
    EXPECT_EQ(field("txtPassword2")->label(), QStringLiteral("パスワード確認"));
    ScriptedMessages none;
    field("txtPassword1")->setText(QStringLiteral("new1"));
    // Both entries are normalised before they are compared: "new1" and " NEW1" both become "NEW1",
    // so the confirmation holds.
    field("txtPassword2")->setText(QStringLiteral(" NEW1"));
    // Enter on the OK button presses it.
    auto* ok = passwordWindow()->findChild<QPushButton*>(QStringLiteral("cmdOk"));
    passwordWindow()->activateWindow();
    QApplication::setActiveWindow(passwordWindow());
    ok->setFocus(Qt::TabFocusReason);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(ok, &enter);
    QApplication::processEvents();
    EXPECT_EQ(passwordWindow(), nullptr);
    EXPECT_TRUE(settings->isEnabled());
    EXPECT_TRUE(shell::isHashedPassword(stored()));
    EXPECT_TRUE(shell::matchPassword(stored(), QStringLiteral("NEW1")).matches);
    // Neither the password itself nor a text containing it may reach the column.
    EXPECT_FALSE(stored().contains(QStringLiteral("NEW1")));
}

// Two empty entries agree with each other, and an empty password hashes to empty text, so OK
// stores "no password" without a special message.
TEST_F(PasswordSettings, SetModeWithBothFieldsEmptyStoresNoPassword)
{
    openWith(QString());
    ScriptedMessages none;
    passwordWindow()->cmdOk_Click();
    EXPECT_EQ(stored(), QString());
    EXPECT_TRUE(settings->isEnabled());
}

TEST_F(PasswordSettings, MismatchKeepsTheWindowOpenForAnotherTry)
{
    openWith(QString());
    ScriptedMessages m;
    m.expect(QStringLiteral("入力された新パスワードは確認できません。再入力して下さい。"));
    field("txtPassword1")->setText(QStringLiteral("AAA"));
    field("txtPassword2")->setText(QStringLiteral("AAB"));
    // The mismatch refuses the close: the window stays visible, the settings stay disabled and
    // nothing is stored. Correcting only the confirmation to "aaa" is then enough, as it is
    // upper-cased to "AAA".
    passwordWindow()->close();
    QApplication::processEvents();
    ASSERT_NE(passwordWindow(), nullptr);
    EXPECT_TRUE(passwordWindow()->isVisible());
    EXPECT_FALSE(settings->isEnabled());
    EXPECT_EQ(stored(), QString());
    field("txtPassword2")->setText(QStringLiteral("aaa"));
    passwordWindow()->close();
    QApplication::processEvents();
    EXPECT_EQ(passwordWindow(), nullptr);
    EXPECT_TRUE(shell::matchPassword(stored(), QStringLiteral("AAA")).matches);
}

TEST_F(PasswordSettings, ChangeModeNeedsTheCurrentPassword)
{
    openWith(shell::hashPassword(QStringLiteral("OLD")));
    EXPECT_EQ(passwordWindow()->mode(), shell::Password::Mode::Change);
    EXPECT_EQ(passwordWindow()->windowTitle(), QStringLiteral("パスワード変更"));
    EXPECT_EQ(field("txtPassword1")->label(), QStringLiteral("新パスワード入力"));
    // Hashes are salted, so finding exactly this text again at the end proves that the column was
    // not rewritten, not even with a new hash of the same password.
    const QString before = stored();
    ScriptedMessages m;
    m.expect(QStringLiteral("現在のパスワードは正しく入力されていませんので、パスワードの変更はできません。\n\n初期設定画面に戻ります。"));
    field("txtPassword0")->setText(QStringLiteral("WRONG"));
    field("txtPassword1")->setText(QStringLiteral("NEW"));
    field("txtPassword2")->setText(QStringLiteral("NEW"));
    passwordWindow()->close();
    QApplication::processEvents();
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(passwordWindow(), nullptr);
    EXPECT_TRUE(settings->isEnabled());
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(scene.endCount(), 0) << "a wrong current password does not end the program";
}

// Runs two visits in a row: the first replaces "OLD" by "NEW", the second gives "NEW" as the
// current password and removes it.
TEST_F(PasswordSettings, ChangeModeStoresTheNewPasswordOrRemovesIt)
{
    openWith(shell::hashPassword(QStringLiteral("OLD")));
    ScriptedMessages none;
    field("txtPassword0")->setText(QStringLiteral("old"));
    field("txtPassword1")->setText(QStringLiteral("new"));
    field("txtPassword2")->setText(QStringLiteral("NEW"));
    passwordWindow()->close();
    QApplication::processEvents();
    EXPECT_TRUE(shell::matchPassword(stored(), QStringLiteral("NEW")).matches);

    settings->findChild<QPushButton*>(QStringLiteral("cmdPassword"))->click();
    ASSERT_EQ(passwordWindow()->mode(), shell::Password::Mode::Change);
    field("txtPassword0")->setText(QStringLiteral("NEW"));
    // The two fields for the new password were left empty, and in this mode that means removal.
    // The current password is still required for it.
    passwordWindow()->close();
    QApplication::processEvents();
    EXPECT_EQ(stored(), QString());
    // Removed means the empty text of the template, not NULL.
    EXPECT_FALSE(scene.scalar(QStringLiteral("SELECT PASSWORD FROM BASIC")).isNull());
}

} // namespace
