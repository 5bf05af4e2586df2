// Every window of the program fits a screen of 1024 x 768 with its frame: the main menu tells the
// user that such a screen is enough. The windows open on a screen of that size, each with the
// data a user would have, and none is squeezed below what its layout needs (which would cut a
// control) to get there; every caption shows whole, and every text takes the Japanese face that
// draws a stored U+005C as ¥.
#include "ShellRoads.h"

#include "AppWindows.h"

#include "common/SharedState.h"
#include "platform/Fonts.h"
#include "platform/LabelledLineEdit.h"
#include "platform/MessageBox.h"
#include "platform/WindowRegistry.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

using shell_testing::AnswerEveryMessage;
using shell_testing::ShellScene;

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
// The window manager's frame around the client area, generous for the common desktops: borders
// of 4 pixels a side, and a title bar of 32 above the top border.
constexpr int kFrameWidth = 2 * 4;
constexpr int kFrameHeight = 32 + 2 * 4;

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(':')
                                           + w->property("text").toString().left(20)
                                     : w->objectName();
}

// Controls of the window that lie (partly) outside it, by name.
QStringList controlsOutside(QWidget* window)
{
    QStringList outside;
    const QRect area = window->rect();
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(window) || child->isWindow() || child->objectName().isEmpty())
            continue;
        const QRect r(child->mapTo(window, QPoint(0, 0)), child->size());
        if (!area.contains(r))
            outside.append(child->objectName());
    }
    return outside;
}

// The room a caption needs, or none for a widget without one: a label's text (one that wraps
// breaks its lines to its width), a button's, a check box's or an option's text with its
// indicator, a frame's title, and the caption an entry field carries inside its frame.
std::optional<QSize> captionRoom(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || label->wordWrap())
            return std::nullopt;
        return label->sizeHint();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        if (button->text().isEmpty())
            return std::nullopt;
        // The style's smallest button is wider than many captions: the text and the margins count.
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
        return QSize(text.width() + margin, text.height());
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        if (static_cast<const QAbstractButton*>(w)->text().isEmpty())
            return std::nullopt;
        return w->sizeHint();
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
        if (box->title().isEmpty())
            return std::nullopt;
        return QSize(box->fontMetrics().horizontalAdvance(box->title()) + 8, 0);
    }
    if (const auto* field = qobject_cast<const platform::LabelledLineEdit*>(w)) {
        if (field->label().isEmpty())
            return std::nullopt;
        // The caption is drawn in the label area, 4 pixels in from each side.
        if (field->fontMetrics().horizontalAdvance(field->label()) + 8 > field->labelWidth())
            return QSize(QWIDGETSIZE_MAX, 0);
        return QSize(field->labelWidth(), field->fontMetrics().height());
    }
    return std::nullopt;
}

// Captions of the window that do not show whole, by name, with the room they have and need.
QStringList captionsCut(QWidget* window)
{
    QStringList cut;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(window) || child->isWindow())
            continue;
        const std::optional<QSize> needed = captionRoom(child);
        if (!needed)
            continue;
        if (child->width() < needed->width() || child->height() < needed->height())
            cut.append(QStringLiteral("%1 %2x%3 < %4x%5")
                           .arg(nameOf(child))
                           .arg(child->width())
                           .arg(child->height())
                           .arg(needed->width())
                           .arg(needed->height()));
    }
    return cut;
}

// Widgets of the window, drop-down lists among them, whose text takes a face other than the
// Japanese ones (the IPA faces that stand in for ＭＳ Ｐゴシック, and for the ＭＳ 明朝 of designed titles).
QStringList widgetsOutsideTheJapaneseFaces(QWidget* window)
{
    QStringList outside;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        const QString family = QFontInfo(w->font()).family();
        if (!family.startsWith(QLatin1String("IPA")))
            outside.append(nameOf(w) + QLatin1Char(' ') + family);
    }
    return outside;
}

// The size of every named control of every window, by "window/control".
using ControlSizes = QMap<QString, QSize>;

