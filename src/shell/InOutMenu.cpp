/*
 * Hands MenuWindow a title, a table of entries and a help text, and adds one thing of its own: on
 * each activation it writes its name to the shared CallerForm.
 */
#include "InOutMenu.h"

#include "common/SharedState.h"

#include <QEvent>

namespace shell {
namespace {

QList<MenuWindow::Item> items()
{
    using W = MenuWindow::WhileOpen;
    const QString self = QStringLiteral("InOutMenu");
    // The printer choice is the one entry with W::Disable; the others use W::Hide. The numbers in
    // the captions are typed text, so moving an entry means renumbering by hand.
    return {
        {"cmdInpKyuyo", QStringLiteral("１）給与明細登録"), QStringLiteral("月々の給与データを入力します。"),
         QStringLiteral("inpKyuyo"), self, W::Hide},
        {"cmdInpSyoyo", QStringLiteral("２）賞与明細登録"), QStringLiteral("賞与データを入力します。"),
         QStringLiteral("inpSyoyo"), self, W::Hide},
        {"cmdPrtKyoyoSyoyo", QStringLiteral("３）給与・賞与明細印刷"),
         QStringLiteral("個人別の給与明細・賞与明細を印刷します。"), QStringLiteral("prtKyuyoSyoyo"), self, W::Hide},
        {"cmdPrtKojinDaityo", QStringLiteral("４）個人別賃金台帳印刷"),
         QStringLiteral("個人別の賃金台帳を表示・印刷します。"), QStringLiteral("prtKojinDaityo"), self, W::Hide},
        {"cmdPrtTukiDaityo", QStringLiteral("５）月別賃金台帳印刷"), QStringLiteral("月別の賃金台帳を表示・印刷します。"),
         QStringLiteral("prtGetuDaityo"), self, W::Hide},
        {"cmdInpNentyo", QStringLiteral("６）年末調整"), QStringLiteral("年末調整を行います。"),
         QStringLiteral("inpNentyo"), self, W::Hide},
        {"cmdPrtGensen", QStringLiteral("７）源泉徴収票印刷"), QStringLiteral("源泉徴収票を印刷します。"),
         QStringLiteral("prtGensen"), self, W::Hide},
        {"cmdBackUp", QStringLiteral("８）バックアップ処理"), QStringLiteral("入力データのバックアップ・復元を行います。"),
         QStringLiteral("runBackUp"), self, W::Hide},
        {"cmdSetPrinter", QStringLiteral("９）プリンター選択"), QStringLiteral("印刷用のプリンターを選択します。"),
         QStringLiteral("SetUsePrinter"), self, W::Disable},
    };
}

QString readMe()
{
    return QStringLiteral("　給与明細入力で、毎月の給与を入力して下さい。\r\n\r\n"
                          "　賞与支給と年末調整の時期がくる時に入力して下さい。\r\n\r\n"
                          "　帳票等は必要な時に印字して下さい。");
}

} // namespace

InOutMenu::InOutMenu(QWidget* parent)
    : MenuWindow(QStringLiteral("入出力処理"), QStringLiteral("入出力処理"), items(), readMe(), parent)
{
    m_loaded = true;
}

void InOutMenu::Form_Activate()
{
    // The same name that items passes as self. CallerForm is shared and the main menu writes its
    // own name there, so setting it once at construction would not be enough.
    common::shared().CallerForm = QStringLiteral("InOutMenu");
}

bool InOutMenu::event(QEvent* event)
{
    // Done before the base class handles the event, so the name is in place for whatever
    // MenuWindow does on activation.
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return MenuWindow::event(event);
}

} // namespace shell
