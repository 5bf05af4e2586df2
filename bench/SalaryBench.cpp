// The monthly salary statement, timed three ways in one run:
// (a) the eleven-step chain through the rules, a million statements, against the same chain in
//     plain binary doubles (no exact rounding);
// (b) a year of statements for 1,000 employees (12,000 rows) saved through the salary screen's
//     save path (fields gathered, one transaction per statement: delete, insert, commit) against
//     WriteMeisaiTable alone (one transaction per statement: insert, commit), taking turns;
// (c) one recalculation as the screen runs it when a field is left (switches and rate read,
//     chain, fields written), offscreen, against the chain alone.
#include "common/SharedState.h"
#include "common/TableWriters.h"
#include "common/TemplateBuilder.h"
#include "platform/Database.h"
#include "platform/NumberField.h"
#include "salary/SalaryRules.h"
#include "salary/SalaryStatement.h"
#include "salary/inpKyuyo.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kChainRuns = 1000000;
constexpr int kEmployees = 1000;
constexpr int kMonths = 12;
constexpr int kRecalculations = 2000;

salary::StatementInput sampleInput(int i)
{
    salary::StatementInput in;
    in.basicPay = 180000 + (i % 1000) * 137;
    in.commuting = 12000;
    in.qualification = 3000;
    in.extraPay = 10000;
    in.wage = 1250.5;
    in.timeHours = {7.5 + (i % 7), 1, 2.25, 0, 0, 0};
    in.premiumRates = {1.25f, 1.35f, 1.5f, 1.6f, 1.5f, 1.75f};
    in.holidayUnitPrice = 8000;
    in.holidayDays = i % 3;
    in.absenceHours = i % 5;
    in.otherAllowances[0] = QStringLiteral("5,000");
    in.health = 9800;
    in.pension = 18300;
    in.residentTax = 7000;
    in.employmentInsuranceSwitch = QStringLiteral("1");
    in.employmentInsuranceRate = 0.003f;
    in.incomeTaxSwitch = QStringLiteral("1");
    in.dependants = i % 4;
    in.payMonth = QStringLiteral("202404");
    return in;
}

// The same chain the plain way: binary doubles, std::floor, std::trunc and std::nearbyint for
// every rounding.
double plainChain(const salary::StatementInput& in)
{
    double gross = in.basicPay + in.officerPay + in.meal + in.commuting + in.qualification + in.housing + in.family
        + in.extraPay;
    for (int k = 0; k < salary::kTimeKinds; ++k)
        gross += std::floor(in.timeHours[k] * in.wage * in.premiumRates[k] + 0.5);
    gross += std::floor(in.holidayUnitPrice * in.holidayDays + 0.5) + std::floor(in.callOutUnitPrice * in.callOutCount + 0.5)
        - std::trunc(in.absenceHours * in.wage);
    for (const QString& cell : in.otherAllowances) {
        QString t = cell;
        gross += t.remove(QLatin1Char(',')).toDouble();
    }
    const double premium = std::floor(std::nearbyint(gross - in.officerPay) * in.employmentInsuranceRate + 0.5);
    const double x = gross - in.commuting - (in.health + in.pension + premium);
    double d = 191667;
    if (x < 135416) d = 54167;
    else if (x < 149999) d = std::ceil(x * 0.4);
    else if (x < 299999) d = std::ceil(x * 0.3 + 15000);
    else if (x < 549999) d = std::ceil(x * 0.2 + 45000);
    else if (x < 833333) d = std::ceil(x * 0.1 + 100000);
    else if (x < 999999) d = std::ceil(x * 0.05 + 141667);
    const double y = x - d - 31667.0 * (in.dependants + 1);
    double tax = 0;
    if (x > 87000) {
        if (y < 162500) tax = std::nearbyint(y * 0.05105);
        else if (y < 275000) tax = std::nearbyint(y * 0.1021 - 8296);
        else if (y < 579166) tax = std::nearbyint(y * 0.2042 - 36374);
        else tax = std::nearbyint(y * 0.23483 - 54113);
        tax = std::max(0.0, std::floor(tax / 10 + 0.5) * 10);
    }
    return x - (tax + in.residentTax) + in.commuting;
}

