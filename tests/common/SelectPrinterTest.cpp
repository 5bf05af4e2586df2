// The printer list text and the ledger paper enquiry, on a catalog of named recording printers.
#include "FakePrinterCatalog.h"
#include "support/ScriptedMessages.h"

#include "common/SelectPrinter.h"

#include <gtest/gtest.h>

using testing_support::ScriptedMessages;
namespace paper = platform::paper;

namespace {

struct ListCase {
    const char* name;
    QStringList enumerated;  // in the order the system gives them
    QString text;
};

TEST(GetPrinterList, CountThenNamesInReverseOrder)
{
    const QString seventy = QString(70, u'P');
    const ListCase cases[] = {
        {"TwoPrinters", {QStringLiteral("A"), QStringLiteral("B")}, QStringLiteral("2,B,A")},
        {"OnePrinter", {QStringLiteral("LBP-3410 (事務所)")}, QStringLiteral("1,LBP-3410 (事務所)")},
        {"NoPrinter", {}, QStringLiteral("0")},
        // A name longer than 64 bytes is kept whole.
        {"LongNameKeptWhole", {seventy}, QStringLiteral("1,") + seventy},
        {"NameCutAtNul", {QStringLiteral("Office") + QChar(0) + QStringLiteral("junk")}, QStringLiteral("1,Office")},
    };
    for (const ListCase& c : cases) {
        FakeCatalogScope scope(c.enumerated);
        EXPECT_EQ(common::GetPrinterList(), c.text) << c.name;
    }
}

TEST(GetPrinterList, FailureIsShownAndGivesError)
{
    FakeCatalogScope scope({QStringLiteral("A")});
    scope.catalog().fail(1722, QStringLiteral("RPC サーバーを利用できません。"));
    ScriptedMessages m;
    m.expect(QStringLiteral("エラーNo:1722 内容:RPC サーバーを利用できません。(EnumPriName)"));
    EXPECT_EQ(common::GetPrinterList(), QStringLiteral("ERROR"));
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(m.shown().first().title, QStringLiteral("ポルカン給与"));
    EXPECT_EQ(m.shown().first().icon, platform::MsgIcon::Exclamation);
}

TEST(TrimAtNul, CutsAtTheFirstNul)
{
    EXPECT_EQ(common::TrimAtNul(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd") + QChar(0)), QStringLiteral("ab"));
    EXPECT_EQ(common::TrimAtNul(QStringLiteral("abc")), QStringLiteral("abc"));
    EXPECT_EQ(common::TrimAtNul(QString()), QString());
}

struct PaperCase {
    const char* name;
    QList<int> codes;
    qint16 result;
};

TEST(GetLedgerPaperSize, B4WhenThePrinterOffersItElseA4)
{
    const PaperCase cases[] = {
        {"A4B4B5", {paper::A4, paper::B4, paper::B5}, paper::B4},
        {"A4B5", {paper::A4, paper::B5}, paper::A4},
        {"OnlyB5", {paper::B5}, paper::A4},
    };
    for (const PaperCase& c : cases) {
        FakeCatalogScope scope({QStringLiteral("Printer")});
        scope.catalog().setPaperCodes(QStringLiteral("Printer"), c.codes);
        EXPECT_EQ(common::GetLedgerPaperSize(), c.result) << c.name;
    }
}

TEST(GetLedgerPaperSize, PrinterWithoutPaperSizesGivesMinusOneAfterTheMessage)
{
    FakeCatalogScope scope({QStringLiteral("Printer")});
    scope.catalog().setPaperCodes(QStringLiteral("Printer"), {});
    ScriptedMessages m;
    m.expect(QStringLiteral("用紙サイズを取得できませんでした"));
    EXPECT_EQ(common::GetLedgerPaperSize(), -1);
    EXPECT_TRUE(m.allShown());
    EXPECT_EQ(m.shown().first().icon, platform::MsgIcon::Critical);
    EXPECT_EQ(m.shown().first().title, QStringLiteral("ポルカン給与"));
}

TEST(GetLedgerPaperSize, FailedEnquiryShowsItsDescription)
{
    auto printer = std::make_unique<platform::RecordingPrinter>(QStringLiteral("Gone"));
    printer->setPaperQueryFailure(QStringLiteral("プリンタ「Gone」が見つかりません。"));
    platform::setCurrentPrinter(std::move(printer));
    ScriptedMessages m;
    m.expect(QStringLiteral("プリンタ「Gone」が見つかりません。"));
    EXPECT_EQ(common::GetLedgerPaperSize(), -1);
    EXPECT_TRUE(m.allShown());
    platform::setCurrentPrinter(nullptr);
}

TEST(GetLedgerPaperSize, PdfPrinterTakesB4)
{
    platform::setPrinterCatalog(nullptr);
    ASSERT_TRUE(platform::selectPrinter(QStringLiteral("PDF")));
    EXPECT_EQ(common::GetLedgerPaperSize(), paper::B4);
    platform::setCurrentPrinter(nullptr);
}

} // namespace
