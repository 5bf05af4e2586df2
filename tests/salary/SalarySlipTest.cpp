#include "../masters/MastersScene.h"
#include "../masters/WindowTestHelpers.h"
#include "support/PdfTextChecks.h"
#include "support/QTestMain.h"
#include "support/TestDatabase.h"
#include "SlipTestHelpers.h"

#include "common/Conversions.h"
#include "common/Log.h"
#include "common/SharedState.h"
#include "platform/Database.h"
#include "platform/ListGrid.h"
#include "platform/Printers.h"
#include "platform/RecordingPrinter.h"
#include "salary/PaySlip.h"
#include "salary/inpKyuyo.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>

using namespace masters_test;
using platform::RecordingPrinter;
using namespace slip_test;
using testing_support::ScriptedMessages;
using testing_support::TestDatabase;

namespace {

const QString kCid = QStringLiteral("51");
} // namespace

class SalarySlipTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> m_scene;
    QPointer<salary::inpKyuyo> m_form;

    salary::inpKyuyo* open()
    {
        m_form = new salary::inpKyuyo;
        m_form->show();
        m_form->activateWindow();
        QCoreApplication::processEvents();
        // The print key runs the leave step of the field it finds the focus in; these tests fill
        // the fields directly, so the focus rests on the employee list.
        control<QComboBox>(m_form, "cmbJyugyoin")->setFocus();
        QCoreApplication::processEvents();
        return m_form;
    }
    platform::NumberField* num(const char* name) { return numberField(m_form, name); }
    void set(const char* name, double v) { num(name)->setValue(v); }
    void choose(int index)
    {
        auto* list = control<QComboBox>(m_form, "cmbJyugyoin");
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
        QCoreApplication::processEvents();
    }
    void print()
    {
        control<QPushButton>(m_form, "cmdPrint")->click();
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void init()
    {
        m_scene = std::make_unique<TestDatabase>();
        m_scene->addCurrentCompany(kCid, QStringLiteral("テスト商事"));
        common::shared().CallerForm = QStringLiteral("InOutMenu");
        // Premium and tax typed, so the slip shows exactly the figures entered.
        QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("JGINAME"), QStringLiteral("山田 太郎")}, {QStringLiteral("JGIKBN"), QStringLiteral("1")},
                        {QStringLiteral("KOYOKBN"), QStringLiteral("0")}, {QStringLiteral("CALCUTAX"), QStringLiteral("0")}}));
        QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("00003"),
                       {{QStringLiteral("JGINAME"), QStringLiteral("パート 次郎")}, {QStringLiteral("JGIKBN"), QStringLiteral("3")},
                        {QStringLiteral("TIMEMONEY"), QStringLiteral("1000")}, {QStringLiteral("KOYOKBN"), QStringLiteral("0")},
                        {QStringLiteral("CALCUTAX"), QStringLiteral("0")}}));
        QVERIFY(addRow(QStringLiteral("SONOTAKOJYO"), kCid, QStringLiteral("00001"),
                       {{QStringLiteral("SNTCODE"), QStringLiteral("1")}, {QStringLiteral("SNTNAME"), QStringLiteral("社宅")},
                        {QStringLiteral("SNTMONEY"), QStringLiteral("0")}}));
    }

    void cleanup()
    {
        delete m_form;
        m_scene.reset();
    }

    // The frame is the same on every slip: 42 lines and boxes at the origin, thick outer boxes,
    // the dotted rules of the hours cells, and the pen left thin and solid.
    void frameHasItsFortyTwoLinesAndBoxesAtTheOrigin()
    {
        platform::RecordingPrinterScope scope;
        salary::print_frame(kX, kY);
        const QList<RecordingPrinter::Op>& ops = scope->ops();
        QCOMPARE(ops.size(), 42);
        QCOMPARE(scope->ops(RecordingPrinter::Kind::Box).size(), 4);
        const auto first = ops.first();
        QCOMPARE(first.kind, RecordingPrinter::Kind::Box);
        QCOMPARE(QList<double>({first.x1, first.y1, first.x2, first.y2}), QList<double>({3670, 2500, 13600, 3070}));
        QCOMPARE(first.drawWidth, 3);
        // The fourth row rule crosses the label column; the tenth column rule stops above the net pay.
        const auto rowRule = ops[9 + 3];
        QCOMPARE(QList<double>({rowRule.x1, rowRule.y1, rowRule.x2}), QList<double>({370, 2000 + 2632, 13600}));
        QCOMPARE(rowRule.drawWidth, 1);
        const auto tenth = ops[16 + 9];
        QCOMPARE(QList<double>({tenth.x1, tenth.y1, tenth.y2}), QList<double>({100 + 12330, 3180, 2000 + 3364}));
        int dotted = 0;
        double minX = 1e9, maxX = 0, minY = 1e9, maxY = 0;
        for (const auto& op : ops) {
            if (op.drawStyle == platform::DrawStyle::Dot) {
                ++dotted;
                QCOMPARE(op.y1, 2000.0 + 4590);
                QCOMPARE(op.y2, 2000.0 + 5100);
            }
            QCOMPARE(op.colour, QColor(Qt::black));
            minX = std::min({minX, op.x1, op.x2});
            maxX = std::max({maxX, op.x1, op.x2});
            minY = std::min({minY, op.y1, op.y2});
            maxY = std::max({maxY, op.y1, op.y2});
        }
        QCOMPARE(dotted, 4);
        QCOMPARE(QList<double>({minX, maxX, minY, maxY}), QList<double>({370, 13600, 2500, 7100}));
        QCOMPARE(platform::currentPrinter().drawWidth(), 1);
        QCOMPARE(platform::currentPrinter().drawStyle(), platform::DrawStyle::Solid);
    }

    // One slip fully filled: every caption and figure at its place in its size; the deduction
    // total holds social insurance; the year-end collection keeps its minus; an amount wider than
    // its nine characters prints whole in a smaller size, its right edge on the field's.
    void salarySlipPrintsEveryItemInItsPlace()
    {
        ScriptedMessages none;
        auto* form = open();
        platform::RecordingPrinterScope scope;
        textField(form, "txtYear")->setText(QStringLiteral("2020"));
        textField(form, "txtMonth")->setText(QStringLiteral("11"));
        set("txtKihonQ", 12345678);
        set("txtTukin", 10000);
        set("txtFood", 4000);
        set("txtHome", 5000);
        set("txtFamily", 6000);
        set("txtSikaku", 7000);
        set("txtFukaQ", 8000);
        set("txtGTime", 10);
        set("txtJTime", 2.5);
        set("txtKTSTime", 3);
        set("txtKinmuDay", 21);
        set("txtYuQDay", 1);
        set("txtFusyunum", 2);
        set("txtFusyutime", 1.5);
        set("txtQjituDay", 1);
        set("txtYobidasiKai", 3);
        set("txtHealth", 10000);
        set("txtNenkin", 18300);
        set("txtKoyoHoken", 600);
        set("txtSyotoku", 3000);
        set("txtSiminTax", 5000);
        set("txtNentyo", -3000);
        form->calculate_data();
        auto* grid = control<platform::ListGrid>(form, "flxTeate");
        grid->setText(1, 0, QStringLiteral("役職手当"));
        grid->setText(1, 1, QStringLiteral("5,000"));
        grid->setText(8, 0, QStringLiteral("手当八"));
        grid->setText(9, 1, QStringLiteral("900"));
        QCOMPARE(num("txtSyakaiKei")->value() + num("txtKojoKei")->value(), 36900.0);
        print();

        QCOMPARE(scope->finishedDocuments(), 1);
        QCOMPARE(scope->pages().size(), 1);
        QCOMPARE(scope->pages()[0].paperCode, 13);
        QCOMPARE(scope->pages()[0].orientation, 2);
        QCOMPARE(scope->ops(RecordingPrinter::Kind::Line).size() + scope->ops(RecordingPrinter::Kind::Box).size(), 42);
        verifyPlaced(scope.printer(),
                     {{"給 与 明 細 書", 6000, 0, 18},
                      {"2020年11月", 1200, 600, 14},
                      {"00001", 7810, 670, 12},
                      {"山田 太郎", 11000, 670, 12},
                      {"所 属", 3830, 700, 10},
                      {"支", 366, 1286, 10},
                      {"役員報酬", 2045, 1286, 10},
                      {"時間外手当", 10070, 1286, 10},
                      {"緊急呼出手当", 12370, 1286, 9},
                      {"役職手当", 680, 1996, 10},
                      // names in the grid stand 10 twips inside their cell's rule, as the first does
                      {"手当八", 8842, 1916, 10},
                      {"差額支給", 11370, 1996, 10},
                      {"厚生年金保険料", 1865, 2748, 8},
                      {"社宅", 6510, 2728, 10},
                      {"差 引 支 給 額", 11600, 3450, 10},
                      {"怠", 369, 4793, 10},
                      {"有給休暇", 1114, 4283, 5},
                      {"欠勤", 1660, 4230, 8},
                      {"時　　　間", 2660, 4493, 5},
                      {"日    数", 4675, 4400, 8},
                      {"テスト商事", 6500, 4793, 14},
                      // amounts, nine characters
                      {"   10,000", 3153, 1620, 11},
                      {"    4,000", 4315, 1620, 11},
                      {"    8,000", 8980, 1620, 11},
                      {"    5,000", 811, 2376, 11},
                      // allowances 8 and 9 share a cell: smaller, ending where the column's amounts end
                      {"      900", 8980 + 9 * 10 * (11 - salary::kStackedAmountPoints), 2426, salary::kStackedAmountPoints},
                      {"   18,300", 1983, 3090, 11},
                      {"      600", 3153, 3090, 11},
                      {"   36,900", 8980, 3780, 11},
                      {"   -3,000", 10140, 3780, 11},
                      // attendance: counts of two
                      {"21", 790, 4730, 11},
                      {" 1", 1230, 4730, 11},
                      {" 3", 5875, 4730, 11}});
        // Hours as hundredths, the whole hours and the decimals either side of the dotted rule.
        QCOMPARE(hoursShown(scope.printer(), 1, salary::kHoursCells[0]), (HoursShown{"3", "00"}));
        QCOMPARE(hoursShown(scope.printer(), 1, salary::kHoursCells[1]), (HoursShown{"1", "50"}));
        QCOMPARE(hoursShown(scope.printer(), 1, salary::kHoursCells[2]), (HoursShown{"12", "50"}));
        QCOMPARE(hoursShown(scope.printer(), 1, salary::kHoursCells[3]), (HoursShown{"2", "50"}));
        // Nothing printed under 差額支給, その他控除 or beside 所 属, and no zero ever shows.
        for (const auto& op : scope->texts())
            QVERIFY2(op.text.trimmed() != QStringLiteral("0"), qPrintable(op.text));

        // A default deduction caption is wider than its cell: whole, smaller, inside the cell.
        const QList<RecordingPrinter::Op> caption = scope->textsEqual(QStringLiteral("その他控除２"));
        QCOMPARE(caption.size(), 1);
        QCOMPARE(caption[0].x1, kX + 7666.0 + salary::kNameInset);
        QVERIFY(caption[0].fontSize < 10);
        platform::currentPrinter().setFont(QStringLiteral("ＭＳ 明朝"), caption[0].fontSize);
        QVERIFY(caption[0].x1 + platform::currentPrinter().textWidth(caption[0].text) <= kX + 8832 - salary::kNameInset);

        // 12,345,678 does not fit nine characters: whole, smaller, ending where the field ends.
        const QList<RecordingPrinter::Op> big = scope->textsEqual(QStringLiteral("12,345,678"));
        QCOMPARE(big.size(), 1);
        QVERIFY(big[0].fontSize < 11);
        platform::currentPrinter().setFont(QStringLiteral("ＭＳ 明朝"), 11);
        const double fieldRight = kX + 811 + platform::currentPrinter().textWidth(QStringLiteral("000000000"));
        platform::currentPrinter().setFont(QStringLiteral("ＭＳ 明朝"), big[0].fontSize);
        const double right = big[0].x1 + platform::currentPrinter().textWidth(big[0].text);
        QVERIFY2(right <= fieldRight + 1 && right >= fieldRight - 30, qPrintable(QString::number(right - fieldRight)));
        QCOMPARE(QApplication::focusWidget(), control<QComboBox>(form, "cmbJyugyoin"));
    }

    // Allowances 8 and 9 stand one above the other in one cell: at the widest figure and at an
    // ordinary one (whose comma reaches as low) neither touches the other nor the cell's rules,
    // and both end where the column's eleven-point amounts end.
    void stackedAllowancesKeepClearOfEachOtherAndTheRules_data()
    {
        QTest::addColumn<double>("amount");
        QTest::newRow("widest") << kAmount6;
        QTest::newRow("ordinary") << 123456.0;
        QTest::newRow("wider than stored on screen") << -99999999.0;
    }
    void stackedAllowancesKeepClearOfEachOtherAndTheRules()
    {
        QFETCH(double, amount);
        platform::RecordingPrinterScope scope;
        salary::print_frame(kX, kY);
        salary::SlipWriter w(kX, kY);
        salary::SalarySlipFigures f;
        f.allowances[7] = amount;
        f.allowances[8] = amount;
        f.printedDeductions = amount;
        salary::printSalaryFigures(w, f, QString());
        // The font the figures after them print in is the amounts' own.
        QCOMPARE(platform::currentPrinter().fontSize(), 11);
        verifyNoOverprints(scope.printer());
        const QString figure = common::FormatFixed(amount, QStringLiteral("#,###"), 9, QStringLiteral(" "));
        const QList<RecordingPrinter::Op> stacked = scope->textsEqual(figure);
        QCOMPARE(stacked.size(), 3);
        platform::PrintSurface& printer = platform::currentPrinter();
        printer.setFont(QStringLiteral("ＭＳ 明朝"), 11);
        const double columnRight = kX + salary::kAmountX[7] + printer.textWidth(QStringLiteral("000000000"));
        for (const auto& op : stacked) {
            printer.setFont(op.fontName, op.fontSize);
            const double right = op.x1 + printer.textWidth(op.text);
            QVERIFY2(qAbs(right - columnRight) <= 1, qPrintable(QString::number(right - columnRight)));
        }
    }

    // Every hours cell at the widest figure its field takes (999.99 hours; the six overtime fields
    // summed, as the overtime and late-night cells show them, and those negative), at quarter hours
    // and at hundredths alone: the whole hours left of the dotted rule, the decimals right of it
    // with a blank kept in its place, no character's box meeting the rule and both inside the
    // cell, on one baseline. A part too wide for its side prints whole in a smaller size; three
    // whole hours keep the figures' 11 pt. Zero prints nothing.
    void hoursFiguresLeaveTheDottedRulesClear_data()
    {
        QTest::addColumn<double>("hours");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("decimals");
        const double widest = 999.99;
        QTest::newRow("widest field") << widest << "999" << "99";
        QTest::newRow("six overtime fields") << salary::slipSum({widest, widest, widest, widest, widest, widest})
                                             << "5999" << "94";
        QTest::newRow("six negative fields") << salary::slipSum({-widest, -widest, -widest, -widest, -widest, -widest})
                                             << "-5999" << "94";
        QTest::newRow("quarter hours") << 7.25 << "7" << "25";
        QTest::newRow("hundredths alone") << 0.05 << "" << " 5";
        QTest::newRow("zero") << 0.0 << "" << "";
    }
    void hoursFiguresLeaveTheDottedRulesClear()
    {
        QFETCH(double, hours);
        QFETCH(QString, whole);
        QFETCH(QString, decimals);
        platform::RecordingPrinterScope scope;
        salary::print_frame(kX, kY);
        salary::SlipWriter w(kX, kY);
        salary::SalarySlipFigures f;
        f.hours = f.nonWorkHours = f.overtimeHours = f.lateNightHours = hours;
        salary::printSalaryFigures(w, f, salary::hoursCaption(false));
        verifyNoOverprints(scope.printer());
        verifyHoursClearOfRules(scope.printer(), 1);
        platform::PrintSurface& ruler = platform::currentPrinter();
        for (const salary::HoursCell& cell : salary::kHoursCells) {
            QCOMPARE(hoursShown(scope.printer(), 1, cell), (HoursShown{whole, decimals}));
            QList<double> baselines;
            for (const RecordingPrinter::Op& op : hoursTexts(scope.printer(), 1, cell)) {
                QVERIFY2(op.text.size() > 3 || op.fontSize >= 10, qPrintable(op.text));
                if (op.text == whole && whole.size() <= 3)
                    QCOMPARE(op.fontSize, 11);
                ruler.setFont(op.fontName, op.fontSize);
                baselines.append(op.y1 + ruler.textAscent());
            }
            if (baselines.size() == 2)
                QVERIFY2(qAbs(baselines[0] - baselines[1]) <= 1, qPrintable(QString::number(baselines[0] - baselines[1])));
        }
    }

    // Every printed text at the longest value its field takes: the 20-character name, the twelve
    // characters of each allowance and deduction name, the company name of 60, each amount at its
    // field's widest (negative) figure. Nothing runs over a rule, another text or the page, the
    // hours figures leave their cells' dotted rules clear, for monthly and hourly staff alike;
    // names that fit stay where they stand.
    void longestValuesOverprintNothing()
    {
        common::shared().CompanyName = wideText(60);
        QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("ZZZZZ"),
                       {{QStringLiteral("JGINAME"), wideText(20)}, {QStringLiteral("JGIKBN"), QStringLiteral("1")},
                        {QStringLiteral("KOYOKBN"), QStringLiteral("0")}, {QStringLiteral("CALCUTAX"), QStringLiteral("0")}}));
        for (int n = 1; n <= 9; ++n)
            QVERIFY(addRow(QStringLiteral("SONOTA"), kCid, QStringLiteral("ZZZZZ"),
                           {{QStringLiteral("SNTCODE"), QString::number(n)}, {QStringLiteral("SNTNAME"), wideText(12)},
                            {QStringLiteral("SNTMONEY"), QStringLiteral("-999999")}, {QStringLiteral("KEISANKBN"), QStringLiteral("0")}}));
        for (int n = 1; n <= 5; ++n)
            QVERIFY(addRow(QStringLiteral("SONOTAKOJYO"), kCid, QStringLiteral("ZZZZZ"),
                           {{QStringLiteral("SNTCODE"), QString::number(n)}, {QStringLiteral("SNTNAME"), wideText(12)},
                            {QStringLiteral("SNTMONEY"), QStringLiteral("-999999")}}));
        for (const char* kind : {"1", "3"}) {
            ScriptedMessages none;
            auto* form = open();
            common::db().execute(QStringLiteral("UPDATE JYUGYOIN SET JGIKBN = ? WHERE JGICODE = 'ZZZZZ'"),
                                 {QString::fromLatin1(kind)});
            choose(control<QComboBox>(form, "cmbJyugyoin")->count() - 1);
            QCOMPARE(control<QComboBox>(form, "cmbJyugyoin")->currentText().left(5), QStringLiteral("ZZZZZ"));
            textField(form, "txtYear")->setText(QStringLiteral("9999"));
            textField(form, "txtMonth")->setText(QStringLiteral("12"));
            // The hours recalculate the statement as they change: they go first, so that every
            // figure set after them is the one printed.
            for (const char* f : {"txtBTime", "txtKTSTime", "txtFusyutime", "txtGTime", "txtHTime", "txtJTime",
                                  "txtSHTime", "txtGTime60", "txtSYTime60"})
                set(f, kHours);
            for (const char* f : {"txtKinmuDay", "txtYuQDay", "txtFusyunum", "txtQjituDay", "txtYobidasiKai"})
                set(f, kDays);
            {
                // The absence deduction recalculates itself as it changes: held as set.
                const QSignalBlocker hold(num("txtKTSTMoney"));
                set("txtKTSTMoney", kAmount6);
            }
            for (const char* f : {"txtKihonQ", "txtYHosyu"})
                set(f, kAmount8);
            for (const char* f : {"txtTukin", "txtFood", "txtHome", "txtFamily", "txtSikaku", "txtFukaQ", "txtGTMoney",
                                  "txtHTMoney", "txtJTMoney", "txtSHMoney", "txtGTMoney60", "txtSYMoney60", "txtQjitu",
                                  "txtYobidasi"})
                set(f, kAmount6);
            for (const char* f : {"txtKoyoHoken", "txtSyotoku"})
                set(f, kAmount7);
            for (const char* f : {"txtQyoSogaku", "txtHealth", "txtNenkin", "txtSyakaiKei", "txtSiminTax", "txtKojyo1",
                                  "txtKojyo2", "txtKojyo3", "txtKojyo4", "txtKojyo5", "txtKojoKei", "txtNentyo",
                                  "txtSasiSiq"})
                set(f, kAmount11);
            auto* grid = control<platform::ListGrid>(form, "flxTeate");
            for (int row = 1; row <= 9; ++row)
                QCOMPARE(grid->text(row, 0), wideText(12));
            platform::RecordingPrinterScope scope;
            print();
            QCOMPARE(scope->finishedDocuments(), 1);
            verifyNoOverprints(scope.printer());
            verifyHoursClearOfRules(scope.printer(), 1);
            // Printed whole, never cut.
            QCOMPARE(scope->textsEqual(wideText(60)).size(), 1);
            QCOMPARE(scope->textsEqual(wideText(20)).size(), 1);
            QCOMPARE(scope->textsEqual(wideText(12)).size(), 14);
            QCOMPARE(scope->textsEqual(QStringLiteral("-99,999,999")).size(), 2);
            QCOMPARE(scope->textsEqual(QStringLiteral(" -999,999")).size(), 8 + 9 + 1);
            QCOMPARE(scope->textsEqual(QStringLiteral("-99,999,999,999")).size(), 11);
            QCOMPARE(scope->textsEqual(QStringLiteral("-199,999,999,998")).size(), 1);
            QCOMPARE(scope->textsEqual(QStringLiteral("-5,999,994")).size(), 1);
            // Texts that fit keep their place and size.
            verifyPlaced(scope.printer(), {{"給 与 明 細 書", 6000, 0, 18}, {"9999年12月", 1200, 600, 14},
                                           {"ZZZZZ", 7810, 670, 12}, {"基 本 給", 880, 1286, 10},
                                           {"緊急呼出手当", 12370, 1286, 9}, {"厚生年金保険料", 1865, 2748, 8}});
            // The same slip as a real PDF carries the long names whole.
            if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
                common::shared().DataFolder.clear();
                PdfPrinterScope pdf;
                print();
                QCOMPARE(pdf.files.size(), 1);
                const QString text = popplerOutput(QStringLiteral("pdftotext"), {pdf.files[0], QStringLiteral("-")});
                QVERIFY2(text.contains(wideText(20)) && text.contains(wideText(12)), qPrintable(text));
                if (!qEnvironmentVariableIsEmpty("ARDO_KEEP_SLIP_PDFS"))
                    qInfo() << "slip PDF:" << pdf.files;
            }
            delete m_form;
        }
    }

    // Stored texts far longer than any the masters take (written outside the program, 100,000
    // full-width characters): the company name, the employee's name and the names of the nine other
    // allowances and five other deductions. The slip prints, measuring in proportion to its cells
    // (fewer characters than one such text holds); each of those texts prints once, cut to its cell
    // at size 1 with "…", and nothing runs over a rule, another text or the page.
    void hugeStoredTextsAreCutInsideTheirCells()
    {
        QString huge;
        while (huge.size() < 100000)
            huge += QStringLiteral("長谷川左衛門次郎兵衛");
        common::shared().CompanyName = huge;
        QVERIFY(addRow(QStringLiteral("JYUGYOIN"), kCid, QStringLiteral("ZZZZZ"),
                       {{QStringLiteral("JGINAME"), huge}, {QStringLiteral("JGIKBN"), QStringLiteral("1")},
                        {QStringLiteral("KOYOKBN"), QStringLiteral("0")}, {QStringLiteral("CALCUTAX"), QStringLiteral("0")}}));
        for (int n = 1; n <= 9; ++n)
            QVERIFY(addRow(QStringLiteral("SONOTA"), kCid, QStringLiteral("ZZZZZ"),
                           {{QStringLiteral("SNTCODE"), QString::number(n)}, {QStringLiteral("SNTNAME"), huge},
                            {QStringLiteral("SNTMONEY"), QStringLiteral("1000")}, {QStringLiteral("KEISANKBN"), QStringLiteral("0")}}));
        for (int n = 1; n <= 5; ++n)
            QVERIFY(addRow(QStringLiteral("SONOTAKOJYO"), kCid, QStringLiteral("ZZZZZ"),
                           {{QStringLiteral("SNTCODE"), QString::number(n)}, {QStringLiteral("SNTNAME"), huge},
                            {QStringLiteral("SNTMONEY"), QStringLiteral("1000")}}));
        ScriptedMessages none;
        auto* form = open();
        choose(control<QComboBox>(form, "cmbJyugyoin")->count() - 1);
        QCOMPARE(control<QComboBox>(form, "cmbJyugyoin")->currentText().left(5), QStringLiteral("ZZZZZ"));
        textField(form, "txtYear")->setText(QStringLiteral("2020"));
        textField(form, "txtMonth")->setText(QStringLiteral("11"));
        platform::RecordingPrinterScope scope;
        print();
        QCOMPARE(scope->finishedDocuments(), 1);
        QVERIFY2(scope->measuredCharacters() < huge.size(), qPrintable(QString::number(scope->measuredCharacters())));
        verifyNoOverprints(scope.printer());
        int cut = 0;
        for (const RecordingPrinter::Op& op : scope->texts()) {
            QVERIFY2(op.text.size() < 1000, qPrintable(op.text.left(10)));
            if (op.text.endsWith(QStringLiteral("…")) && huge.startsWith(op.text.chopped(1))) {
                ++cut;
                QCOMPARE(op.fontSize, 1);
            }
        }
        QCOMPARE(cut, 1 + 1 + 9 + 5);
        verifyPlaced(scope.printer(), {{"ZZZZZ", 7810, 670, 12}, {"2020年11月", 1200, 600, 14}});
        // The same slip as a real PDF: each cut text, its "…" included, ends before the next rule
        // to its right, as its measured width promises. (A font sized to whole device pixels
        // printed the cut name 2% wider than measured, 1.6 pt past its rule.)
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            const QList<testing_support::VerticalRule> rules = testing_support::verticalRules(
                scope.printer(), [](const RecordingPrinter::Op& op) { return op.drawStyle == platform::DrawStyle::Dot; });
            common::shared().DataFolder.clear();
            PdfPrinterScope pdf;
            print();
            QCOMPARE(pdf.files.size(), 1);
            const QList<testing_support::PdfWord> words = testing_support::pdfWords(pdf.files[0]);
            int cutInPdf = 0;
            for (const testing_support::PdfWord& w : words) {
                if (!w.text.endsWith(QStringLiteral("…")))
                    continue;
                ++cutInPdf;
                // The company's name has no rule to its right: the page's edge is its limit.
                const std::optional<double> past = testing_support::pastNextRule(w, rules, 10);
                QVERIFY2(!past || *past <= 0,
                         qPrintable(QStringLiteral("「%1」 ends %2 pt past its rule").arg(w.text.left(10)).arg(*past / 20)));
            }
            QCOMPARE(cutInPdf, 1 + 1 + 9 + 5);
            const QStringList found = testing_support::pdfWordsOverRules(words, rules);
            QVERIFY2(found.isEmpty(), qPrintable(found.join(u'\n')));
        }
    }

    // Hourly staff show their worked hours under 出勤; 120.5 hours print as 120 and 50.
    void hourlyStaffShowWorkedHours()
    {
        ScriptedMessages none;
        open();
        choose(1);
        set("txtBTime", 120.5);
        platform::RecordingPrinterScope scope;
        print();
        verifyPlaced(scope.printer(), {{"出勤", 1660, 4230, 8}, {"  120,500", 811, 1620, 11}});
        QCOMPARE(hoursShown(scope.printer(), 1, salary::kHoursCells[0]), (HoursShown{"120", "50"}));
        QVERIFY(scope->textsEqual(QStringLiteral("欠勤")).isEmpty());
    }

    // A figure that cannot be read ends the slip: the document is dropped (nothing half-printed
    // reaches the printer), the printer message and the error report follow, the cursor is back.
    void failurePartWayDropsTheDocumentAndReports()
    {
        ScriptedMessages m;
        auto* form = open();
        control<platform::ListGrid>(form, "flxTeate")->setText(3, 1, QStringLiteral("abc"));
        platform::RecordingPrinterScope scope;
        m.expect(QStringLiteral("プリンターを正しく設定した後、印刷ボタンを押して下さい。")).expect(kErrorReport);
        print();
        QVERIFY(m.allShown());
        QCOMPARE(scope->finishedDocuments(), 0);
        QCOMPARE(scope->abortedDocuments(), 1);
        QVERIFY(!scope.printer().documentOpen());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(common::logState().LogLines.join(u'\n').contains(QStringLiteral("InpKyuyo.cmdPrint_Click")));
    }

    // The salary slip through the PDF printer: one JIS B5 landscape page with its figures. In
    // each hours cell the whole hours and the decimals come out as two words, their boxes (as
    // wide as the font drew them) clear of the dotted rule between them and inside the cell.
    void salarySlipAsRealPdf()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("pdfinfo (poppler-utils) is not installed");
        ScriptedMessages none;
        auto* form = open();
        common::shared().DataFolder.clear(); // the scope's folder receives the file
        PdfPrinterScope pdf;
        choose(1);
        set("txtBTime", 120.5);
        set("txtFusyutime", 999.99);
        set("txtGTime", 10);
        set("txtJTime", 2.5);
        set("txtHealth", 10000);
        set("txtNentyo", -3000);
        form->calculate_data();
        print();
        QCOMPARE(pdf.files.size(), 1);
        const QString info = popplerOutput(QStringLiteral("pdfinfo"), {pdf.files[0]});
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+72[89](\\.\\d+)? x 51[56](\\.\\d+)? pts"))),
                 qPrintable(info));
        const QString text = popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf.files[0], QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("120,500")), qPrintable(text));
        const QList<testing_support::PdfWord> words = testing_support::pdfWords(pdf.files[0]);
        const double half = platform::PrintSurface::kTwipsPerInch / 600.0 / 2;
        const QList<QStringList> expected{{"120", "50"}, {"999", "99"}, {"12", "50"}, {"2", "50"}};
        for (std::size_t i = 0; i < salary::kHoursCells.size(); ++i) {
            const salary::HoursCell& cell = salary::kHoursCells[i];
            QStringList shown;
            for (const testing_support::PdfWord& w : words) {
                const QPointF centre = w.box.center();
                if (centre.y() < kY + 4590 || centre.y() > kY + 5100 || centre.x() < kX + cell.left
                    || centre.x() > kX + cell.right)
                    continue;
                shown << w.text;
                const QString where = QStringLiteral("「%1」 from x %2 to %3 (cell %4 | %5 | %6)")
                                          .arg(w.text)
                                          .arg(w.box.left() - kX)
                                          .arg(w.box.right() - kX)
                                          .arg(cell.left)
                                          .arg(cell.dotted)
                                          .arg(cell.right);
                QVERIFY2(w.box.right() < kX + cell.dotted - half || w.box.left() > kX + cell.dotted + half,
                         qPrintable(where + QStringLiteral(" meets the dotted rule")));
                QVERIFY2(w.box.left() > kX + cell.left + half && w.box.right() < kX + cell.right - half,
                         qPrintable(where + QStringLiteral(" leaves its cell")));
            }
            QCOMPARE(shown, expected[qsizetype(i)]);
        }
        if (!qEnvironmentVariableIsEmpty("ARDO_KEEP_SLIP_PDFS"))
            qInfo() << "slip PDF:" << pdf.files;
    }

    // Without a pay month nothing is printed and the printer is not touched.
    void missingMonthPrintsNothing()
    {
        ScriptedMessages m;
        auto* form = open();
        textField(form, "txtMonth")->setText(QString());
        platform::RecordingPrinterScope scope;
        m.expect(QStringLiteral("支給月を入力した後、「印刷」ボタンを押して下さい。"));
        form->handleFunctionKey(5);
        QVERIFY(m.allShown());
        QVERIFY(scope->ops().isEmpty());
    }
};

ARDO_QTEST_MAIN(SalarySlipTest)
#include "SalarySlipTest.moc"