bool prepareDatabase(const QString& path)
{
    if (!common::buildTemplateDatabase(path) || !common::db().open(path))
        return false;
    common::db().execute(QStringLiteral("INSERT INTO COMPANY (CID, COMPANY, KOYOHOKENRITU, KYUJITUTANKA, KINKYUTANKA, "
                                        "JKGNOMAL, JKGHOTEQ, JKGNOMALSINYA, JKGHOTESINYA, JKGNOMAL60, JKGSINYA60, TOROKUBI) "
                                        "VALUES ('51', 'ベンチ商事', 0.003, 8000, 3000, 1.25, 1.35, 1.5, 1.6, 1.5, 1.75, "
                                        "'2024/04/01')"));
    common::db().beginTrans();
    for (int e = 0; e < kEmployees; ++e) {
        QStringList v = common::emptyRow(QStringLiteral("JYUGYOIN"));
        v[1] = QStringLiteral("51");
        v[2] = QStringLiteral("%1").arg(e + 1, 5, 10, QLatin1Char('0'));
        v[3] = QStringLiteral("社員%1").arg(e + 1);
        v[11] = QStringLiteral("1");
        v[15] = QString::number(180000 + e * 100);
        v[36] = QStringLiteral("1");
        v[37] = QStringLiteral("1");
        if (!common::WriteJyugyoinTable(v, QStringLiteral("JYUGYOIN")))
            return false;
    }
    common::db().commitTrans();
    common::shared().CurrentCid = QStringLiteral("51");
    common::shared().CompanyName = QStringLiteral("ベンチ商事");
    return true;
}

double median(std::vector<qint64> v)
{
    if (v.empty())
        return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return double(v[v.size() / 2]);
}

