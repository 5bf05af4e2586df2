#include "salary/StatementSources.h"

#include <gtest/gtest.h>

namespace {

using salary::ReadFailure;

// A pay month is named as the user reads it; a key whose month part is no month (the month
// field left empty) is named as it stands rather than as a month it is not.
TEST(StatementSources, PayMonthsAreNamedAsTheUserReadsThem)
{
    const struct {
        const char* key;
        const char* salary;
    } cases[] = {
        {"202404", "2024年4月の給与明細"},
        {"202412", "2024年12月の給与明細"},
        {"002001", "0020年1月の給与明細"},
        {"2024", "2024の給与明細"},
        {"202413", "202413の給与明細"},
        {"2024 4", "2024 4の給与明細"},
        {"", "の給与明細"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(salary::salaryStatementSource(QString::fromUtf8(c.key)), QString::fromUtf8(c.salary));
    }
    EXPECT_EQ(salary::bonusStatementSource(QStringLiteral("202407")), QStringLiteral("2024年7月の賞与明細"));
}

// What a reader could not read lands in the state as the user knows it: each column as its item,
// a row as its source alone, and a database that did not answer as something to reopen.
TEST(StatementSources, FailuresAreMarkedByTheirItems)
{
    common::ReadState state;
    salary::markUnread(state, ReadFailure{}, salary::companySource(), &salary::companyItem,
                       common::kMendInCompanyInformation);
    EXPECT_TRUE(state.readInFull());

    salary::markUnread(state, {true, false, {QStringLiteral("KOYOHOKENRITU"), QStringLiteral("JKGNOMAL")}},
                       salary::companySource(), &salary::companyItem, common::kMendInCompanyInformation);
    salary::markUnread(state, ReadFailure::row(), salary::employeeSource(QStringLiteral("00001")),
                       &salary::employeeItem, common::kMendInEmployeeMaster);
    salary::markUnread(state, ReadFailure::query(), salary::salaryStatementSource(QStringLiteral("202404")),
                       &salary::salaryStatementItem, common::kMendByDeletingStatement);
    EXPECT_EQ(state.refusalToStore(),
              QStringLiteral("会社情報の「雇用保険料率」「時間外手当係数(法定休日以外)」、従業員マスタ（00001）、"
                             "2024年4月の給与明細を読み込めなかったため、登録できません。\n"
                             "会社情報で入力し直してから、この画面を開き直して下さい。\n"
                             "従業員マスタで入力し直してから、この画面を開き直して下さい。\n"
                             "この画面を開き直して下さい。"));
}

// Every column a salary statement stores as a number has a caption, so no refusal names a
// column by its stored name or leaves a value of the statement unnamed.
TEST(StatementSources, EveryNumberColumnOfAStatementHasItsCaption)
{
    const char* const columns[] = {
        "BATIME",     "KIHONKYU",    "YHOSYU",       "FOODTEATE",   "TUKINTEATE", "SIKAKUTEATE", "HOMETEATE",
        "FAMITEATE",  "FUKAKYU",     "KINKYUNUM",    "KINKYUTEATE", "KYUJITUNUM", "KYUJITUTEATE", "TIMEOUT1",
        "TIMETEATE1", "TIMEOUT2",    "TIMETEATE2",   "SINYATIME",   "SINYATEATE", "SINYATIME2",  "SINYATEATE2",
        "TIME60",     "TIMETEATE60", "SINYATIME60",  "SINYATEATE60", "STEATE1",   "STEATE9",     "KEKINTIME",
        "KEKINMONEY", "TIMEMONEY",   "HEALTH",       "NENKIN",      "KOYOHOKEN",  "TAX",         "SIMIZEI",
        "SKOJYO1",    "SKOJYO5",     "SYUKINNUM",    "YUKYUNUM",    "KEKINDAY",   "KEKINDAYTIME", "FAMINUM",
        "NENTYOMONEY", "KEHOKBN"};
    QStringList captions;
    for (const char* column : columns) {
        const QString caption = salary::salaryStatementItem(QString::fromLatin1(column));
        EXPECT_FALSE(caption.isEmpty()) << column;
        EXPECT_FALSE(captions.contains(caption)) << column;
        captions.append(caption);
    }
    EXPECT_EQ(salary::salaryStatementItem(QStringLiteral("STEATE3")), QStringLiteral("手当金額（3行目）"));
    EXPECT_EQ(salary::salaryStatementItem(QStringLiteral("SKOJYO2")), QStringLiteral("その他控除２"));
}

} // namespace
