#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractButton;
class QWidget;

namespace platform {

class TextField;

// The step a window runs before a function key or a button click acts on what it shows.
//
// A key reaches the window while the cursor is still in a field, so the field's leave step runs
// first, as leaving it would: a recalculation, a range of codes taken in. A key field (year,
// month, code) is the exception: it brings up its record or list again only when the key it names,
// normalised, differs from the key shown, so that edits on the screen are never dropped by a
// reload of the same record. When the leave step brought up another record or list, the user
// sees it first and the key does nothing more.
//
// A button clicked straight after typing in a field obeys the same rule. The mouse press moves the
// focus to the button, and that move runs the field's leave step before the click arrives; the
// guard takes the generation of what is shown at the press, before that move, and swallows the
// click when the generation has changed by then.
//
// The window owns one guard, registers its key fields and the buttons that act on what is shown,
// and calls shownChanged() whenever it brings up another record or list that a key must not act on
// unseen.
class SettleGuard : public QObject {
    Q_OBJECT
public:
    explicit SettleGuard(QWidget* window);
    ~SettleGuard() override;
    SettleGuard(const SettleGuard&) = delete;
    SettleGuard& operator=(const SettleGuard&) = delete;

    // A key field. normalise gives the text leaving the field shows; namesShown says whether the
    // screen's key, with the field's text as it now stands, names what is shown; leave is the
    // field's own leave step (normalise, then bring up what the key names), run when the field is
    // left by Tab or by a click on another field. The guard connects it to the field's `left`.
    void addKeyField(TextField* field, std::function<QString(const QString&)> normalise,
                     std::function<bool()> namesShown, std::function<void()> leave);

    // A button whose click acts on what is shown, as its function key does.
    void guardButton(QAbstractButton* button);

    // The window brought up another record or list.
    void shownChanged();

    // The function-key road: runs the leave step of the field that has the focus as leaving it
    // would, a key field's reload only when its key differs from the key shown. True when nothing
    // else was brought up, so the key may act.
    bool settleFocusedField();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct KeyField {
        QPointer<TextField> field;
        std::function<QString(const QString&)> normalise;
        std::function<bool()> namesShown;
        std::function<void()> leave;
    };

    const KeyField* keyFieldOf(const QObject* widget) const;
    bool isGuarded(const QObject* widget) const;
    void leaveKeyField(const KeyField& key);
    // Normalises the field's text and brings up what it names only when that is not shown.
    void settleKeyField(const KeyField& key);

    QPointer<QWidget> m_window;
    QList<KeyField> m_keyFields;
    QList<QPointer<QAbstractButton>> m_buttons;
    quint64 m_generation = 0;

    // The key field being left towards a guarded button by a mouse press.
    bool m_leavingForClick = false;
    // The guarded button that holds the focus, and the one the focus is moving to while a leave
    // step runs, with the generation shown before that move began.
    QPointer<QAbstractButton> m_focusedButton;
    QPointer<QAbstractButton> m_transitButton;
    quint64 m_transitGeneration = 0;
    // The button pressed and the generation the user saw when pressing it.
    QPointer<QAbstractButton> m_pressedButton;
    quint64 m_pressGeneration = 0;
};

} // namespace platform
