#pragma once

#include <QList>
#include <QSet>
#include <QString>

// Whether a screen read in full what it shows, and what it could not read. Every failed read while
// a screen loads or calculates what it shows lands here; its save and its own print ask this one
// state, so nothing is stored over, or printed from, a value the screen never read.
namespace common {

// What the user does so that a value reads again. The texts are said once, here.
// The value is entered again where it is kept, and this screen opened again:
// "資格マスタで入力し直してから、この画面を開き直して下さい。".
inline QString mendIn(const QString& where)
{
    return where + QStringLiteral("で入力し直してから、この画面を開き直して下さい。");
}
inline const QString kMendInCompanyInformation = mendIn(QStringLiteral("会社情報"));
inline const QString kMendInEmployeeMaster = mendIn(QStringLiteral("従業員マスタ"));
// On the masters, where the screen shows the value empty and the user types it.
inline const QString kMendByTyping = QStringLiteral("空欄で表示した項目を入力してから、登録して下さい。");
// On the statement screens: the statement shown is deleted and entered again.
inline const QString kMendByDeletingStatement =
    QStringLiteral("この明細を削除して、入力し直して下さい。");
// A read that failed as a whole (the database did not answer): nothing to type.
inline const QString kMendByReopening = QStringLiteral("この画面を開き直して下さい。");

// "2024年4月の給与明細", "2024年12月の賞与明細": a stored statement of a pay month (year text and
// month text, as the key holds them), as every screen that reads statements names it.
QString salaryStatementSource(const QString& payMonth);
QString bonusStatementSource(const QString& payMonth);
// A row's amount in a list: "コード05の金額" in a code list, by its code; "3行目の金額" in an
// employee's other allowances or deductions, by the row the list shows it on (from 1).
QString codeAmountItem(const QString& code);
QString rowAmountItem(int row);

// One value that could not be read, as the user knows it.
struct UnreadValue {
    QString source; // the master or statement: "会社情報", "従業員マスタ（00001）", ...
    QString item;   // the item's caption on its screen; empty when nothing of the source was read
    QString mend;   // one of the kMend… texts, or a screen's own sentence of the same kind

    bool operator==(const UnreadValue&) const = default;
};

class ReadState {
public:
    bool readInFull() const { return m_unread.isEmpty(); }
    const QList<UnreadValue>& unread() const { return m_unread; }

    // A new load begins: nothing is known to be unread.
    void reset()
    {
        m_unread.clear();
        m_keys.clear();
    }
    // Records a value that could not be read (once, however often it is met).
    void markUnread(const UnreadValue& value);
    // The user typed the value again: it no longer stands in the way.
    void markMended(const QString& source, const QString& item);
    // Whether this item of the source is still unread.
    bool isUnread(const QString& source, const QString& item) const;

    // The refusals and the notice, one wording for every screen:
    //   会社情報の「雇用保険料率」を読み込めなかったため、登録できません。
    //   会社情報で入力し直してから、この画面を開き直して下さい。
    QString refusalToStore() const;
    QString refusalToPrint() const;
    //   従業員マスタ（00001）の「基本給」を読み込めなかったため、空欄で表示しています。
    //   空欄で表示した項目を入力してから、登録して下さい。
    QString shownEmptyNotice() const;

    // The unread values as one phrase: each source once, its items after it in 「」, at most
    // kNamedAtMost items named and the rest counted ("ほか3項目").
    QString describe() const;

    static constexpr int kNamedAtMost = 8;

private:
    QString sentence(const QString& outcome) const;
    static QString keyOf(const UnreadValue& value);

    QList<UnreadValue> m_unread;
    // The values held, so that marking one is not a walk of all the others (a list may mark a
    // value for each of its rows).
    QSet<QString> m_keys;
};

} // namespace common
