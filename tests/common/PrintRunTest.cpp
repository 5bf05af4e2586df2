// The road around a print document on a recording printer: what a failing step leaves behind
// (a dropped document, the window as before) and the order in which the user hears of it.
#include "common/PrintRun.h"

#include "common/Log.h"
#include "common/RuntimeError.h"
#include "platform/MessageBox.h"
#include "platform/Printers.h"
#include "platform/RecordingPrinter.h"
#include "support/TempDataFolder.h"

#include <QApplication>
#include <QFrame>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

const QString kErrorReport = QStringLiteral("エラーが発生しました。ログファイルを確認してください。");
const QString kPlace = QStringLiteral("prtTest.cmdPrint_Click");
const QString kOwnMessage = QStringLiteral("プリンターを正しく設定した後、印刷ボタンを押して下さい。");

// One message box as the user met it: its text, and whether the hourglass and the waiting frame
// still stood while it was up.
struct SeenBox {
    QString text;
    platform::MsgIcon icon;
    bool hourglass;
    bool waiting;
};

class PrintRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        common::pbc2_LogOpen(999, QStringLiteral("kyuyo.log"));
        m_previous = platform::setMessageHandler([this](const platform::MessageRequest& r) {
            m_boxes.append({r.text, r.icon, QApplication::overrideCursor() != nullptr, m_waitingShown});
            return platform::MsgAnswer::Ok;
        });
    }

    void TearDown() override
    {
        platform::setMessageHandler(std::move(m_previous));
    }

    common::PrintRunScreen screen(const QString& message)
    {
        return {kPlace, message, [this](bool shown) {
                    m_waitingShown = shown;
                    m_waitingCalls.append(shown);
                }};
    }

    // A document with one page drawn, then whatever the step does.
    std::function<void()> steps(const std::function<void()>& then)
    {
        return [then] {
            platform::PrintSurface& p = platform::currentPrinter();
            p.setFont(QStringLiteral("ＭＳ 明朝"), 10);
            p.drawText(100, 100, QStringLiteral("山田 太郎"));
            then();
        };
    }

    testing_support::TempDataFolder m_dir;
    platform::MessageHandler m_previous;
    platform::RecordingPrinterScope m_scope;
    platform::RecordingPrinter& m_printer = m_scope.printer();
    QList<SeenBox> m_boxes;
    QList<bool> m_waitingCalls;
    bool m_waitingShown = false;
};

TEST_F(PrintRun, StepsThatRunThroughEndTheDocumentQuietly)
{
    const auto failure = common::RunPrintDocument(screen(kOwnMessage),
                                                  steps([] { platform::currentPrinter().endDoc(); }));
    EXPECT_FALSE(failure.has_value());
    EXPECT_EQ(m_printer.finishedDocuments(), 1);
    EXPECT_EQ(m_printer.abortedDocuments(), 0);
    EXPECT_TRUE(m_boxes.isEmpty());
    EXPECT_EQ(m_waitingCalls, QList<bool>({true, false}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(common::logState().LogEntry.Proc.isEmpty());
}

// Whatever a step raises, the half-drawn document is dropped, the window stands as before when the
// user is told, and the screen's own message (where it has one) comes before the error report,
// which carries the failure's number under the screen's place.
TEST_F(PrintRun, AFailingStepDropsTheDocumentThenTellsTheUser)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        QString message;
        int number;
        QStringList boxes;
    };
    const QList<Case> cases = {
        {"OverflowWithOwnMessage", [] { throw common::RuntimeError::overflow(); }, kOwnMessage, 6,
         {kOwnMessage, kErrorReport}},
        {"PrinterErrorWithoutOwnMessage",
         [] { throw platform::PrintError(platform::PrintError::kPrinterError, QStringLiteral("印刷できません")); },
         QString(), platform::PrintError::kPrinterError, {kErrorReport}},
        {"DriverErrorWithOwnMessage", [] { throw common::RuntimeError(-2147467259, QStringLiteral("送れません")); },
         kOwnMessage, -2147467259, {kOwnMessage, kErrorReport}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        m_waitingCalls.clear();
        const int aborted = m_printer.abortedDocuments();
        const auto failure = common::RunPrintDocument(screen(c.message), steps(c.raise));
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->number, c.number);
        EXPECT_EQ(m_printer.abortedDocuments(), aborted + 1);
        EXPECT_EQ(m_printer.finishedDocuments(), 0);
        EXPECT_FALSE(m_printer.documentOpen());
        EXPECT_EQ(m_waitingCalls, QList<bool>({true, false}));
        QStringList texts;
        for (const SeenBox& b : m_boxes) {
            texts.append(b.text);
            EXPECT_FALSE(b.hourglass) << b.text.toStdString();
            EXPECT_FALSE(b.waiting) << b.text.toStdString();
        }
        EXPECT_EQ(texts, c.boxes);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(m_boxes.first().icon, platform::MsgIcon::Exclamation);
        }
        const common::LogRecord& line = common::logState().LogEntry;
        EXPECT_EQ(line.Code, QString::number(c.number));
        EXPECT_EQ(line.Proc, kPlace);
        EXPECT_EQ(line.Step, QStringLiteral("1"));
        EXPECT_EQ(common::logState().CurrentStep, QStringLiteral("0"));
    }
}

// An error that is neither a run-time nor a printer error is the caller's to handle: it passes
// through, with the hourglass and the frame gone and the document as the steps left it.
TEST_F(PrintRun, OtherErrorsPassThroughWithTheWindowRestored)
{
    EXPECT_THROW(common::RunPrintDocument(screen(kOwnMessage), steps([] { throw std::logic_error("x"); })),
                 std::logic_error);
    EXPECT_EQ(m_waitingCalls, QList<bool>({true, false}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(m_printer.abortedDocuments(), 0);
    EXPECT_TRUE(m_boxes.isEmpty());
    platform::currentPrinter().abortDoc();
}

TEST_F(PrintRun, WaitingFrameStandsOverTheWindowsMiddle)
{
    QWidget window;
    window.resize(600, 400);
    window.show();
    auto* frame = new QFrame(&window);
    frame->setFixedSize(200, 80);
    frame->hide();
    common::ShowFrameOverWindow(frame, true);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->geometry(), QRect(200, 160, 200, 80));
    common::ShowFrameOverWindow(frame, false);
    EXPECT_FALSE(frame->isVisible());
}

} // namespace
