#include "StatementSources.h"

#include <QHash>

namespace salary {
namespace {

// A time column and its pay column, by the frame that shows them.
void addTime(QHash<QString, QString>& t, const char* hours, const char* pay, const char* frame)
{
    const QString f = QString::fromUtf8(frame);
    t.insert(QString::fromLatin1(hours), f + QStringLiteral("の時間数"));
    t.insert(QString::fromLatin1(pay), f + QStringLiteral("の金額"));
}

QHash<QString, QString> salaryItems()
{
    QHash<QString, QString> t{
        {QStringLiteral("BATIME"), QStringLiteral("基本給の時間数")},
        {QStringLiteral("KIHONKYU"), QStringLiteral("基本給")},
        {QStringLiteral("YHOSYU"), QStringLiteral("役員報酬")},
        {QStringLiteral("FOODTEATE"), QStringLiteral("食事手当")},
        {QStringLiteral("TUKINTEATE"), QStringLiteral("通勤手当")},
        {QStringLiteral("SIKAKUTEATE"), QStringLiteral("資格手当")},
        {QStringLiteral("HOMETEATE"), QStringLiteral("住宅手当")},
        {QStringLiteral("FAMITEATE"), QStringLiteral("家族手当")},
        {QStringLiteral("FUKAKYU"), QStringLiteral("付加給")},
        {QStringLiteral("KINKYUNUM"), QStringLiteral("緊急呼出の回数")},
        {QStringLiteral("KINKYUTEATE"), QStringLiteral("緊急呼出手当")},
        {QStringLiteral("KYUJITUNUM"), QStringLiteral("休日出勤の日数")},
        {QStringLiteral("KYUJITUTEATE"), QStringLiteral("休日出勤手当")},
        {QStringLiteral("KEKINTIME"), QStringLiteral("欠勤・遅刻・早退の時間数")},
        {QStringLiteral("KEKINMONEY"), QStringLiteral("欠勤・遅刻・早退の金額")},
        {QStringLiteral("TIMEMONEY"), QStringLiteral("時間割賃金")},
        {QStringLiteral("HEALTH"), QStringLiteral("健康保険料")},
        {QStringLiteral("NENKIN"), QStringLiteral("厚生年金保険料")},
        {QStringLiteral("KOYOHOKEN"), QStringLiteral("雇用保険料")},
        {QStringLiteral("TAX"), QStringLiteral("所得税")},
        {QStringLiteral("SIMIZEI"), QStringLiteral("市町村民税")},
        {QStringLiteral("SYUKINNUM"), QStringLiteral("出勤日数")},
        {QStringLiteral("YUKYUNUM"), QStringLiteral("有給休暇取得日数")},
        {QStringLiteral("KEKINDAY"), QStringLiteral("不就労の回数")},
        {QStringLiteral("KEKINDAYTIME"), QStringLiteral("不就労の時間数")},
        {QStringLiteral("FAMINUM"), QStringLiteral("扶養家族人数")},
        {QStringLiteral("NENTYOMONEY"), QStringLiteral("年調還付／徴収額")},
        {QStringLiteral("KEHOKBN"), QStringLiteral("介護保険第２号被保険者")},
    };
    addTime(t, "TIMEOUT1", "TIMETEATE1", "時間外手当（法定休日以外）");
    addTime(t, "TIMEOUT2", "TIMETEATE2", "時間外手当（法定休日）");
    addTime(t, "SINYATIME", "SINYATEATE", "深夜割増手当（法定休日以外）");
    addTime(t, "SINYATIME2", "SINYATEATE2", "深夜割増手当（法定休日）");
    addTime(t, "TIME60", "TIMETEATE60", "月60時間超割増手当（平時）");
    addTime(t, "SINYATIME60", "SINYATEATE60", "月60時間超割増手当（深夜）");
    for (int n = 1; n <= 9; ++n)
        t.insert(QStringLiteral("STEATE%1").arg(n), QStringLiteral("手当金額（%1行目）").arg(n));
    for (int n = 1; n <= 5; ++n)
        t.insert(QStringLiteral("SKOJYO%1").arg(n), QStringLiteral("その他控除") + QChar(0xFF10 + n));
    return t;
}

} // namespace

QString companySource()
{
    return QStringLiteral("会社情報");
}

QString employeeSource(const QString& code)
{
    return QStringLiteral("従業員マスタ（") + code + QStringLiteral("）");
}

QString employeeListSource()
{
    return QStringLiteral("従業員マスタ");
}

QString qualificationSource()
{
    return QStringLiteral("資格マスタ");
}

QString extraPaySource()
{
    return QStringLiteral("付加給マスタ");
}

QString otherAllowancesSource(const QString& code)
{
    return QStringLiteral("その他手当（") + code + QStringLiteral("）");
}

QString otherDeductionsSource(const QString& code)
{
    return QStringLiteral("その他控除（") + code + QStringLiteral("）");
}

QString mendInOtherAllowances()
{
    return common::mendIn(QStringLiteral("従業員マスタの「その他手当設定」"));
}

QString mendInOtherDeductions()
{
    return common::mendIn(QStringLiteral("従業員マスタの「その他控除設定」"));
}

QString companyItem(const QString& column)
{
    static const QHash<QString, QString> t{
        {QStringLiteral("KEKOHOKEN"), QStringLiteral("健康保険料率(介護２号該当なし)")},
        {QStringLiteral("KEKOHOKEN2"), QStringLiteral("健康保険料率(介護２号該当)")},
        {QStringLiteral("KONEHOKEN"), QStringLiteral("厚生年金保険料率")},
        {QStringLiteral("KOYOHOKENRITU"), QStringLiteral("雇用保険料率")},
        {QStringLiteral("KYUJITUTANKA"), QStringLiteral("休日出勤単価")},
        {QStringLiteral("KINKYUTANKA"), QStringLiteral("緊急呼出単価")},
        {QStringLiteral("JKGNOMAL"), QStringLiteral("時間外手当係数(法定休日以外)")},
        {QStringLiteral("JKGHOTEQ"), QStringLiteral("時間外手当係数（法定休日）")},
        {QStringLiteral("JKGNOMALSINYA"), QStringLiteral("深夜割増手当係数（法定休日以外）")},
        {QStringLiteral("JKGHOTESINYA"), QStringLiteral("深夜割増手当係数（法定休日）")},
        {QStringLiteral("JKGNOMAL60"), QStringLiteral("月60時間超割増手当係数（平時）")},
        {QStringLiteral("JKGSINYA60"), QStringLiteral("月60時間超割増手当係数（深夜）")},
    };
    return t.value(column);
}

QString employeeItem(const QString& column)
{
    static const QHash<QString, QString> t{
        {QStringLiteral("KIHONKYU"), QStringLiteral("基本給")},
        {QStringLiteral("YHOSYU"), QStringLiteral("役員報酬")},
        {QStringLiteral("TUKINTEATE"), QStringLiteral("通勤手当")},
        {QStringLiteral("FOODTEATE"), QStringLiteral("食事手当")},
        {QStringLiteral("HOMETEATE"), QStringLiteral("住宅手当")},
        // The family allowance's field is captioned by its frame's line: 手当額.
        {QStringLiteral("FAMITEATE"), QStringLiteral("家族手当の手当額")},
        {QStringLiteral("FAMINUM"), QStringLiteral("扶養家族人数")},
        {QStringLiteral("TIMEMONEY"), QStringLiteral("時間割賃金")},
        {QStringLiteral("HEALTH"), QStringLiteral("健康保険料")},
        {QStringLiteral("NENKIN"), QStringLiteral("厚生年金保険料")},
        {QStringLiteral("SIMIZEI"), QStringLiteral("市町村民税")},
        {QStringLiteral("KOYOKBN"), QStringLiteral("雇用保険料計算")},
        {QStringLiteral("CALCUTAX"), QStringLiteral("所得税計算")},
        {QStringLiteral("KEHOKBN"), QStringLiteral("介護保険第２号被保険者")},
    };
    return t.value(column);
}

QString salaryStatementItem(const QString& column)
{
    static const QHash<QString, QString> t = salaryItems();
    return t.value(column);
}

QString bonusStatementItem(const QString& column)
{
    static const QHash<QString, QString> t{
        {QStringLiteral("KIHONKYU"), QStringLiteral("賞与総額")},
        {QStringLiteral("HEALTH"), QStringLiteral("健康保険料")},
        {QStringLiteral("NENKIN"), QStringLiteral("厚生年金保険料")},
        {QStringLiteral("KOYOHOKEN"), QStringLiteral("雇用保険料")},
        {QStringLiteral("TAX"), QStringLiteral("所得税")},
        {QStringLiteral("SKOJYO1"), QStringLiteral("その他控除１")},
        {QStringLiteral("SKOJYO2"), QStringLiteral("その他控除２")},
        {QStringLiteral("FAMINUM"), QStringLiteral("扶養家族人数")},
        {QStringLiteral("KEHOKBN"), QStringLiteral("介護保険第２号被保険者")},
    };
    return t.value(column);
}

QString lineAmountItem(const QString& line)
{
    return common::rowAmountItem(line.toInt());
}

void markUnread(common::ReadState& state, const ReadFailure& failure, const QString& source,
                QString (*itemOf)(const QString&), const QString& mend)
{
    if (!failure.failed)
        return;
    if (failure.queryFailed) {
        state.markUnread({source, QString(), common::kMendByReopening});
        return;
    }
    if (failure.columns.isEmpty()) {
        state.markUnread({source, QString(), mend});
        return;
    }
    for (const QString& column : failure.columns)
        state.markUnread({source, itemOf ? itemOf(column) : QString(), mend});
}

void markCompanyUnread(common::ReadState& state, const ReadFailure& failure)
{
    markUnread(state, failure, companySource(), &companyItem, common::kMendInCompanyInformation);
}

void markEmployeeUnread(common::ReadState& state, const ReadFailure& failure, const QString& code)
{
    markUnread(state, failure, employeeSource(code), &employeeItem, common::kMendInEmployeeMaster);
}

} // namespace salary
