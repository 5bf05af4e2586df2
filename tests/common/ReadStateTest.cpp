#include "common/ReadState.h"

#include <gtest/gtest.h>

using common::ReadState;
using common::UnreadValue;

namespace {

const UnreadValue kRate{QStringLiteral("会社情報"), QStringLiteral("雇用保険料率"), common::kMendInCompanyInformation};
const UnreadValue kHealth{QStringLiteral("会社情報"), QStringLiteral("健康保険料率"), common::kMendInCompanyInformation};
const UnreadValue kLastMonth{QStringLiteral("2026年11月の給与明細"), QString(),
                             QStringLiteral("前月の給与明細を削除して入力し直してから、この画面を開き直して下さい。")};
const UnreadValue kBasicPay{QStringLiteral("従業員マスタ（00001）"), QStringLiteral("基本給"), common::kMendByTyping};

ReadState stateOf(std::initializer_list<UnreadValue> values)
{
    ReadState s;
    for (const UnreadValue& v : values)
        s.markUnread(v);
    return s;
}

struct TextCase {
    const char* name;
    ReadState state;
    QString store;
};

// Each source is named once with its items, the mends follow once each, in the order met.
TEST(ReadState, RefusalNamesEachSourceAndItemAndSaysHowToMend)
{
    const TextCase cases[] = {
        {"OneItem", stateOf({kRate}),
         QStringLiteral("会社情報の「雇用保険料率」を読み込めなかったため、登録できません。\n"
                        "会社情報で入力し直してから、この画面を開き直して下さい。")},
        {"TwoItemsOfOneSourceShareItsNameAndMend", stateOf({kRate, kHealth}),
         QStringLiteral("会社情報の「雇用保険料率」「健康保険料率」を読み込めなかったため、登録できません。\n"
                        "会社情報で入力し直してから、この画面を開き直して下さい。")},
        {"AWholeSourceIsNamedAlone", stateOf({kRate, kLastMonth}),
         QStringLiteral("会社情報の「雇用保険料率」、2026年11月の給与明細を読み込めなかったため、登録できません。\n"
                        "会社情報で入力し直してから、この画面を開き直して下さい。\n"
                        "前月の給与明細を削除して入力し直してから、この画面を開き直して下さい。")},
        {"SameValueTwiceIsOnce", stateOf({kBasicPay, kBasicPay}),
         QStringLiteral("従業員マスタ（00001）の「基本給」を読み込めなかったため、登録できません。\n"
                        "空欄で表示した項目を入力してから、登録して下さい。")},
        {"ReadInFullSaysNothing", stateOf({}), QString()},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.state.readInFull(), c.store.isEmpty());
        EXPECT_EQ(c.state.refusalToStore(), c.store);
        QString print = c.store;
        print.replace(QStringLiteral("登録できません。"), QStringLiteral("印刷できません。"));
        EXPECT_EQ(c.state.refusalToPrint(), print);
    }
}

TEST(ReadState, NoticeSaysTheValuesAreShownEmpty)
{
    EXPECT_EQ(stateOf({kBasicPay}).shownEmptyNotice(),
              QStringLiteral("従業員マスタ（00001）の「基本給」を読み込めなかったため、空欄で表示しています。\n"
                             "空欄で表示した項目を入力してから、登録して下さい。"));
}

// A list of thousands of unreadable rows still gives a message of a few lines.
TEST(ReadState, PastTheNamedLimitOnlyACountIsGiven)
{
    ReadState s;
    for (int i = 1; i <= 1000; ++i)
        s.markUnread({QStringLiteral("資格マスタ"), QStringLiteral("コード%1の金額").arg(i), common::kMendByTyping});
    const QString text = s.describe();
    EXPECT_TRUE(text.startsWith(QStringLiteral("資格マスタの「コード1の金額」「コード2の金額」")));
    EXPECT_TRUE(text.contains(QStringLiteral("「コード8の金額」（ほか992項目）")));
    EXPECT_FALSE(text.contains(QStringLiteral("コード9の")));
    EXPECT_EQ(s.refusalToStore().count(QLatin1Char('\n')), 1);
}

// Typing each value lifts the refusal once the last is typed; a mend of another item changes nothing.
TEST(ReadState, MendingEveryValueReadsInFullAgain)
{
    ReadState s = stateOf({kBasicPay, kRate});
    s.markMended(kBasicPay.source, QStringLiteral("資格手当"));
    EXPECT_EQ(s.unread().size(), 2);
    s.markMended(kBasicPay.source, kBasicPay.item);
    EXPECT_FALSE(s.isUnread(kBasicPay.source, kBasicPay.item));
    EXPECT_TRUE(s.isUnread(kRate.source, kRate.item));
    EXPECT_FALSE(s.readInFull());
    s.markMended(kRate.source, kRate.item);
    EXPECT_TRUE(s.readInFull());
    s.markUnread(kRate);
    s.reset();
    EXPECT_TRUE(s.readInFull());
}

// A value typed and then found unread again (a cell emptied, a reload) stands in the way again,
// once.
TEST(ReadState, AMendedValueCanBeMarkedAgain)
{
    ReadState s = stateOf({kBasicPay, kRate});
    s.markMended(kRate.source, kRate.item);
    s.markUnread(kRate);
    s.markUnread(kRate);
    EXPECT_EQ(s.unread(), (QList<UnreadValue>{kBasicPay, kRate}));
    s.reset();
    s.markUnread(kBasicPay);
    EXPECT_EQ(s.unread(), QList<UnreadValue>{kBasicPay});
}

} // namespace
