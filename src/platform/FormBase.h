#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QBoxLayout;
class QPushButton;

namespace platform {

// Light yellow of captions: labels, frames, check boxes, grid header cells and the captions of
// entry fields.
inline QColor captionColour()
{
    return QColor(255, 255, 128);
}

// Gives labels, frames and check boxes the caption background: every widget of a working window
// as it is first shown (FormBase does that itself), or every widget under another window of ours
// (the folder chooser) once it is built.
void applyCaptionBackground(QWidget* widget);
void applyFormLook(QWidget* window);

// A caption as the window's title, for the desktop to show. The desktop draws titles in a face of
// its own, which shows U+005C, the code page's yen sign, as a backslash; the title holds ¥
// (U+00A5) in its place, as the Japanese faces show a stored U+005C in the windows and on paper.
// Qt takes "[*]" in a title for its mark of a changed document and drops it; a "[*]" of the
// caption is doubled, which Qt shows as one.
QString titleShown(const QString& caption);

// Base of every working window: centring in twips, the caption with the company name, function
// keys F1 to F6 seen before the focused field, Enter / Esc moving the focus forward / back, and
// the caption background of its labels, frames and check boxes.
class FormBase : public QWidget {
    Q_OBJECT
public:
    // Vertical allowance subtracted before centring, in twips: most windows use 440; the sub-menus,
    // the company form, the backup window, the folder chooser and the printer choice use 405.
    static constexpr int kCentreAllowance = 440;
    static constexpr int kCentreAllowanceSmall = 405;

    explicit FormBase(QWidget* parent = nullptr);
    ~FormBase() override;

    // left = (screen width - width) / 2, top = (screen height - height - allowance) / 2.
    void centreOnScreen(int allowanceTwips = kCentreAllowance);
    // Takes the given width and the height its layout needs at that width: no empty band below
    // or between the controls.
    void resizeToContent(int width);
    // "caption - company", and after it what a window names beyond the company (a ledger its
    // year); an empty company name leaves " - " as the original does. The title shows the text
    // through titleShown(); the company name itself stays as stored.
    void setCaptionWithCompany(const QString& designCaption, const QString& companyName,
                               const QString& trailing = QString());
    // The caption with the stored texts as they are (U+005C kept), which names a print run started
    // from the window; the title, once the window has set one of its own, as it stands.
    QString caption() const;

    // Enter and Esc move the focus; a window can switch that off.
    void setEnterMovesFocus(bool on) { m_enterMovesFocus = on; }
    bool enterMovesFocus() const { return m_enterMovesFocus; }
    // A button takes Enter itself (pressed when it is an auto-default button, as the command
    // buttons and the menu buttons are). A window whose every key moves on sets this: Enter on
    // its buttons then moves the focus too.
    void setEnterMovesFromButtons(bool on) { m_enterMovesFromButtons = on; }
    bool enterMovesFromButtons() const { return m_enterMovesFromButtons; }

    static int twipsToPixelsX(int twips);
    static int twipsToPixelsY(int twips);

    // Moves the focus to the next (or previous) field in tab order.
    void moveFocus(bool forward);
    // Entry point of the key preview; calls functionKeyPressed().
    bool handleFunctionKey(int number);

protected:
    // Called for F1 to F6 pressed without modifiers, before the focused field sees the key.
    // Returns true when the window handled the key.
    virtual bool functionKeyPressed(int number);

private:
    QString m_caption;
    bool m_enterMovesFocus = true;
    bool m_enterMovesFromButtons = false;
};

// The hourglass for the length of a scope (a save, a load, a print run).
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Adds a command button ("[f・1] 登 録" and the like) to a row of buttons: named for tests and the
// registry of controls, with its tooltip, pressed by Enter when it has the focus.
QPushButton* addCommandButton(QBoxLayout* row, QWidget* parent, const QString& name, const QString& caption,
                              const QString& tip);

} // namespace platform
