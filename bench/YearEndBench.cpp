// The year totals and the annual tax of 1,000 employees, each with a year of statements (twelve
// salaries and two bonuses, beside a year before), read employee by employee the way the year-end
// screen reads them and calculated; against one SQL query that sums the same columns per
// employee and kind. Prints both times and the ratio, and fails when the two ways' sums of pay,
// social insurance and tax over every employee differ.
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "common/TemplateBuilder.h"
#include "platform/Database.h"
#include "year_end/YearEndRepository.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kEmployees = 1000;
const QString kCid = QStringLiteral("51");
const QString kYear = QStringLiteral("2024");

QString code(int i)
{
    return QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
}

bool addStatement(int employee, const QString& month, const QString& kind)
{
    const common::TableDef& t = common::table(u"MEISAI");
    QStringList row = common::emptyRow(t.name);
    const auto set = [&](const char* column, const QString& value) { row[t.indexOf(QString::fromLatin1(column)) + 1] = value; };
    set("CID", kCid);
    set("SIKYUBI", month);
    set("JGICODE", code(employee));
    set("SIKYUKBN", kind);
    const int base = 200000 + (employee % 50) * 7000;
    set("KIHONKYU", QString::number(kind == QStringLiteral("2") ? base * 2 : base));
    set("FOODTEATE", QStringLiteral("5000"));
    set("TIMETEATE1", QString::number(employee % 13 * 1000));
    set("STEATE3", QStringLiteral("3000"));
    set("TUKINTEATE", QStringLiteral("12000"));
    set("KEKINMONEY", QString::number(employee % 7 == 0 ? 8000 : 0));
    set("HEALTH", QString::number(base / 20));
    set("NENKIN", QString::number(base * 9 / 100));
    set("KOYOHOKEN", QString::number(base * 6 / 1000));
    set("TAX", QString::number(base / 40));
    return common::WriteMeisaiTable(row, t.name);
}

// The same three sums from either way, so that a way reading other columns or other statements
// shows; the stored amounts are whole yen, so no rounding stands between the two.
struct Check {
    qint64 pay = 0;
    qint64 social = 0;
    qint64 tax = 0;
    bool operator==(const Check&) const = default;
};

bool fill()
{
    common::db().beginTrans();
    for (int e = 0; e < kEmployees; ++e) {
        for (const QString& year : {QStringLiteral("2023"), kYear}) {
            for (int m = 1; m <= 12; ++m) {
                if (!addStatement(e, year + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), QStringLiteral("1")))
                    return false;
            }
            for (const char* m : {"07", "12"}) {
                if (!addStatement(e, year + QLatin1String(m), QStringLiteral("2")))
                    return false;
            }
        }
    }
    return common::db().commitTrans();
}

// The screen's way: the statements of each employee, summed exactly, then the whole calculation.
double viaScreenWay(Check* check)
{
    QElapsedTimer t;
    t.start();
    Check sum;
    for (int e = 0; e < kEmployees; ++e) {
        year_end::StatementTotals totals;
        if (!year_end::YearEndRepository::statementTotals({kCid, kYear, code(e)}, totals))
            return -1;
        year_end::Figures f;
        f.salary = totals.salary;
        f.bonus = totals.bonus;
        f.kojyo[year_end::SocialFromPay] = year_end::Amount::yen(totals.socialInsurance);
        year_end::calc_kyuyo_syotoku(f);
        year_end::calculate_data(f);
        sum.pay += totals.salary.pay + totals.bonus.pay;
        sum.social += totals.socialInsurance;
        sum.tax += totals.salary.tax + totals.bonus.tax;
    }
    *check = sum;
    return t.nsecsElapsed() / 1e6;
}

// One query summing the same columns per employee and kind, every row read.
double viaOneQuery(Check* check)
{
    QString pay = QStringLiteral("KIHONKYU + YHOSYU + FOODTEATE + SIKAKUTEATE + HOMETEATE + FAMITEATE + FUKAKYU"
                                 " + KINKYUTEATE + KYUJITUTEATE + TIMETEATE1 + TIMETEATE2 + SINYATEATE + SINYATEATE2"
                                 " + TIMETEATE60 + SINYATEATE60");
    for (int i = 1; i <= 9; ++i)
        pay += QStringLiteral(" + STEATE%1").arg(i);
    pay += QStringLiteral(" - KEKINMONEY");
    QElapsedTimer t;
    t.start();
    auto rs = common::db().query(QStringLiteral("SELECT JGICODE, SIKYUKBN, SUM(") + pay
                                     + QStringLiteral("), SUM(HEALTH + NENKIN + KOYOHOKEN), SUM(TAX) FROM MEISAI"
                                                      " WHERE CID = ? AND SIKYUBI >= ? AND SIKYUBI <= ?"
                                                      " GROUP BY JGICODE, SIKYUKBN"),
                                 {kCid, kYear + QStringLiteral("01"), kYear + QStringLiteral("12")});
    if (!rs)
        return -1;
    Check sum;
    while (rs->next()) {
        sum.pay += rs->value(2).toLongLong();
        sum.social += rs->value(3).toLongLong();
        sum.tax += rs->value(4).toLongLong();
    }
    *check = sum;
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Kyuyo.mdb"));
    if (!common::buildTemplateDatabase(path) || !common::db().open(path) || !fill()) {
        std::fprintf(stderr, "cannot make the database\n");
        return 1;
    }
    common::shared().CurrentCid = kCid;
    Check screenCheck;
    Check queryCheck;
    // Each way three times; the best of each is compared.
    double screen = 1e300;
    double query = 1e300;
    for (int run = 0; run < 3; ++run) {
        const double q = viaOneQuery(&queryCheck);
        const double s = viaScreenWay(&screenCheck);
        if (q < 0 || s < 0) {
            std::fprintf(stderr, "benchmark failed\n");
            return 1;
        }
        query = std::min(query, q);
        screen = std::min(screen, s);
    }
    std::printf("year-end totals and tax: %d employees, 14 statements each in the year (28 stored)\n", kEmployees);
    const auto show = [](const char* way, double ms, const Check& c) {
        std::printf("  %-36s %9.1f ms  (pay %lld, social insurance %lld, tax %lld)\n", way, ms,
                    static_cast<long long>(c.pay), static_cast<long long>(c.social), static_cast<long long>(c.tax));
    };
    show("per employee, summed and calculated", screen, screenCheck);
    show("one grouped SQL sum", query, queryCheck);
    std::printf("  ratio                                %9.2f (goal <= 2)\n", screen / query);
    common::db().close();
    if (!(screenCheck == queryCheck)) {
        std::fprintf(stderr, "the two ways read different totals\n");
        return 1;
    }
    return 0;
}
