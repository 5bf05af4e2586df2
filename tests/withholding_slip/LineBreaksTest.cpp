// Where the slip's free texts break into lines: full lines where nothing forbids it, and never a
// line that starts with a closing mark or ends with an opening one.
#include "withholding_slip/LineBreaks.h"

#include <gtest/gtest.h>

using withholding_slip::breakLines;

namespace {

// Each row of the table below pairs a text and a line length with the exact lines expected. One
// loop passes every row to breakLines, compares the result, then checks the general rules line by
// line, so a row whose expected lines break a rule fails as well.
struct Case {
    const char* name;
    const char* text;
    int perLine;
    QStringList lines;
    // Set for a row such as "、、、、、" at 2 a line, where the second line has to start with a comma;
    // the loop then skips the mark checks but still checks content and length.
    bool marksAlone = false;  // nothing but marks: no line can keep the rule
};

QString u(const char* s)
{
    return QString::fromUtf8(s);
}

QStringList us(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* s : list)
        out.append(u(s));
    return out;
}

TEST(LineBreaks, NoLineStartsWithAClosingMarkNorEndsWithAnOpeningOne)
{
    // Example at 7 a line: "山田一郎（長男" is full and "）" comes next, so the break goes back to before
    // "（", giving lines of 4 and 7 characters.
    const Case cases[] = {
        {"short", "山田一郎", 9, us({"山田一郎"})},
        {"empty", "", 9, {}},
        {"full lines", "あいうえおかきくけこさ", 5, us({"あいうえお", "かきくけこ", "さ"})},
        {"a comma after a full line: the name it closes moves down",
         "山田一郎、鈴木次郎、佐藤三郎", 9, us({"山田一郎、", "鈴木次郎、佐藤三郎"})},
        {"a full stop likewise", "前職あり。山田花子。", 9, us({"前職あり。", "山田花子。"})},
        {"a closing bracket: the bracket with what it holds moves down",
         "山田一郎（長男）、鈴木", 7, us({"山田一郎", "（長男）、鈴木"})},
        {"an opening bracket at a line's end goes down with its word",
         "扶養親族山田（長男）", 7, us({"扶養親族山田", "（長男）"})},
        {"a comma after a blank: the word after the blank moves down",
         "山田 一郎、鈴木", 5, us({"山田 ", "一郎、鈴木"})},
        {"a word filling the line: as many characters as needed move down",
         "１２３４５６７８９）、山田", 9, us({"１２３４５６７８", "９）、山田"})},
        {"marks in a row move down together", "あいうえ」）、かき", 4, us({"あいう", "え」）、", "かき"})},
        {"a line of marks alone breaks where it is full", "、、、、、", 2, us({"、、", "、、", "、"}), true},
        {"half-width marks too", "ABCD),EF", 4, us({"ABC", "D),E", "F"})},
        {"no room at all still gives one character a line", "あいう", 0, us({"あ", "い", "う"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = breakLines(u(c.text), c.perLine);
        EXPECT_EQ(lines, c.lines) << lines.join(QLatin1Char('|')).toStdString();
        // Joined without a separator, the lines must give back the whole text, so a blank at a
        // break stays, as in "山田 ".
        EXPECT_EQ(lines.join(QString()), u(c.text));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_FALSE(lines[i].isEmpty());
            // With perLine 0 a line still holds one character, hence the lower bound of 1. size()
            // counts UTF-16 units, which equal characters for the texts in this table.
            EXPECT_LE(lines[i].size(), qMax(1, c.perLine));
            if (c.marksAlone)
                continue;
            // The first line is exempt, having no line above it to break differently; the last is
            // likewise exempt from the opening-mark check.
            if (i > 0) {
                EXPECT_FALSE(withholding_slip::isClosingMark(lines[i].left(1))) << lines[i].toStdString();
            }
            if (i + 1 < lines.size()) {
                EXPECT_FALSE(withholding_slip::isOpeningMark(lines[i].right(1))) << lines[i].toStdString();
            }
        }
    }
}

// A character outside the basic plane is one character of the line, never split.
TEST(LineBreaks, SurrogatePairsCountAsOneCharacter)
{
    const QString wide = QString::fromUtf8("𠮷");
    const QString text = wide + wide + wide + u("、");
    // Three wide characters, six UTF-16 units, would fill the first line, but the comma may not
    // start the second, so the third moves down with it.
    EXPECT_EQ(breakLines(text, 3), (QStringList{wide + wide, wide + u("、")}));
}

} // namespace