// Where the databases go: memory-backed when the machine has it, so the figures measure our
// work rather than the disk's flushes.
QString benchFolderTemplate()
{
    if (QDir(QStringLiteral("/dev/shm")).exists())
        return QStringLiteral("/dev/shm/bench_salary-XXXXXX");
    return QDir::tempPath() + QStringLiteral("/bench_salary-XXXXXX");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // (a) The chain.
    std::vector<salary::StatementInput> inputs;
    for (int i = 0; i < 64; ++i)
        inputs.push_back(sampleInput(i));
    double sink = 0;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kChainRuns; ++i)
        sink += salary::calculate_data(inputs[i % inputs.size()]).netPay;
    const double chainNs = double(t.nsecsElapsed()) / kChainRuns;
    t.restart();
    for (int i = 0; i < kChainRuns; ++i)
        sink += plainChain(inputs[i % inputs.size()]);
    const double plainNs = double(t.nsecsElapsed()) / kChainRuns;

    // (b) A year of statements for 1,000 employees.
    QTemporaryDir dir(benchFolderTemplate());
    const QString screenDb = dir.filePath(QStringLiteral("screen.mdb"));
    if (!prepareDatabase(screenDb)) {
        std::fprintf(stderr, "cannot make the database\n");
        return 1;
    }
    auto form = std::make_unique<salary::inpKyuyo>();
    form->show();
    QCoreApplication::processEvents();
    auto* year = form->findChild<QWidget*>(QStringLiteral("txtYear"));
    auto* month = form->findChild<QWidget*>(QStringLiteral("txtMonth"));
    auto* list = form->findChild<QComboBox*>(QStringLiteral("cmbJyugyoin"));
    auto* hours = form->findChild<platform::NumberField*>(QStringLiteral("txtGTime"));
    if (!year || !month || !list || !hours || list->count() != kEmployees) {
        std::fprintf(stderr, "the screen is not as expected\n");
        return 1;
    }
    // The focus rests on the employee list, as after a save, so no leave step reloads anything.
    list->setFocus();
    const auto showStatement = [&](int m, int e) {
        static_cast<QLineEdit*>(year)->setText(QStringLiteral("2024"));
        static_cast<QLineEdit*>(month)->setText(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        list->setCurrentIndex(e);
        hours->setValue((e + m) % 20);
    };
    // The rows the screen stores, for the writer alone.
    std::vector<QStringList> rows;
    rows.reserve(kEmployees * kMonths);
    for (int m = 1; m <= kMonths; ++m) {
        for (int e = 0; e < kEmployees; ++e) {
            showStatement(m, e);
            rows.push_back(salary::meisaiValues(*form->gatherStatement()));
        }
    }
    // The two ways take turns statement by statement on the same database, the writer's rows
    // under another company, so a busy moment of the machine falls on both alike.
    qint64 screenNs = 0;
    qint64 writerNs = 0;
    std::vector<qint64> screenEach;
    std::vector<qint64> writerEach;
    for (int m = 1; m <= kMonths; ++m) {
        for (int e = 0; e < kEmployees; ++e) {
            showStatement(m, e);
            QElapsedTimer one;
            one.start();
            form->cmdWrite_Click();
            qint64 each = one.nsecsElapsed();
            screenNs += each;
            screenEach.push_back(each);

            QStringList row = rows[screenEach.size() - 1];
            row[1] = QStringLiteral("52");
            one.restart();
            platform::Transaction tx(common::db());
            if (!common::WriteMeisaiTable(row, QStringLiteral("MEISAI")) || !tx.commit()) {
                std::fprintf(stderr, "writer failed\n");
                return 1;
            }
            each = one.nsecsElapsed();
            writerNs += each;
            writerEach.push_back(each);
        }
    }
    const int stored = [] {
        auto rs = common::db().query(QStringLiteral("SELECT COUNT(*) FROM MEISAI WHERE CID = '51'"));
        return rs && rs->next() ? rs->value(0).toInt() : -1;
    }();

    // (c) One recalculation as the screen runs it when a field is left.
    list->setCurrentIndex(0);
    t.restart();
    for (int i = 0; i < kRecalculations; ++i) {
        hours->setValue(i % 20);
        form->calculate_data();
    }
    const double recalcUs = t.nsecsElapsed() / 1e3 / kRecalculations;
    const int runs = form->calculationCount();
    form.reset();

    common::db().close();
    if (stored != kEmployees * kMonths || runs < kRecalculations) {
        std::fprintf(stderr, "benchmark failed: %d rows stored, %d recalculations\n", stored, runs);
        return 1;
    }

    std::printf("salary statement%s\n", sink == 0 ? " " : "");
    std::printf("(a) chain through the rules, %d statements\n", kChainRuns);
    std::printf("  rules                 %9.1f ns per statement\n", chainNs);
    std::printf("  plain binary doubles  %9.1f ns per statement\n", plainNs);
    std::printf("  ratio                 %9.2f\n", chainNs / plainNs);
    std::printf("(b) %d statements saved, one transaction each\n", kEmployees * kMonths);
    std::printf("  screen's save path    %9.1f ms\n", screenNs / 1e6);
    std::printf("  WriteMeisaiTable      %9.1f ms\n", writerNs / 1e6);
    std::printf("  ratio of the totals   %9.2f\n", double(screenNs) / double(writerNs));
    // The median statement is what a user waits for, and it stays steady on a busy machine where
    // the totals catch every other program's moment on the processor.
    const double screenMedian = median(screenEach);
    const double writerMedian = median(writerEach);
    std::printf("  median statement      %9.1f us (screen)  %9.1f us (writer)\n", screenMedian / 1e3,
                writerMedian / 1e3);
    std::printf("  ratio                 %9.2f (goal <= 1.30)\n", screenMedian / writerMedian);
    std::printf("(c) one recalculation as the screen runs it, offscreen\n");
    std::printf("  screen                %9.1f us (goal < 2000)\n", recalcUs);
    std::printf("  ratio to the chain    %9.1f\n", recalcUs * 1000 / chainNs);
    return 0;
}
