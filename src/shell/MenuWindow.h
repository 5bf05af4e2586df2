#pragma once

#include "platform/FormBase.h"

#include <QList>

class QLabel;
class QPushButton;

namespace shell {

// What the two sub-menus share: a heading, a column of buttons that each open a window by name,
// the read-me text and the back button (also the X key). A button whose window is not part of
// the program yet keeps its caption and tooltip but stays disabled.
class MenuWindow : public platform::FormBase {
    Q_OBJECT
public:
    // What a menu button does with the menu once its window is open.
    enum class WhileOpen { Hide, Disable };

    struct Item {
        const char* objectName;
        QString caption;
        QString tip;
        QString window;         // registry name of the window it opens
        QString callerForm;     // set into CallerForm before opening; empty leaves it
        WhileOpen whileOpen;
    };

    MenuWindow(const QString& designCaption, const QString& heading, const QList<Item>& items,
               const QString& readMe, QWidget* parent = nullptr);

    QPushButton* button(const QString& objectName) const;
    // Opens the window of a button; false when it is not available.
    bool open(const QString& objectName);
    void cmdBack_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QList<Item> m_items;
    QList<QPushButton*> m_buttons;
};

} // namespace shell
