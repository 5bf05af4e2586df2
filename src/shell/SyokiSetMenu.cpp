/*
 * Supplies the initial-settings menu as data: items() describes the buttons and readMe() the
 * guidance text, and the constructor hands both to MenuWindow, adding no behaviour of its own.
 */
#include "SyokiSetMenu.h"

namespace shell {
namespace {

// Each entry names its button and gives caption, tip and window to open; four hide this menu while
// that window is open, the password entry only disables it.
QList<MenuWindow::Item> items()
{
    using W = MenuWindow::WhileOpen;
    const QString self = QStringLiteral("SyokiSetMenu");
    return {
        {"cmdKaisyaJoho", QStringLiteral("１)会社情報設定"), QStringLiteral("会社情報の設定を行います。"),
         QStringLiteral("InpKaisyaJoho"), self, W::Hide},
        {"cmdJyugyoin", QStringLiteral("２)従業員マスタ保守"), QStringLiteral("従業員情報の設定を行います。"),
         QStringLiteral("mstJyugyoin"), QString(), W::Hide},
        {"cmdSikaku", QStringLiteral("３）資格マスタ保守"), QStringLiteral("資格手当の入力を行います。"),
         QStringLiteral("mstSikaku"), QString(), W::Hide},
        {"cmdFukakyu", QStringLiteral("４）付加給マスタ保守"), QStringLiteral("付加給データの設定を行います。"),
         QStringLiteral("mstFukakyu"), QString(), W::Hide},
        {"cmdPassword", QStringLiteral("５）パスワード設定／変更"), QStringLiteral("パスワードの設定・変更を行います。"),
         QStringLiteral("Password"), self, W::Disable},
    };
}

QString readMe()
{
    // Refers to entries by number, so it has to change with the captions in items().
    return QStringLiteral("最初は会社情報を設定して下さい。\r\n"
                          "１）から順に５）へと進んで下さい。但し、１）と２）の設定を行えば、"
                          "「給与明細入力」処理へと進めます。資格と付加給がない場合は入力は不要"
                          "です。また、これら情報の登録は何時でもできます。");
}

} // namespace

SyokiSetMenu::SyokiSetMenu(QWidget* parent)
    : MenuWindow(QStringLiteral("初期設定"), QStringLiteral("初期設定"), items(), readMe(), parent)
{
}

} // namespace shell
