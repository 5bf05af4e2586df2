#pragma once

#include "platform/FormBase.h"

#include <QFrame>

#include <functional>

class QBoxLayout;
class QLabel;
class QPushButton;

namespace ledger_monthly {

// The frame "データ抽出中・・・　しばらくお待ち下さい" that a ledger screen shows over itself while it reads
// and prints. It is repainted at once, since no events are handled until the work is done.
class WaitingFrame : public QFrame {
    Q_OBJECT
public:
    explicit WaitingFrame(QWidget* parent);

    void showNow();
    void hideNow();

private:
    QLabel* m_label;
};

// The ledger screens' pale-yellow background (that of captions and grid headings).
void usePaleYellowBackground(QWidget* window);
// A screen's title: "ＭＳ 明朝" 21.75 points, bold.
QLabel* titleLabel(QWidget* parent, const QString& text);

// The command row the two ledger print screens share, right-aligned: "[f・2] 表 示" (display on
// screen; Esc stays with it), "[f・5] 印 刷 " and "[f・6] 戻 る", named cmdDisplay, cmdPrint and
// cmdCancel.
struct LedgerPrintButtons {
    QPushButton* display;
    QPushButton* print;
    QPushButton* cancel;
};
LedgerPrintButtons addLedgerPrintButtons(QBoxLayout* layout, QWidget* window);

// The print run of a ledger print screen: the document's steps under the shared print road with
// the screen's waiting frame. A failure the road does not take (any other exception) drops the
// document too, since nothing of a run that stopped may reach the printer as if complete, and is
// reported under the same place.
void printLedgerDocument(const QString& place, WaitingFrame* frame, const std::function<void()>& steps);

// The hourglass and the waiting frame for the length of a scope; both go however the scope ends.
class BusyScope {
public:
    explicit BusyScope(WaitingFrame* frame);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    platform::WaitCursor m_cursor;
    WaitingFrame* m_frame;
};

} // namespace ledger_monthly
