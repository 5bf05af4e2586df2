#include "support/QTestMain.h"
#include "support/WindowScene.h"

#include "platform/FormBase.h"
#include "platform/Ime.h"
#include "platform/TextField.h"

#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <algorithm>

using platform::CharClass;
using platform::ImeMode;
using platform::TextField;

namespace {

class Form : public platform::FormBase {
public:
    Form()
    {
        auto* layout = new QVBoxLayout(this);
        name = new TextField(QStringLiteral("会社名"), CharClass::Any, 60, ImeMode::On, this);
        tel = new TextField(QStringLiteral("電話番号"), CharClass::DigitsAndSigns, 15, ImeMode::Off, this);
        code = new TextField(QStringLiteral("郵便番号"), CharClass::DigitsAndSigns, 8, ImeMode::Disabled, this);
        layout->addWidget(name);
        layout->addWidget(tel);
        layout->addWidget(code);
    }
    TextField* name;
    TextField* tel;
    TextField* code;
};

// The roads by which a text reaches a field.
enum class Road { Typed, Inserted, Pasted, Committed, Set };
const char* const kRoads[] = {"typed", "inserted as a paste", "pasted with Ctrl+V", "committed by the input method",
                              "set by the program"};

// Characters outside the basic plane, each a surrogate pair: 𠮟 shares its first half with 𠮷,
// U+24BB7 its second half. Only a text stored outside the program holds one (the code page has
// none, so no road that types or pastes takes one).
const QString kPair = QStringLiteral("𠮷");
const QString kSameFirstHalf = QStringLiteral("𠮟");
const QString kSameSecondHalf = QString(QChar(0xD852)) + QChar(0xDFB7);

void sendPreedit(QWidget* w, const QString& preedit)
{
    QInputMethodEvent e(preedit, {});
    QCoreApplication::sendEvent(w, &e);
}

void sendCommit(QWidget* w, const QString& commit, const QString& remainingPreedit = QString())
{
    QInputMethodEvent e(remainingPreedit, {});
    e.setCommitString(commit);
    QCoreApplication::sendEvent(w, &e);
}

// Enters a text by one road: typed a key a character, inserted as a paste is, pasted with Ctrl+V,
// committed by the input method after showing it as its pre-edit, or set by the program.
void enterBy(platform::TextField& field, Road road, const QString& text)
{
    switch (road) {
    case Road::Typed:
        testing_support::typeCharacters(&field, text);
        break;
    case Road::Inserted:
        field.insert(text);
        break;
    case Road::Pasted:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Road::Committed:
        sendPreedit(&field, text);
        sendCommit(&field, text);
        break;
    case Road::Set:
        field.setText(text);
        break;
    }
}

} // namespace

class TextFieldTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedKeysFollowTheCharacterClass_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("refusals");
        QTest::newRow("digits refuse letters") << int(CharClass::Digits) << 0 << "1a2b3" << "123" << 2;
        QTest::newRow("code keeps letters and digits, five at most") << int(CharClass::HalfWidthAlnum) << 5
                                                                     << "a1-b2c3" << "a1-b2" << 0;
        QTest::newRow("list code refuses signs") << int(CharClass::HalfWidthLettersDigits) << 0 << "a-1+" << "a1" << 2;
        QTest::newRow("postcode keeps the hyphen") << int(CharClass::DigitsAndSigns) << 8 << "123-4567x" << "123-4567"
                                                   << 0;
        QTest::newRow("any text up to its length") << int(CharClass::Any) << 4 << "abcdef" << "abcd" << 0;
    }

    void typedKeysFollowTheCharacterClass()
    {
        QFETCH(int, cls);
        QFETCH(int, maxLength);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QFETCH(int, refusals);
        TextField field;
        field.setCharClass(CharClass(cls));
        field.setMaximumLength(maxLength);
        QSignalSpy refused(&field, &TextField::inputRefused);
        QTest::keyClicks(&field, keys);
        QCOMPARE(field.text(), expected);
        // A key the class refuses is told (the field beeps); keys past the length are not ours.
        QCOMPARE(refused.count(), refusals);
    }

    void fullWidthCharactersCountOneEach()
    {
        // The limit counts characters, as the columns store them: 10 kanji fill a field of 10.
        TextField field(QStringLiteral("都道府県"), CharClass::Any, 10, ImeMode::On);
        sendCommit(&field, QStringLiteral("東京都千代田区丸の内一丁目"));
        QCOMPARE(field.text(), QStringLiteral("東京都千代田区丸の内"));
    }

    void katakanaFieldTurnsCommittedHiraganaIntoKatakana()
    {
        TextField field(QStringLiteral("フリガナ"), CharClass::FullWidthKatakana, 30, ImeMode::On);
        sendPreedit(&field, QStringLiteral("やまだ"));
        sendCommit(&field, QStringLiteral("やまだ"));
        QCOMPARE(field.text(), QStringLiteral("ヤマダ"));
    }

    // A voiced or semi-voiced mark typed on its own, a key after its kana, joins that kana as a
    // pasted pair joins: ｽ, then ﾞ, make ズ, not ス. The kana is the character before the cursor,
    // wherever the cursor stands; a full field takes the mark, since the text only gets shorter. A
    // mark after a kana that takes none is refused, as the paste refuses it.
    void voicedMarkTypedOnItsOwnJoinsTheKanaBeforeIt_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("cursorAfter");
        QTest::addColumn<int>("refusals");
        const int typed = int(Road::Typed);
        const int committed = int(Road::Committed);
        const int pasted = int(Road::Pasted);
        QTest::newRow("typed: half-width keys one by one")
            << typed << 20 << "" << 0 << "ｽｽﾞｷ ﾀﾞｲｽｹ" << "スズキ　ダイスケ" << 8 << 0;
        QTest::newRow("typed: semi-voiced") << typed << 20 << "" << 0 << "ﾊﾟｰﾃｨｰ" << "パーティー" << 5 << 0;
        QTest::newRow("typed: in the middle") << typed << 20 << "アスカ" << 2 << "ﾞ" << "アズカ" << 2 << 0;
        QTest::newRow("typed: in the middle, then more") << typed << 20 << "アスカ" << 2 << "ﾞﾀ" << "アズタカ" << 3 << 0;
        QTest::newRow("typed: full-width mark") << typed << 20 << "ハル" << 1 << "゜" << "パル" << 1 << 0;
        QTest::newRow("typed: combining mark") << typed << 20 << "ウ" << 1 << QString(QChar(0x3099)) << "ヴ" << 1 << 0;
        QTest::newRow("typed: after hiragana") << typed << 20 << "" << 0 << "すﾞ" << "ズ" << 1 << 0;
        QTest::newRow("typed: full field") << typed << 3 << "アスカ" << 2 << "ﾞ" << "アズカ" << 2 << 0;
        QTest::newRow("typed: full field stays full") << typed << 2 << "アス" << 2 << "ﾞｶ" << "アズ" << 2 << 0;
        QTest::newRow("typed: a vowel takes none") << typed << 20 << "ア" << 1 << "ﾞ" << "ア" << 1 << 1;
        QTest::newRow("typed: a voiced kana takes no more") << typed << 20 << "ガ" << 1 << "ﾞ" << "ガ" << 1 << 1;
        QTest::newRow("typed: カ takes no semi-voiced mark") << typed << 20 << "カ" << 1 << "ﾟ" << "カ" << 1 << 1;
        QTest::newRow("typed: nothing before the cursor") << typed << 20 << "カ" << 0 << "ﾞ" << "カ" << 0 << 1;
        QTest::newRow("typed: a join the code page lacks") << typed << 20 << "ワ" << 1 << "ﾞ" << "ワ" << 1 << 1;
        QTest::newRow("typed: a full field takes no other mark") << typed << 1 << "ア" << 1 << "ﾞ" << "ア" << 1 << 0;
        // The mark of a kana the full field refused goes with it; it never voices the kana before.
        QTest::newRow("typed: a mark after a kana the full field refused")
            << typed << 3 << "アスト" << 3 << "ｶﾞ" << "アスト" << 3 << 0;
        QTest::newRow("typed: a mark after a letter the class refused")
            << typed << 20 << "アスト" << 3 << "aﾞ" << "アスト" << 3 << 1;
        QTest::newRow("typed: the mark of the kana that filled the field joins it")
            << typed << 4 << "アスト" << 3 << "ｶﾞ" << "アストガ" << 4 << 0;
        QTest::newRow("typed: the kana that filled the field keeps its letter after a refused one")
            << typed << 4 << "アスト" << 3 << "ｶﾊﾞ" << "アストカ" << 4 << 0;
        QTest::newRow("committed: full-width mark alone") << committed << 20 << "アス" << 2 << "゛" << "アズ" << 2 << 0;
        QTest::newRow("committed: half-width mark alone, full field")
            << committed << 2 << "アス" << 2 << "ﾞ" << "アズ" << 2 << 0;
        QTest::newRow("committed: in the middle") << committed << 20 << "ホン" << 1 << "゜" << "ポン" << 1 << 0;
        QTest::newRow("pasted: the pair") << pasted << 20 << "" << 0 << "ｽﾞ" << "ズ" << 1 << 0;
        QTest::newRow("pasted: the mark after a kana") << pasted << 20 << "アスカ" << 2 << "ﾞﾀ" << "アズタカ" << 3 << 0;
        QTest::newRow("pasted: the mark after a vowel") << pasted << 20 << "ア" << 1 << "ﾞ" << "ア" << 1 << 1;
    }

    void voicedMarkTypedOnItsOwnJoinsTheKanaBeforeIt()
    {
        QFETCH(int, road);
        QFETCH(int, maxLength);
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, entered);
        QFETCH(QString, expected);
        QFETCH(int, cursorAfter);
        QFETCH(int, refusals);
        TextField field(QStringLiteral("氏名(カナ)"), CharClass::FullWidthKatakana, maxLength, ImeMode::On);
        field.setText(before);
        field.setCursorPosition(cursor);
        QSignalSpy refused(&field, &TextField::inputRefused);
        switch (Road(road)) {
        case Road::Typed:
            testing_support::typeCharacters(&field, entered); // one key a character
            break;
        case Road::Committed:
            sendCommit(&field, entered);
            break;
        case Road::Pasted:
            QApplication::clipboard()->setText(entered);
            QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
            break;
        case Road::Inserted:
        case Road::Set:
            break;
        }
        QCOMPARE(field.text(), expected);
        QCOMPARE(field.cursorPosition(), cursorAfter);
        QCOMPARE(refused.count(), refusals);
    }

    // A mark whose joined letter code page 932 lacks (ワ ヲ ヰ ヱ with a voiced mark make ヷ ヺ ヸ
    // ヹ) is left out and its kana kept, on every road and in every form of the mark: a pasted
    // ｽｽﾞｷﾜﾞﾀﾞ lost its ワ as a whole ヷ and was stored as スズキダ, while ﾜ and ﾞ typed one by one
    // kept ワ. A join the code page holds (ｳﾞ, ヴ) is kept whole.
    void markTheCodePageCannotJoinLeavesItsKana_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("refusals");
        const struct {
            const char* name;
            QString entered;
            QString expected;
            int marksLeftOut;
        } cases[] = {
            {"half-width name", QStringLiteral("ｽｽﾞｷﾜﾞﾀﾞ"), QStringLiteral("スズキワダ"), 1},
            {"half-width wa", QStringLiteral("ﾜﾞ"), QStringLiteral("ワ"), 1},
            {"half-width wo", QStringLiteral("ｦﾞ"), QStringLiteral("ヲ"), 1},
            {"half-width semi-voiced wa", QStringLiteral("ﾜﾟ"), QStringLiteral("ワ"), 1},
            {"full-width mark after wa", QStringLiteral("ワ゛"), QStringLiteral("ワ"), 1},
            {"combining mark after wa", QStringLiteral("ワ\u3099"), QStringLiteral("ワ"), 1},
            {"combining mark after wo", QStringLiteral("ヲ\u3099"), QStringLiteral("ヲ"), 1},
            {"half-width mark after wa", QStringLiteral("ワﾞ"), QStringLiteral("ワ"), 1},
            {"marks after wi and we", QStringLiteral("ヰ゛ヱﾞヰ\u3099"), QStringLiteral("ヰヱヰ"), 3},
            {"marks after hiragana", QStringLiteral("わ゛ゐﾞゑ\u3099を゛"), QStringLiteral("ワヰヱヲ"), 4},
            {"half-width vu fits", QStringLiteral("ｳﾞｨ"), QStringLiteral("ヴィ"), 0},
            {"combining vu fits", QStringLiteral("ウ\u3099"), QStringLiteral("ヴ"), 0},
        };
        for (const int road : {int(Road::Typed), int(Road::Inserted), int(Road::Pasted), int(Road::Committed)}) {
            for (const auto& c : cases) {
                // A key is refused on its own; a paste or a commit once for all it leaves out.
                const int refusals = road == int(Road::Typed) ? c.marksLeftOut : std::min(c.marksLeftOut, 1);
                QTest::addRow("%s %s", c.name, kRoads[road]) << road << c.entered << c.expected << refusals;
            }
        }
    }

    void markTheCodePageCannotJoinLeavesItsKana()
    {
        QFETCH(int, road);
        QFETCH(QString, entered);
        QFETCH(QString, expected);
        QFETCH(int, refusals);
        TextField field(QStringLiteral("氏名(カナ)"), CharClass::FullWidthKatakana, 30, ImeMode::On);
        QSignalSpy refused(&field, &TextField::inputRefused);
        enterBy(field, Road(road), entered);
        QCOMPARE(field.text(), expected);
        QCOMPARE(field.cursorPosition(), int(expected.size()));
        QCOMPARE(refused.count(), refusals);
    }

    // A text field that keeps what is typed as typed joins nothing: ｽ and ﾞ stay two characters,
    // as a paste of them does.
    void anyTextKeepsATypedMarkApart()
    {
        TextField field(QStringLiteral("氏名(漢字)"), CharClass::Any, 20, ImeMode::On);
        testing_support::typeCharacters(&field, QStringLiteral("ｽﾞ"));
        QCOMPARE(field.text(), QStringLiteral("ｽﾞ"));
    }

    void programTextIsNotFiltered()
    {
        // Stored values come back as they are, even when the user could not type them, and
        // survive the user's edits around them.
        TextField field;
        field.setCharClass(CharClass::Digits);
        field.setText(QStringLiteral("12-AB"));
        QCOMPARE(field.text(), QStringLiteral("12-AB"));
        field.end(false);
        QTest::keyClicks(&field, "3x");
        QCOMPARE(field.text(), QStringLiteral("12-AB3"));
        field.setCursorPosition(2);
        QTest::keyClicks(&field, "y9");
        QCOMPARE(field.text(), QStringLiteral("129-AB3"));
        QCOMPARE(field.cursorPosition(), 3);
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), QStringLiteral("12-AB3"));
    }

    // A stored value longer than the field shows from its start, not scrolled to its end.
    void longProgramTextShowsFromItsStart()
    {
        struct Field : TextField {
            using TextField::TextField;
            using TextField::cursorRect;
        } field(QStringLiteral("住所１"), CharClass::Any, 40, ImeMode::On);
        field.resize(200, 30);
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
        field.setText(QStringLiteral("東京都千代田区丸の内一丁目一番一号東京ビルディング二十階"));
        QCOMPARE(field.cursorPosition(), 0);
        QVERIFY(field.cursorRect().left() < field.width() / 2);
    }

    void pastedTextKeepsOnlyTheClassCharacters()
    {
        TextField field;
        field.setCharClass(CharClass::HalfWidthAlnum);
        field.setText(QStringLiteral("A1"));
        field.end(false);
        field.insert(QStringLiteral("Ｂ２ 漢c"));
        QCOMPARE(field.text(), QStringLiteral("A1B2c"));
        QCOMPARE(field.cursorPosition(), 5);
    }

    // A paste loses what the class refuses first and is cut to the field's length after, from the
    // end of what it inserts: "♡２０２４" into a year of four keeps "2024", not "202" as a cut
    // to the length first would.
    void pasteRefusesBeforeItCuts_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength"); // 0: the cursor at selectionStart
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("refusals");
        QTest::newRow("year keeps its full-width digits")
            << int(CharClass::Digits) << 4 << "" << 0 << 0 << "♡２０２４" << "2024" << 4 << 1;
        QTest::newRow("surplus digits are cut without a beep")
            << int(CharClass::Digits) << 4 << "" << 0 << 0 << "２０２４１２" << "2024" << 4 << 0;
        QTest::newRow("between kept digits only the room left")
            << int(CharClass::Digits) << 4 << "19" << 1 << 0 << "a99x8" << "1999" << 3 << 1;
        QTest::newRow("postcode after its first part")
            << int(CharClass::DigitsAndSigns) << 8 << "123-" << 4 << 0 << "〒４５６７８９" << "123-4567" << 8 << 1;
        QTest::newRow("selection replaced, refused kanji then cut")
            << int(CharClass::HalfWidthAlnum) << 5 << "ABCDE" << 0 << 5 << "ｘ-漢字ｙ１２３４" << "x-y12" << 5 << 1;
        QTest::newRow("address refuses what the code page cannot hold")
            << int(CharClass::Any) << 4 << "" << 0 << 0 << "♡東京都港区" << "東京都港" << 4 << 1;
        QTest::newRow("reading converted, then cut")
            << int(CharClass::FullWidthKatakana) << 4 << "" << 0 << 0 << "やまだ たろう" << "ヤマダ　" << 4 << 0;
        QTest::newRow("full field takes nothing more")
            << int(CharClass::Digits) << 4 << "2024" << 4 << 0 << "1" << "2024" << 4 << 0;
    }

    void pasteRefusesBeforeItCuts()
    {
        QFETCH(int, cls);
        QFETCH(int, maxLength);
        QFETCH(QString, before);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        QFETCH(int, cursor);
        QFETCH(int, refusals);
        TextField field(QStringLiteral("項目"), CharClass(cls), maxLength, ImeMode::Off);
        field.setText(before);
        if (selectionLength > 0)
            field.setSelection(selectionStart, selectionLength);
        else
            field.setCursorPosition(selectionStart);
        QSignalSpy refused(&field, &TextField::inputRefused);
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier); // the edit's own paste
        QCOMPARE(field.text(), expected);
        QCOMPARE(field.cursorPosition(), cursor);
        QCOMPARE(refused.count(), refusals);
        QCOMPARE(field.maximumLength(), maxLength);
    }

    // The employee master and the company form mark themselves changed on every edit: a key or a
    // paste that a full field does not take is no edit.
    void fullFieldMakesNoEditOfATypedKeyOrAPaste()
    {
        TextField field(QStringLiteral("年"), CharClass::Digits, 4, ImeMode::Off);
        field.setText(QStringLiteral("2024"));
        field.setCursorPosition(2);
        QSignalSpy changed(&field, &QLineEdit::textChanged);
        QTest::keyClicks(&field, "5");
        QApplication::clipboard()->setText(QStringLiteral("7"));
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field.text(), QStringLiteral("2024"));
        QCOMPARE(changed.count(), 0);
        field.setSelection(0, 4); // a selection is replaced as before
        QTest::keyClicks(&field, "1");
        QCOMPARE(field.text(), QStringLiteral("1"));
        QCOMPARE(changed.count(), 1);
    }

    void storedTextIsCutToTheLengthAsShown()
    {
        TextField field(QStringLiteral("年"), CharClass::Digits, 4, ImeMode::Off);
        field.setText(QStringLiteral("202412"));
        QCOMPARE(field.text(), QStringLiteral("2024"));
        field.setMaximumLength(0);
        field.setText(QStringLiteral("202412"));
        QCOMPARE(field.text(), QStringLiteral("202412"));
    }

    // A stored text with characters outside the basic plane: the field's length counts each one
    // character on every road, as it counts a kanji, and no road shows or keeps half of one. Cut
    // by UTF-16 units, "abc𠮷d" in a field of four showed "abc" and half a character, and a
    // field holding "𠮷𠮷" of four took no key.
    void storedPairsCountOneAndStayWholeOnEveryRoad_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("selectionStart"); // in UTF-16 units, as the edit counts
        QTest::addColumn<int>("selectionLength"); // 0: the cursor at selectionStart
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("refusals");
        const QString k = kPair;
        const int set = int(Road::Set);
        const int typed = int(Road::Typed);
        const int pasted = int(Road::Pasted);
        const int committed = int(Road::Committed);
        QTest::newRow("set: pair at the cut kept whole") << set << 4 << "abc" + k + "d" << 0 << 0 << "" << "abc" + k << 0;
        QTest::newRow("set: pair at an odd cut") << set << 1 << k + "x" << 0 << 0 << "" << k << 0;
        QTest::newRow("set: pair after an odd start") << set << 3 << "x" + k + k + k << 0 << 0 << "" << "x" + k + k << 0;
        QTest::newRow("set: pairs count one each") << set << 2 << k + k + k << 0 << 0 << "" << k + k << 0;
        // A field without a length of its own still ends where the edit does (32,767 units).
        QTest::newRow("set: pair across the edit's own end")
            << set << 0 << QString(32766, u'a') + k + "b" << 0 << 0 << "" << QString(32766, u'a') << 0;
        QTest::newRow("typed: after stored pairs, room by characters")
            << typed << 4 << k + k << 4 << 0 << "abc" << k + k + "ab" << 0;
        QTest::newRow("typed: between stored pairs") << typed << 3 << k + k << 2 << 0 << "xy" << k + "x" + k << 0;
        QTest::newRow("typed: a field full of pairs takes nothing") << typed << 2 << k + k << 4 << 0 << "a" << k + k << 0;
        QTest::newRow("pasted: fills the room a pair leaves")
            << pasted << 4 << "a" + k << 3 << 0 << "bcdef" << "a" + k + "bc" << 0;
        QTest::newRow("pasted: at an odd place") << pasted << 4 << k + "a" + k << 2 << 0 << "bcd" << k + "b" + "a" + k << 0;
        // The pair pasted over a stored one is refused (the code page has none) and leaves no half
        // of either, though the two share a half.
        QTest::newRow("pasted: over a pair sharing its first half")
            << pasted << 10 << "a" + k + "b" << 1 << 2 << kSameFirstHalf << "ab" << 1;
        QTest::newRow("pasted: over a pair sharing its second half")
            << pasted << 10 << "a" + k + "b" << 1 << 2 << kSameSecondHalf << "ab" << 1;
        QTest::newRow("pasted: over the second of two pairs, text after")
            << pasted << 10 << "x" + k + k + "y" << 3 << 2 << kSameFirstHalf + "z" << "x" + k + "zy" << 1;
        QTest::newRow("committed: fills the room a pair leaves")
            << committed << 3 << k << 2 << 0 << "東京都港区" << k + "東京" << 0;
    }

    void storedPairsCountOneAndStayWholeOnEveryRoad()
    {
        QFETCH(int, road);
        QFETCH(int, maxLength);
        QFETCH(QString, stored);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, entered);
        QFETCH(QString, expected);
        QFETCH(int, refusals);
        TextField field(QStringLiteral("住所１"), CharClass::Any, maxLength, ImeMode::NoControl);
        field.setText(stored);
        if (selectionLength > 0)
            field.setSelection(selectionStart, selectionLength);
        else
            field.setCursorPosition(selectionStart);
        QSignalSpy refused(&field, &TextField::inputRefused);
        switch (Road(road)) {
        case Road::Typed:
            QTest::keyClicks(&field, entered);
            break;
        case Road::Pasted:
            QApplication::clipboard()->setText(entered);
            QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
            break;
        case Road::Committed:
            sendCommit(&field, entered);
            break;
        case Road::Inserted:
        case Road::Set:
            break;
        }
        QVERIFY(field.text().isValidUtf16());
        QCOMPARE(field.text(), expected);
        QCOMPARE(refused.count(), refusals);
    }

    void pastedTextOutsideTheCodePageIsRefusedWithABeep()
    {
        TextField field(QStringLiteral("住所１"), CharClass::Any, 40, ImeMode::On);
        QSignalSpy refused(&field, &TextField::inputRefused);
        field.insert(QStringLiteral("東京都♡港区"));
        QCOMPARE(field.text(), QStringLiteral("東京都港区"));
        QCOMPARE(refused.count(), 1);
        sendCommit(&field, QStringLiteral("𠮷"));
        QCOMPARE(field.text(), QStringLiteral("東京都港区"));
        QCOMPARE(refused.count(), 2);
    }

    // Each character that a code-page-932 trip changes is held in the form the trip gives back,
    // whichever road it comes by, and without a beep, so that a stored text survives a backup.
    // Held as typed, 山田〜太郎 would come back from a restore as 山田～太郎.
    void sharedCharactersAreHeldInTheFormABackupGivesBack_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<int>("cls");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("refusals");
        const struct {
            const char* name;
            char16_t typed;
            char16_t held;
        } shared[] = {
            {"wave dash", 0x301C, 0xFF5E}, {"minus sign", 0x2212, 0xFF0D}, {"double vertical line", 0x2016, 0x2225},
            {"cent sign", 0x00A2, 0xFFE0}, {"pound sign", 0x00A3, 0xFFE1}, {"not sign", 0x00AC, 0xFFE2},
            {"em dash", 0x2014, 0x2015},   {"yen sign", 0x00A5, 0x005C},   {"overline", 0x203E, 0x007E},
        };
        const QString before = QStringLiteral("山田");
        const QString after = QStringLiteral("太郎");
        for (int road = 0; road <= int(Road::Set); ++road) {
            for (const auto& c : shared)
                QTest::addRow("%s %s", c.name, kRoads[road]) << road << int(CharClass::Any)
                                                              << before + QChar(c.typed) + after
                                                              << before + QChar(c.held) + after << 0;
        }
        // In a class of its own the form goes on through the class's conversion; the program's
        // text takes the form only, not the class.
        for (int road = 0; road < int(Road::Set); ++road) {
            QTest::addRow("minus sign in a telephone %s", kRoads[road])
                << road << int(CharClass::DigitsAndSigns) << "03−1234" << "03-1234" << 0;
            QTest::addRow("minus sign in a reading %s", kRoads[road])
                << road << int(CharClass::FullWidthKatakana) << "ヤマダ−タロウ" << "ヤマダ－タロウ" << 0;
            QTest::addRow("wave dash in a year %s", kRoads[road])
                << road << int(CharClass::Digits) << "20〜24" << "2024" << 1;
        }
        QTest::addRow("wave dash in a year set by the program")
            << int(Road::Set) << int(CharClass::Digits) << "20〜24" << "20～24" << 0;
    }

    void sharedCharactersAreHeldInTheFormABackupGivesBack()
    {
        QFETCH(int, road);
        QFETCH(int, cls);
        QFETCH(QString, entered);
        QFETCH(QString, held);
        QFETCH(int, refusals);
        TextField field(QStringLiteral("氏名(漢字)"), CharClass(cls), 20, ImeMode::NoControl);
        QSignalSpy refused(&field, &TextField::inputRefused);
        enterBy(field, Road(road), entered);
        QCOMPARE(field.text(), held);
        QCOMPARE(refused.count(), refusals);
    }

    // A password is compared with the hash of the one set earlier and is never backed up: it keeps
    // what it always kept, so that a password typed as before still matches ("AB−1" was set as
    // "AB1", and would no longer match as "AB-1").
    void passwordKeepsTheSharedCharactersAsTyped()
    {
        TextField field(QStringLiteral("パスワード入力"), CharClass::HalfWidthAlnum, 32, ImeMode::Disabled);
        field.setPasswordChar(QChar(u'*'));
        testing_support::typeCharacters(&field, QStringLiteral("AB−1"));
        QCOMPARE(field.text(), QStringLiteral("AB1"));
        field.setText(QStringLiteral("〜"));
        QCOMPARE(field.text(), QStringLiteral("〜"));
        // Shown plainly it is an ordinary field again.
        field.setPasswordChar(QChar());
        field.setText(QStringLiteral("〜"));
        QCOMPARE(field.text(), QStringLiteral("～"));
        field.setText(QString());
        testing_support::typeCharacters(&field, QStringLiteral("AB−1"));
        QCOMPARE(field.text(), QStringLiteral("AB-1"));
    }

    // An editable list takes what the user types or pastes as a text field does; an entry chosen
    // from the list is the program's own text and shows as listed (its yen sign stays ¥).
    void editableListTakesTheFormButShowsItsEntriesAsListed()
    {
        QComboBox list;
        list.setEditable(true);
        list.setInsertPolicy(QComboBox::NoInsert);
        list.addItems({QStringLiteral("1 主任 ¥5,000"), QStringLiteral("2 課長 ¥30,000")});
        QVERIFY(platform::applyCharClass(&list, CharClass::Any));
        list.setCurrentIndex(1);
        QCOMPARE(list.currentText(), QStringLiteral("2 課長 ¥30,000"));
        list.lineEdit()->selectAll();
        testing_support::typeCharacters(list.lineEdit(), QStringLiteral("3〜¥♡"));
        QCOMPARE(list.currentText(), QStringLiteral("3～\\"));
        list.setEditText(QStringLiteral("4 −"));
        QCOMPARE(list.currentText(), QStringLiteral("4 －"));
        QComboBox fixed; // a list that takes no typing has no text to check
        QVERIFY(!platform::applyCharClass(&fixed, CharClass::Any));
    }

    // A text the program sets in an editable list (a stored value) loses nothing, as in a text
    // field: a character the class would refuse stays, the form a backup gives back is taken, and
    // the list's entry is chosen when it has one. What the user types afterwards still follows the
    // class, and the stored text around it stays.
    void editableListShowsAStoredTextWhole()
    {
        QComboBox list;
        list.setEditable(true);
        list.setInsertPolicy(QComboBox::NoInsert);
        list.addItems({QStringLiteral(" "), QStringLiteral("住"), QStringLiteral("住（特）")});
        QVERIFY(platform::applyCharClass(&list, CharClass::Any));
        const struct {
            QString stored;
            QString shown;
            int index;
        } cases[] = {
            {QStringLiteral("住♡"), QStringLiteral("住♡"), -1},
            {QStringLiteral("住𠮷"), QStringLiteral("住𠮷"), -1},
            {QStringLiteral("住〜"), QStringLiteral("住～"), -1},
            {QStringLiteral("住（特）"), QStringLiteral("住（特）"), 2},
            {QString(), QString(), -1},
        };
        for (const auto& c : cases) {
            platform::setListText(&list, c.stored);
            QCOMPARE(list.currentText(), c.shown);
            QCOMPARE(list.currentIndex(), c.index);
        }
        platform::setListText(&list, QStringLiteral("住♡"));
        list.lineEdit()->setCursorPosition(2);
        testing_support::typeCharacters(list.lineEdit(), QStringLiteral("〜♡"));
        QCOMPARE(list.currentText(), QStringLiteral("住♡～"));
        // A list with a length shows the stored text cut to it in whole characters.
        QComboBox limited;
        limited.setEditable(true);
        QVERIFY(platform::applyCharClass(&limited, CharClass::Any, 2));
        platform::setListText(&limited, QStringLiteral("a𠮷b"));
        QCOMPARE(limited.currentText(), QStringLiteral("a𠮷"));
    }

    // An editable list counts a stored pair as one character on every road, as a text field does,
    // and never shows or keeps half of one.
    void editableListCountsStoredPairsOneAndKeepsThemWhole()
    {
        QComboBox list;
        list.setEditable(true);
        list.setInsertPolicy(QComboBox::NoInsert);
        list.addItems({QStringLiteral(" "), QStringLiteral("住")});
        QVERIFY(platform::applyCharClass(&list, CharClass::Any, 3));
        const QString k = kPair;
        enum Step { None, Type, Paste };
        const struct {
            const char* name;
            QString stored;
            Step step;
            int selectionStart; // in UTF-16 units
            int selectionLength;
            QString entered;
            QString shown;
        } cases[] = {
            {"set: pair at an odd cut", "a" + k + k, None, 0, 0, {}, "a" + k + k},
            {"set: pair at the cut", "ab" + k + "c", None, 0, 0, {}, "ab" + k},
            {"typed after a pair", k, Type, 2, 0, "xyz", k + "xy"},
            {"typed between pairs", k + k, Type, 2, 0, "xyz", k + "x" + k},
            {"pasted after a pair", "a" + k, Paste, 3, 0, "bcd", "a" + k + "b"},
            {"pasted over a pair sharing its first half", "a" + k + "b", Paste, 1, 2, kSameFirstHalf, "ab"},
            {"pasted over a pair sharing its second half", "a" + k + "b", Paste, 1, 2, kSameSecondHalf, "ab"},
        };
        for (const auto& c : cases) {
            platform::setListText(&list, c.stored);
            if (c.selectionLength > 0)
                list.lineEdit()->setSelection(c.selectionStart, c.selectionLength);
            else
                list.lineEdit()->setCursorPosition(c.selectionStart);
            if (c.step == Type) {
                QTest::keyClicks(list.lineEdit(), c.entered);
            } else if (c.step == Paste) {
                QApplication::clipboard()->setText(c.entered);
                QTest::keyClick(list.lineEdit(), Qt::Key_V, Qt::ControlModifier);
            }
            QVERIFY2(list.currentText().isValidUtf16(), c.name);
            QVERIFY2(list.currentText() == c.shown, c.name);
        }
        // A list without a length still ends where its edit does, and a pair across that end is
        // left out whole.
        QComboBox unlimited;
        unlimited.setEditable(true);
        QVERIFY(platform::applyCharClass(&unlimited, CharClass::Any));
        platform::setListText(&unlimited, QString(32766, u'a') + k + QStringLiteral("b"));
        QVERIFY(unlimited.currentText().isValidUtf16());
        QCOMPARE(unlimited.currentText(), QString(32766, u'a'));
    }

    void passwordCharacterMasksTheText()
    {
        TextField field;
        field.setPasswordChar(QChar(u'*'));
        QTest::keyClicks(&field, "secret");
        QCOMPARE(field.text(), QStringLiteral("secret"));
        QCOMPARE(field.displayText(), QStringLiteral("******"));
        field.setPasswordChar(QChar());
        QCOMPARE(field.displayText(), QStringLiteral("secret"));
    }

    void labelCanBeRelabelledAndTakesRoom()
    {
        TextField field(QStringLiteral("会社名"), CharClass::Any, 60, ImeMode::On);
        const int before = field.textMargins().left();
        QVERIFY(before > 0);
        field.setLabel(QStringLiteral("屋号又は氏名"));
        QCOMPARE(field.label(), QStringLiteral("屋号又は氏名"));
        QVERIFY(field.textMargins().left() > before);
        field.setLabel(QString());
        QCOMPARE(field.textMargins().left(), 0);
    }

    void changeNotificationsTellUserFromProgram()
    {
        TextField field;
        QSignalSpy changed(&field, &QLineEdit::textChanged);
        QSignalSpy edited(&field, &QLineEdit::textEdited);
        field.setText(QStringLiteral("A"));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(edited.count(), 0);
        QTest::keyClicks(&field, "b");
        QCOMPARE(changed.count(), 2);
        QCOMPARE(edited.count(), 1);
    }

    void imeStateFollowsTheFieldOnEntry()
    {
        Form form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.name->setFocus();
        QVERIFY(platform::isImeOpen(form.name));
        QTest::keyClick(form.name, Qt::Key_Return); // the window moves on to the telephone field
        QCOMPARE(QApplication::focusWidget(), form.tel);
        QVERIFY(!platform::isImeOpen(form.tel));
        QTest::keyClick(form.tel, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.code);
        QVERIFY(!form.code->testAttribute(Qt::WA_InputMethodEnabled));
        QTest::keyClick(form.code, Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), form.tel);
    }

    void leaveNotificationOnFocusMove()
    {
        Form form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.name->setFocus();
        QSignalSpy left(form.name, &TextField::left);
        QSignalSpy entered(form.tel, &TextField::entered);
        QTest::keyClick(form.name, Qt::Key_Tab);
        QCOMPARE(left.count(), 1);
        QCOMPARE(entered.count(), 1);
    }

    void readingIsTheKanaTypedBeforeConversion()
    {
        TextField field(QStringLiteral("会社名"), CharClass::Any, 60, ImeMode::On);
        QSignalSpy reading(&field, &TextField::readingReported);
        // Romaji on the way to kana, the kana, then the conversion and its commit.
        sendPreedit(&field, QStringLiteral("y"));
        sendPreedit(&field, QStringLiteral("や"));
        sendPreedit(&field, QStringLiteral("やm"));
        sendPreedit(&field, QStringLiteral("やま"));
        sendPreedit(&field, QStringLiteral("やまだ"));
        sendPreedit(&field, QStringLiteral("山田"));
        QCOMPARE(reading.count(), 0);
        sendCommit(&field, QStringLiteral("山田"));
        QCOMPARE(field.text(), QStringLiteral("山田"));
        QCOMPARE(reading.count(), 1);
        QCOMPARE(reading.at(0).at(0).toString(), QStringLiteral("ヤマダ"));

        // Each further conversion reports its own piece.
        sendPreedit(&field, QStringLiteral("しょうじ"));
        sendPreedit(&field, QStringLiteral("商事"));
        sendCommit(&field, QStringLiteral("商事"));
        QCOMPARE(reading.count(), 2);
        QCOMPARE(reading.at(1).at(0).toString(), QStringLiteral("ショウジ"));
    }

    void readingCoversASentenceCommittedInPieces()
    {
        TextField field;
        QSignalSpy reading(&field, &TextField::readingReported);
        sendPreedit(&field, QStringLiteral("やまだたろう"));
        sendPreedit(&field, QStringLiteral("山田太郎"));
        sendCommit(&field, QStringLiteral("山田"), QStringLiteral("太郎"));
        QCOMPARE(reading.count(), 0);
        sendCommit(&field, QStringLiteral("太郎"));
        QCOMPARE(field.text(), QStringLiteral("山田太郎"));
        QCOMPARE(reading.count(), 1);
        QCOMPARE(reading.at(0).at(0).toString(), QStringLiteral("ヤマダタロウ"));
    }

    // The reading goes to the katakana field as the program's text, past the class: it comes as
    // the class stores it, a mark joining its kana, or left out where the code page lacks the
    // joined letter (ﾜﾞ would otherwise put ヷ, which no backup can write, into the field).
    void readingIsInTheFormTheKatakanaClassStores()
    {
        const struct {
            const char* typed;
            const char* reading;
        } cases[] = {
            {"ｽｽﾞｷﾜﾞﾀﾞ", "スズキワダ"},
            {"ﾜﾞｶﾞ", "ワガ"},
            {"わ゛た゛", "ワダ"},
            {"ｳﾞｨｰﾅｽ", "ヴィーナス"},
        };
        for (const auto& c : cases) {
            TextField field(QStringLiteral("氏名(漢字)"), CharClass::Any, 30, ImeMode::On);
            QSignalSpy reading(&field, &TextField::readingReported);
            sendPreedit(&field, QString::fromUtf8(c.typed));
            sendPreedit(&field, QStringLiteral("和田"));
            sendCommit(&field, QStringLiteral("和田"));
            QCOMPARE(reading.count(), 1);
            QCOMPARE(reading.at(0).at(0).toString(), QString::fromUtf8(c.reading));
        }
    }

    void cancelledCompositionReportsNothing()
    {
        TextField field;
        QSignalSpy reading(&field, &TextField::readingReported);
        sendPreedit(&field, QStringLiteral("やまだ"));
        sendPreedit(&field, QString());
        QCOMPARE(reading.count(), 0);
        QCOMPARE(field.text(), QString());
        // The next composition starts afresh.
        sendPreedit(&field, QStringLiteral("かわ"));
        sendPreedit(&field, QStringLiteral("川"));
        sendCommit(&field, QStringLiteral("川"));
        QCOMPARE(reading.count(), 1);
        QCOMPARE(reading.at(0).at(0).toString(), QStringLiteral("カワ"));
    }

    void kanaCommittedDirectlyIsItsOwnReading()
    {
        TextField field;
        QSignalSpy reading(&field, &TextField::readingReported);
        sendCommit(&field, QStringLiteral("さくら"));
        QCOMPARE(reading.count(), 1);
        QCOMPARE(reading.at(0).at(0).toString(), QStringLiteral("サクラ"));
        // Latin text typed without the input method has no reading.
        QTest::keyClicks(&field, "ABC");
        QCOMPARE(reading.count(), 1);
    }
};

ARDO_QTEST_MAIN(TextFieldTest)
#include "TextFieldTest.moc"
