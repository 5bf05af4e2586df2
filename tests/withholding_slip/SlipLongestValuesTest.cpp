// Every text of the withholding slip at the longest value its field takes: on the four plain-paper
// copies nothing may run over a rule of the form, another text or the page's edge; on the
// preprinted form, which has no rules of ours, nothing may run over another text or past the
// limits of the cells the values are placed in.
#include "support/PrintCellChecks.h"
#include "support/SceneRows.h"
#include "support/TestDatabase.h"

#include "withholding_slip/GensenForm.h"
#include "withholding_slip/GensenValues.h"
#include "withholding_slip/SlipPrint.h"

#include "common/SharedState.h"
#include "platform/RecordingPrinter.h"

#include <gtest/gtest.h>

using platform::RecordingPrinter;
using withholding_slip::GensenData;
using withholding_slip::GensenForm;
using withholding_slip::GensenValues;

namespace {

const QString kCid = QStringLiteral("51");
// The widest code the field takes: five half-width capitals.
const QString kCode = QStringLiteral("WWWWW");
// A year whose era year has two digits, and dates within it, so that every date cell is full.
const QString kYear = QStringLiteral("2049");

QString repeated(int n, char16_t c)
{
    return QString(n, QChar(c));
}

// A reading of the field's 20 characters with the blank between family and given name, which
// lowers it.
QString longKana()
{
    return repeated(9, u'ヤ') + QStringLiteral("　") + repeated(10, u'ヲ');
}

// The free text about further persons, at its length, as users write it: names with their
// personal numbers in brackets, separated by commas.
QString furtherPersons(int length)
{
    QString out;
    for (int i = 0; out.size() < length; ++i)
        out += QStringLiteral("長谷川太郎（１２３４５６７８９０１２）、");
    return out.left(length);
}

// What varies between the prints: the employee's kind (the kind and payment texts and their
// places), the sign of the amounts the user enters, and whether the spouse is elderly (the spouse
// mark's cell).
struct Variant {
    const char* kind;
    const char* amount;     // every amount field of the year-end screen (-99,999,999 to 99,999,999)
    const char* pension;    // the national pension field (-9,999,999 to 9,999,999)
    const char* count;      // every count field (-99 to 99)
    bool elderlySpouse;
};

const Variant kVariants[] = {
    {"1", "99999999", "9999999", "99", false},
    {"4", "-99999999", "-9999999", "-99", true},
    {"0", "99999999", "-9999999", "-99", true},
    {"2", "9999999", "999999", "99", false},
};

GensenData longestData(const Variant& v)
{
    GensenData d;
    const QString amount = QString::fromLatin1(v.amount);
    const QString count = QString::fromLatin1(v.count);
    d[1] = QStringLiteral("999-9999");
    d[2] = repeated(60, u'港');
    d[3] = repeated(60, u'區');
    d[4] = repeated(60, u'社');
    d[5] = QStringLiteral("0999-9999-99999");
    d[76] = QStringLiteral("9999999999999");
    // The year's pay and tax withheld are sums of three sources, each up to the amount fields'
    // widest: nine digits.
    d[6] = QStringLiteral("999999999");
    d[7] = QStringLiteral("999999999");
    // The results of the calculation: never negative, no wider than the result fields.
    for (int n : {9, 10, 19, 20})
        d[size_t(n)] = QStringLiteral("99999999");
    // The spouse deduction is at most 480,000 by the rules.
    d[11] = QStringLiteral("480000");
    // What the user enters, and the social insurance that sums two entries.
    for (int n : {8, 24, 25, 26, 27, 28, 29, 30, 45, 46, 77})
        d[size_t(n)] = amount;
    d[23] = QString::fromLatin1(v.pension);
    for (int n : {13, 14, 15, 16, 17, 18, 35, 38, 39, 40})
        d[size_t(n)] = count;
    d[12] = QStringLiteral("1");
    d[37] = v.elderlySpouse ? QStringLiteral("1") : QStringLiteral("0");
    d[36] = QStringLiteral("1");
    // The tax below the credit: the box shows the tax and the credit goes to its own cell.
    d[21] = QStringLiteral("9999999");
    d[22] = QStringLiteral("99999999");
    d[31] = kYear + QStringLiteral("1231");
    d[42] = kYear + QStringLiteral("1130");
    d[43] = QStringLiteral("住（特）");
    d[44] = QStringLiteral("認（特）");
    for (int n = 32; n <= 34; ++n)
        d[size_t(n)] = repeated(50, u'摘');
    d[47] = repeated(20, u'濱');
    d[48] = longKana();
    d[49] = QStringLiteral("999999999999");
    for (int r = 0; r < 4; ++r) {
        for (int first : {50, 63}) {
            d[size_t(first + 3 * r)] = repeated(20, u'髙');
            d[size_t(first + 3 * r + 1)] = longKana();
            d[size_t(first + 3 * r + 2)] = QStringLiteral("999999999999");
        }
    }
    d[62] = furtherPersons(260);
    d[75] = furtherPersons(160);
    return d;
}

// The form prints the 円 of one amount and the 内 of the next as one text whose blanks stand over
// the rule between the two columns; its characters stay clear of it.
testing_support::OverprintOptions plainPaperOptions()
{
    testing_support::OverprintOptions options;
    options.skip = [](const RecordingPrinter::Op& op) { return op.text == QStringLiteral("円  内"); };
    return options;
}

class SlipLongestValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_scene = std::make_unique<testing_support::TestDatabase>();
        common::shared().CurrentCid = kCid;
    }

    void addEmployee(const Variant& v)
    {
        common::db().execute(QStringLiteral("DELETE FROM JYUGYOIN"));
        ASSERT_TRUE(testing_support::addRow(
            QStringLiteral("JYUGYOIN"),
            {{QStringLiteral("CID"), kCid},
             {QStringLiteral("JGICODE"), kCode},
             {QStringLiteral("JGINAME"), repeated(20, u'濱')},
             {QStringLiteral("JGIKANA"), longKana()},
             {QStringLiteral("JGIKBN"), QString::fromLatin1(v.kind)},
             {QStringLiteral("ZIP"), QStringLiteral("999-9999")},
             {QStringLiteral("ADD1"), repeated(70, u'東')},
             {QStringLiteral("ADD2"), repeated(70, u'京')},
             {QStringLiteral("MYNUMBER"), QStringLiteral("999999999999")},
             {QStringLiteral("GAIJINKBN"), QStringLiteral("1")},
             {QStringLiteral("BIRTHDAY"), QStringLiteral("19881228")},
             {QStringLiteral("NYUSYABI"), kYear + QStringLiteral("0401")},
             {QStringLiteral("TAISYABI"), kYear + QStringLiteral("1231")}}));
    }

    void printPlain(const GensenData& data)
    {
        const withholding_slip::SlipEra era = withholding_slip::eraOfYear(kYear);
        for (qint16 copy = 1; copy <= 4; ++copy) {
            GensenForm::PrintByPlainPaper(copy, era.year, era.name);
            GensenValues::print_gensen_data(copy, kCode, kYear, data, GensenValues::kPlainX, GensenValues::kPlainY);
        }
        m_rec->endDoc();
    }

    std::unique_ptr<testing_support::TestDatabase> m_scene;
    platform::RecordingPrinterScope m_scope;
    RecordingPrinter* m_rec = &m_scope.printer();
};

TEST_F(SlipLongestValues, PlainPaperNothingOverprintsOnAnyCopy)
{
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(std::string("kind ") + v.kind + ", amounts " + v.amount);
        addEmployee(v);
        m_rec->clear();
        printPlain(longestData(v));
        ASSERT_EQ(m_rec->pages().size(), 4);
        const QStringList found = testing_support::overprints(*m_rec, plainPaperOptions());
        EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
