// (a) The bonus recalculation through the rules, a million times: nanoseconds per statement.
// (b) 1,000 bonus statements saved the way the bonus window saves them (one transaction each:
// the old row deleted, the new one written) against WriteMeisaiTable alone writing the same rows
// with a commit each; prints both and the ratio.
#include "bonus/BonusRepository.h"
#include "bonus/BonusRules.h"
#include "bonus/BonusStatement.h"
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "common/TemplateBuilder.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Times pure calculation first, then storage, and prints both. chainNanoseconds runs the rules in
// memory and touches no database. For storage, main calls once() for the two save paths in turn,
// and each call builds a new database file before handing its path to the timed function. Both
// paths write the rows that statement() makes and share the single connection behind common::db(),
// so a path closes it before the next one opens its own file. A negative time stands for failure
// throughout.
constexpr int kChains = 1000000;
constexpr int kStatements = 1000;

// One input object is reused and four of its fields change per pass, so the average includes those
// assignments: 250,000,000 ns over 1,000,000 passes would give 250 ns.
double chainNanoseconds()
{
    bonus::BonusInput in;
    in.premiumsComputed = true;
    in.rates = {9.98f, 11.58f, 18.3f};
    in.employmentInsuranceSwitch = QStringLiteral("1");
    in.employmentInsuranceRate = 0.006f;
    in.incomeTaxSwitch = QStringLiteral("1");
    in.payMonth = QStringLiteral("202406");
    in.otherDeductions = {10000, 0};
    double checksum = 0;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kChains; ++i) {
        // Totals run from 100,000 to 999,900 in steps of 100 and dependants from 0 to 8, so the
        // passes do not repeat a single case.
        in.total = 100000 + (i % 9000) * 100;
        in.dependants = i % 9;
        in.previousMonthAmount = 200000 + (i % 5000) * 100;
        in.careInsurance = (i & 1) ? QStringLiteral("1") : QStringLiteral("0");
        const bonus::BonusResult r = bonus::calc_syoyo(in);
        // Summing the results and testing the sum afterwards keeps the calls in use, so an
        // optimiser cannot drop the loop.
        checksum += r.netPay;
    }
    const double ns = static_cast<double>(t.nsecsElapsed()) / kChains;
    if (checksum == 0)
        std::printf("(checksum 0)\n");
    return ns;
}

// The code is i padded to five digits, 7 giving "00007", so the statements of a run differ in
// employee code and none replaces another.
bonus::BonusStatement statement(int i)
{
    bonus::BonusStatement s;
    s.cid = QStringLiteral("51");
    s.payMonth = QStringLiteral("202406");
    s.employeeCode = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
    s.employeeKind = QStringLiteral("1");
    s.total = 300000 + i;
    s.health = 14970;
    s.pension = 27450;
    s.employmentInsurance = 1800;
    s.incomeTax = 20000;
    s.deductions = {{{QStringLiteral("財形"), 10000}, {QStringLiteral("その他控除２"), 0}}};
    s.dependants = i % 4;
    return s;
}

double viaScreenPath(const QString& path)
{
    if (!common::db().open(path))
        return -1;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kStatements; ++i) {
        if (!bonus::BonusRepository::save(statement(i), QStringLiteral("InpSyoyo.cmdWrite_Click")))
            return -1;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    common::db().close();
    return ms;
}

// The rows are converted before the clock starts, which leaves begin, write and commit in the
// measured time.
double viaWriterAlone(const QString& path)
{
    if (!common::db().open(path))
        return -1;
    QList<QStringList> rows;
    for (int i = 0; i < kStatements; ++i)
        rows.append(bonus::meisaiValues(statement(i)));
    QElapsedTimer t;
    t.start();
    for (const QStringList& row : rows) {
        // The same commit per statement as the screen path, around the write alone.
        if (!common::db().beginTrans() || !common::WriteMeisaiTable(row, QStringLiteral("MEISAI"))
            || !common::db().commitTrans())
            return -1;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    common::db().close();
    return ms;
}

// One run on a fresh database.
template <typename Run>
double once(QTemporaryDir& dir, const char* name, int round, Run run)
{
    // Name and round make the file name, such as "writer0.mdb", so no run meets rows left by an
    // earlier one. Building the template stays outside the measured time.
    const QString path = dir.filePath(QStringLiteral("%1%2.mdb").arg(QString::fromLatin1(name)).arg(round));
    if (!common::buildTemplateDatabase(path))
        return -1;
    return run(path);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    common::shared().CurrentCid = QStringLiteral("51");

    const double ns = chainNanoseconds();
    std::printf("bonus recalculation: %d statements through the rules\n", kChains);
    std::printf("  per statement        %9.1f ns\n", ns);

    QTemporaryDir dir;
    // Taken in turns, the better of three runs each: the disk's commit time drifts.
    double plain = -1;
    double screen = -1;
    for (int round = 0; round < 3; ++round) {
        const double p = once(dir, "writer", round, viaWriterAlone);
        const double s = once(dir, "screen", round, viaScreenPath);
        // One failed run discards the figures of earlier rounds too, and the check after the loop
        // then ends with code 1.
        if (p < 0 || s < 0) {
            plain = screen = -1;
            break;
        }
        // The negative start value means no figure yet: times of 410, 395 and 402 ms leave 395.
        plain = plain < 0 ? p : std::min(plain, p);
        screen = screen < 0 ? s : std::min(screen, s);
    }
    if (plain < 0 || screen < 0) {
        std::fprintf(stderr, "benchmark failed\n");
        return 1;
    }
    std::printf("bonus save: %d statements, each committed on its own\n", kStatements);
    std::printf("  screen path (delete + write, one transaction each) %9.1f ms\n", screen);
    std::printf("  WriteMeisaiTable alone (one transaction each)     %9.1f ms\n", plain);
    // The goal is just printed: 650 ms against 500 ms shows 1.30, and a higher ratio still returns
    // 0.
    std::printf("  ratio                                              %9.2f (goal <= 1.30)\n", screen / plain);
    return 0;
}
