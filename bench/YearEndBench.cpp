// The year totals and the annual tax of 1,000 employees, each with a year of statements (twelve
// salaries and two bonuses, beside a year before), read employee by employee the way the year-end
// screen reads them and calculated; against one SQL query that sums the same columns per
// employee and kind. The employees are taken in blocks, each block both ways one right after the
// other (paired rounds), so that a busy machine moves both alike; the figure is the median of the
// blocks' ratios. Fails when the two ways' sums of pay, social insurance and tax over every
// employee differ.
#include "common/Schema.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "common/TemplateBuilder.h"
#include "platform/Database.h"
#include "year_end/YearEndRepository.h"

#include "PairedRounds.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kEmployees = 1000;
constexpr int kBlockEmployees = 50;
constexpr int kBlocks = kEmployees / kBlockEmployees;
constexpr int kRounds = 5;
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
    Check& operator+=(const Check& o)
    {
        pay += o.pay;
        social += o.social;
        tax += o.tax;
        return *this;
    }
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

// The screen's way: the statements of each employee of the block, summed exactly, then the whole
// calculation.
bench_support::Times viaScreenWay(int block, Check* check)
{
    const bench_support::Stopwatch t;
    Check sum;
    for (int e = block * kBlockEmployees; e < (block + 1) * kBlockEmployees; ++e) {
        year_end::StatementTotals totals;
        if (!year_end::YearEndRepository::statementTotals({kCid, kYear, code(e)}, totals))
            return {-1, -1};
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
    *check += sum;
    return t.elapsed();
}

// One query summing the same columns per employee and kind over the block's employees, every row
// read.
bench_support::Times viaOneQuery(int block, Check* check)
{
    QString pay = QStringLiteral("KIHONKYU + YHOSYU + FOODTEATE + SIKAKUTEATE + HOMETEATE + FAMITEATE + FUKAKYU"
                                 " + KINKYUTEATE + KYUJITUTEATE + TIMETEATE1 + TIMETEATE2 + SINYATEATE + SINYATEATE2"
                                 " + TIMETEATE60 + SINYATEATE60");
    for (int i = 1; i <= 9; ++i)
        pay += QStringLiteral(" + STEATE%1").arg(i);
    pay += QStringLiteral(" - KEKINMONEY");
    const bench_support::Stopwatch t;
    auto rs = common::db().query(QStringLiteral("SELECT JGICODE, SIKYUKBN, SUM(") + pay
                                     + QStringLiteral("), SUM(HEALTH + NENKIN + KOYOHOKEN), SUM(TAX) FROM MEISAI"
                                                      " WHERE CID = ? AND SIKYUBI >= ? AND SIKYUBI <= ?"
                                                      " AND JGICODE >= ? AND JGICODE <= ?"
                                                      " GROUP BY JGICODE, SIKYUKBN"),
                                 {kCid, kYear + QStringLiteral("01"), kYear + QStringLiteral("12"),
                                  code(block * kBlockEmployees), code((block + 1) * kBlockEmployees - 1)});
    if (!rs)
        return {-1, -1};
    Check sum;
    while (rs->next()) {
        sum.pay += rs->value(2).toLongLong();
        sum.social += rs->value(3).toLongLong();
        sum.tax += rs->value(4).toLongLong();
    }
    *check += sum;
    return t.elapsed();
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
    // Both ways once untimed, so that neither pays alone for the first reading of the file.
    Check screenCheck;
    Check queryCheck;
    viaScreenWay(0, &screenCheck);
    viaOneQuery(0, &queryCheck);
    // Each round sums every employee both ways; every round's sums must agree.
    bool failed = false;
    bool agree = true;
    const auto take = [&](bench_support::Times t) {
        failed = failed || t.cpu < 0;
        return t;
    };
    const bench_support::PairedRounds paired = bench_support::runPairedRounds(
        kRounds, kBlocks,
        [&](int block) {
            if (block == 0) {
                screenCheck = {};
                queryCheck = {};
            }
            return !failed;
        },
        [&](int block) { return take(viaScreenWay(block, &screenCheck)); },
        [&](int block) { return take(viaOneQuery(block, &queryCheck)); },
        [&](int, int block) {
            if (block == kBlocks - 1)
                agree = agree && screenCheck == queryCheck;
        });
    if (failed || paired.ratios.isEmpty()) {
        std::fprintf(stderr, "benchmark failed\n");
        return 1;
    }
    std::printf("year-end totals and tax: %d employees, 14 statements each in the year (28 stored); %d rounds of %d "
                "blocks of %d employees, processor time\n",
                kEmployees, kRounds, kBlocks, kBlockEmployees);
    const auto show = [](const char* way, const Check& c) {
        std::printf("  %-36s pay %lld, social insurance %lld, tax %lld\n", way, static_cast<long long>(c.pay),
                    static_cast<long long>(c.social), static_cast<long long>(c.tax));
    };
    show("per employee, summed and calculated:", screenCheck);
    show("one grouped SQL sum:", queryCheck);
    bench_support::printPairedRounds(paired, "per employee, calculated", "one grouped SQL sum", "ratio screen/SQL", 2);
    common::db().close();
    if (!agree) {
        std::fprintf(stderr, "the two ways read different totals\n");
        return 1;
    }
    return 0;
}