// Opens every registered window on the small screen with the scene's data, and checks that it
// fits with its frame, that no control lies outside it or is squeezed below what its layout
// needs, that every caption shows whole and that every text takes a Japanese face. Gives the
// sizes of the named controls shown.
void checkEveryWindow(ControlSizes& sizes)
{
    const QStringList names = platform::registeredWindowNames();
    ASSERT_TRUE(names.contains(QStringLiteral("inpNentyo")));
    ASSERT_TRUE(names.contains(QStringLiteral("MainMenu")));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QWidget* w = platform::window(name);
        ASSERT_TRUE(w);
        w->show();
        QCoreApplication::processEvents();
        const QSize framed = w->size() + QSize(kFrameWidth, kFrameHeight);
        EXPECT_LE(framed.width(), kScreenWidth) << w->width() << " x " << w->height();
        EXPECT_LE(framed.height(), kScreenHeight) << w->width() << " x " << w->height();
        if (w->layout()) {
            const QSize needed = w->minimumSizeHint();
            EXPECT_GE(w->width(), needed.width());
            EXPECT_GE(w->height(), needed.height());
        }
        EXPECT_EQ(controlsOutside(w), QStringList());
        EXPECT_EQ(captionsCut(w), QStringList());
        EXPECT_EQ(widgetsOutsideTheJapaneseFaces(w), QStringList());
        sizes.insert(name, w->size());
        for (QWidget* child : w->findChildren<QWidget*>()) {
            if (child->isVisibleTo(w) && !child->isWindow() && !child->objectName().isEmpty())
                sizes.insert(name + QLatin1Char('/') + child->objectName(), child->size());
        }
        w->hide();
        QCoreApplication::processEvents();
    }
}

// One company with one employee, a pay statement and a year-end record of this year, and an item
// of each code list, with the names given.
shell::MainMenu* startWithEmployee(ShellScene& scene, const QString& employeeName, const QString& itemName)
{
    registerEveryWindow();
    shell::MainMenu* menu = scene.start();
    if (!menu)
        return nullptr;
    const QString year = QString::number(QDate::currentDate().year());
    shell_testing::addListedCompany(QStringLiteral("51"), QStringLiteral("株式会社　山田商店"));
    shell_testing::addEmployee(QStringLiteral("51"), QStringLiteral("00001"), employeeName);
    shell_testing::addStatement(QStringLiteral("51"), year + QStringLiteral("04"), QStringLiteral("00001"),
                                QStringLiteral("1"), 300000);
    shell_testing::addYearEnd(QStringLiteral("51"), year, QStringLiteral("00001"));
    for (const char* table : {"SIKAKU", "FUKAKYU"})
        scene.exec(QStringLiteral("INSERT INTO %1 VALUES ('51', '1', ?, 5000)").arg(QString::fromLatin1(table)),
                   {itemName});
    common::CompanyDirectory::instance().requestSelect(QStringLiteral("51"));
    QCoreApplication::processEvents();
    return menu;
}

TEST(WindowSizes, EveryRegisteredWindowFitsTheSmallestScreenWithItsFrame)
{
    ShellScene scene;
    AnswerEveryMessage answer;
    ASSERT_TRUE(startWithEmployee(scene, QStringLiteral("山田 太郎"), QStringLiteral("主任")));
    ControlSizes sizes;
    checkEveryWindow(sizes);
}

// Stored names far longer than their fields take (a database edited outside the program) show
// cut: every window and every control in it keeps the size it has with a usual name.
TEST(WindowSizes, StoredNamesFarLongerThanTheirFieldsLeaveEveryControlItsSize)
{
    AnswerEveryMessage answer;
    ControlSizes usual;
    {
        ShellScene scene;
        ASSERT_TRUE(startWithEmployee(scene, QStringLiteral("山田 太郎"), QStringLiteral("主任")));
        checkEveryWindow(usual);
    }
    ControlSizes withLongNames;
    {
        ShellScene scene;
        ASSERT_TRUE(startWithEmployee(scene, QString(100000, QChar(0x540D)), QString(100000, QChar(0x9577))));
        checkEveryWindow(withLongNames);
    }
    ASSERT_GT(usual.size(), 100);
    QStringList changed;
    for (auto it = usual.cbegin(); it != usual.cend(); ++it) {
        const QSize other = withLongNames.value(it.key());
        if (other != it.value())
            changed.append(QStringLiteral("%1 %2x%3 -> %4x%5")
                               .arg(it.key())
                               .arg(it.value().width())
                               .arg(it.value().height())
                               .arg(other.width())
                               .arg(other.height()));
    }
    EXPECT_EQ(changed.join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace

// The screen the program must fit: the headless platform takes its size from a file.
int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(QStringLiteral("{ \"screens\": [ { \"name\": \"small\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2,"
                              " \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }")
                   .arg(kScreenWidth)
                   .arg(kScreenHeight)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", (QStringLiteral("offscreen:configfile=") + config).toLocal8Bit());
    QApplication app(argc, argv);
    platform::installJapaneseFonts();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
