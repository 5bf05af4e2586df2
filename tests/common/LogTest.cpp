#include "common/Log.h"
#include "common/SharedState.h"

#include "support/FullDisk.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <sys/stat.h>

using platform::MsgAnswer;
using testing_support::ScriptedMessages;

namespace {

// LogFailure ends the program; here it throws this instead, so the test can look at what was shown.
struct ProgramEnded {
    int exitCode;
};

const QString kFailureHead = QStringLiteral("ログファイルのアクセスに失敗しました \r\nPROC:");
const QString kErrorMessage = QStringLiteral("エラーが発生しました。ログファイルを確認してください。");

QByteArray lineText(int number, const QDateTime& when, const char* rest = "0 test [Test.proc] Step:1_0")
{
    return QStringLiteral("%1 %2 ")
               .arg(number, 3, 10, QLatin1Char('0'))
               .arg(when.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")))
               .toLatin1()
        + rest;
}

// Lines numbered first..last, one second apart from `start`.
QList<QByteArray> numbered(int first, int last, const QDateTime& start)
{
    QList<QByteArray> lines;
    for (int n = first; n <= last; ++n)
        lines.append(lineText(n, start.addSecs(n - first)));
    return lines;
}

const QDateTime kOld(QDate(2020, 11, 17), QTime(9, 0, 0));
const QDateTime kNew(QDate(2021, 3, 2), QTime(8, 30, 0));

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_previousTerminate = common::setTerminateHandler([](int code) { throw ProgramEnded{code}; });
    }

    void TearDown() override
    {
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0700);
        ::chmod(QFile::encodeName(logPath()).constData(), 0600);
        common::setTerminateHandler(std::move(m_previousTerminate));
    }

    QString logPath() const { return m_dir.filePath(QStringLiteral("kyuyo.log")); }

    void writeLog(const QList<QByteArray>& lines) const
    {
        QFile f(logPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QByteArray& l : lines)
            f.write(l + "\r\n");
    }

    QByteArray fileBytes() const
    {
        QFile f(logPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QList<QByteArray> fileLines() const
    {
        QList<QByteArray> lines = fileBytes().split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        for (QByteArray& l : lines) {
            EXPECT_TRUE(l.endsWith('\r')) << "line without CR LF: " << l.toStdString();
            l.chop(1);
        }
        return lines;
    }

    static common::LogRecord record(const QString& message, const QString& when = QStringLiteral("2021/03/02 09:00:00"))
    {
        common::LogRecord r;
        r.DateTime = when;
        r.Code = QStringLiteral("0");
        r.Message = message;
        r.Proc = QStringLiteral("Test.proc");
        r.Step = QStringLiteral("1");
        return r;
    }

    void openLog() { common::pbc2_LogOpen(999, QStringLiteral("kyuyo.log")); }

    testing_support::TempDataFolder m_dir;
    common::TerminateHandler m_previousTerminate;
};

// ---- Opening and appending ------------------------------------------------------------------

TEST_F(LogTest, MissingFileIsCreatedEmptyAndTheFirstRecordIsOne)
{
    openLog();
    ASSERT_TRUE(QFile::exists(logPath()));
    EXPECT_TRUE(fileBytes().isEmpty());
    EXPECT_EQ(common::logState().LogIndex, 0);
    EXPECT_EQ(common::logState().LogSeq, 0);

    common::pbc2_LogSet(record(QStringLiteral("first")));
    common::pbc2_LogSet(record(QStringLiteral("second")));
    const QList<QByteArray> lines = fileLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QByteArray("001 2021/03/02 09:00:00 0 first [Test.proc] Step:1_0"));
    EXPECT_EQ(lines[1], QByteArray("002 2021/03/02 09:00:00 0 second [Test.proc] Step:1_0"));
    // Written through a temporary file renamed over the log: nothing else is left in the folder
    // but the record of the newest line's place.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("kyuyo.log"), QStringLiteral("kyuyo.log.pos")}));
}

struct ResumeCase {
    const char* name;
    QList<QByteArray> file;
    const char* nextNumber;
    int nextSlot;
    int linesAfter;
};

// Where the next record goes in a log written by an earlier run.
TEST_F(LogTest, ResumesAfterTheNewestLine)
{
    QList<QByteArray> strayAfterForty = numbered(1, 40, kOld);
    strayAfterForty.append(lineText(17, kOld.addSecs(100)));
    QList<QByteArray> sameSecond;
    for (int n = 1; n <= 5; ++n)
        sameSecond.append(lineText(n, kOld));

    const ResumeCase cases[] = {
        {"SequenceOneToHundredTwenty", numbered(1, 120, kOld), "121", 121, 121},
        {"StrayNumberAfterTheSequenceIsReplaced", strayAfterForty, "041", 41, 41},
        {"OutOfOrderNumberIsPassedOverAndKept",
         {lineText(1, kOld), lineText(2, kOld), lineText(7, kOld), lineText(3, kOld)}, "004", 5, 5},
        {"FullRingInFileOrderStartsAgainAtOne", numbered(1, 999, kOld), "001", 1, 999},
        {"LinesWithoutNumberNeverMoveTheResumePoint",
         {"abc", lineText(1, kOld), "x01 not a number", lineText(2, kOld)}, "003", 5, 5},
        {"RecordsOfTheSameSecondContinueTheSequence", sameSecond, "006", 6, 6},
        {"EmptyLineIsFilledByTheNextRecord", {lineText(1, kOld), lineText(2, kOld), "", "abc"}, "003", 3, 4},
        {"LinesAfterAnEmptyLineAreDroppedAtTheRewrite",
         {lineText(1, kOld), lineText(2, kOld), "abc", "", "zzz"}, "003", 3, 3},
    };
    for (const ResumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeLog(c.file);
        openLog();
        common::pbc2_LogSet(record(QStringLiteral("next")));

        const QList<QByteArray> lines = fileLines();
        ASSERT_EQ(lines.size(), c.linesAfter);
        EXPECT_TRUE(lines[c.nextSlot - 1].startsWith(QByteArray(c.nextNumber) + " 2021/03/02 09:00:00 0 next"))
            << lines[c.nextSlot - 1].toStdString();
        for (int slot = 1; slot <= lines.size(); ++slot) {
            if (slot != c.nextSlot) {
                EXPECT_EQ(lines[slot - 1], c.file.value(slot - 1)) << "slot " << slot;
            }
        }
    }
}

// After the ring has wrapped, the file in slot order reads new, new, ..., old, old: the numbers
// run on across the seam, but the times fall back there. The next record follows the newest one
// instead of overwriting the newest entries at slot 1.
TEST_F(LogTest, WrappedRingResumesAfterTheNewestLineByItsTime)
{
    auto wrapped = [](int newest) {
        QList<QByteArray> file = numbered(1, newest, kNew);
        file += numbered(newest + 1, 999, kOld);
        return file;
    };
    // A clock set back an hour among the newer lines is still later than the older lines.
    QList<QByteArray> clockBackAmongNew = wrapped(10);
    for (int n = 5; n <= 10; ++n)
        clockBackAmongNew[n - 1] = lineText(n, kNew.addSecs(-3600 + n));

    // The newest lines and the last slot's line were written in the same second, a burst of
    // entries around the wrap: the seam lies before the first line older than the last slot's.
    QList<QByteArray> sameSecondAtTheSeam = wrapped(3);
    for (int n : {1, 2, 3, 997, 998, 999})
        sameSecondAtTheSeam[n - 1] = lineText(n, kNew);

    const ResumeCase cases[] = {
        {"ThreeNewLines", wrapped(3), "004", 4, 999},
        {"NewestLinesInTheSameSecondAsTheLastSlot", sameSecondAtTheSeam, "004", 4, 999},
        {"OneNewLine", wrapped(1), "002", 2, 999},
        {"AllButTheLastReplaced", wrapped(998), "999", 999, 999},
        {"ClockSetBackAmongTheNewLines", clockBackAmongNew, "011", 11, 999},
    };
    for (const ResumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeLog(c.file);
        openLog();
        EXPECT_EQ(common::logState().LogIndex, c.nextSlot - 1);
        common::pbc2_LogSet(record(QStringLiteral("next")));

        const QList<QByteArray> lines = fileLines();
        ASSERT_EQ(lines.size(), c.linesAfter);
        EXPECT_TRUE(lines[c.nextSlot - 1].startsWith(QByteArray(c.nextNumber) + " 2021/03/02 09:00:00 0 next"));
        EXPECT_EQ(lines[c.nextSlot - 2], c.file[c.nextSlot - 2]) << "the newest entry was overwritten";
        EXPECT_EQ(lines[0], c.file[0]);
    }
}

// Times cannot tell where a ring of one second wrapped; the record of the newest line's place,
// written beside the log, can. Without it (an earlier version's log) the plain rule holds.
TEST_F(LogTest, RecordedPlaceResumesAfterTheNewestLineWhateverItsTimes)
{
    const QString sameSecond = QStringLiteral("2021/03/02 09:00:00"); // the time record() writes
    QList<QByteArray> file;
    for (int n = 1; n <= 998; ++n)
        file.append(lineText(n, QDateTime::fromString(sameSecond, QStringLiteral("yyyy/MM/dd HH:mm:ss"))));
    writeLog(file);
    openLog();
    for (const char* m : {"999", "new1", "new2", "new3"})
        common::pbc2_LogSet(record(QString::fromLatin1(m)));
    const QByteArray written = fileBytes();

    openLog();
    EXPECT_EQ(common::logState().LogIndex, 3);
    EXPECT_EQ(common::logState().LogSeq, 3);

    // A record that does not match the log (the log was replaced after it) is passed over.
    writeLog(fileLines());
    QFile place(logPath() + QStringLiteral(".pos"));
    ASSERT_TRUE(place.open(QIODevice::WriteOnly));
    place.write("3 3 0000000000000000000000000000000000000000000000000000000000000000\r\n");
    place.close();
    openLog();
    EXPECT_EQ(common::logState().LogIndex, 999);
    EXPECT_EQ(fileBytes(), written);
}

// A log that has not gone round keeps the plain rule, whatever its times say: a clock set back
// (or a time zone change) in the middle does not make the next record overwrite later lines.
TEST_F(LogTest, TimesDoNotMatterBeforeTheRingHasWrapped)
{
    QList<QByteArray> file = numbered(1, 120, kNew);
    for (int n = 60; n <= 120; ++n)
        file[n - 1] = lineText(n, kOld.addSecs(n));
    writeLog(file);
    openLog();
    common::pbc2_LogSet(record(QStringLiteral("next")));
    const QList<QByteArray> lines = fileLines();
    ASSERT_EQ(lines.size(), 121);
    EXPECT_TRUE(lines[120].startsWith("121 "));
    EXPECT_EQ(lines[59], file[59]);
}

TEST_F(LogTest, NumberNineHundredNinetyNineIsFollowedByOneInSlotOne)
{
    writeLog(numbered(1, 998, kOld));
    openLog();
    common::pbc2_LogSet(record(QStringLiteral("last")));
    common::pbc2_LogSet(record(QStringLiteral("again")));

    const QList<QByteArray> lines = fileLines();
    ASSERT_EQ(lines.size(), 999);
    EXPECT_TRUE(lines[998].startsWith("999 2021/03/02 09:00:00 0 last"));
    EXPECT_TRUE(lines[0].startsWith("001 2021/03/02 09:00:00 0 again"));
    EXPECT_TRUE(lines[1].startsWith("002 2020/11/17"));
}

TEST_F(LogTest, SlotAndNumberWrapIndependentlyInASmallerRing)
{
    common::pbc2_LogOpen(3, QStringLiteral("kyuyo.log"));
    for (const char* m : {"a", "b", "c", "d"})
        common::pbc2_LogSet(record(QString::fromLatin1(m)));
    const QList<QByteArray> lines = fileLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("004 "));
    EXPECT_TRUE(lines[1].startsWith("002 "));
}

// ---- The file's bytes -----------------------------------------------------------------------

TEST_F(LogTest, LinesAreCodePage932WithCrLf)
{
    openLog();
    common::LogRecord start;
    start.DateTime = QStringLiteral("2020/11/17 09:05:03");
    start.Code = QStringLiteral("0");
    start.Message = QStringLiteral("プログラム起動");
    start.Proc = QStringLiteral("From_Load");
    start.Step = QStringLiteral("3");
    common::pbc2_LogSet(start);

    const QByteArray expected = QByteArray("001 2020/11/17 09:05:03 0 ")
        + QByteArray::fromHex("8376838d834f838983808b4e93ae") // プログラム起動
        + " [From_Load] Step:3_0\r\n";
    EXPECT_EQ(fileBytes(), expected);

    // Characters only the Windows code page has: the wave dash as Japanese Windows types it,
    // a circled digit and an IBM extension kanji.
    common::pbc2_LogSet(record(QStringLiteral("～①髙")));
    EXPECT_EQ(fileBytes().mid(expected.size()),
              QByteArray("002 2021/03/02 09:00:00 0 ") + QByteArray::fromHex("81608740fbfc")
                  + " [Test.proc] Step:1_0\r\n");
}

// One "?" for each character the code page cannot hold, also for one beyond the basic plane (a
// surrogate pair), and the rest of the line as it is.
TEST_F(LogTest, CharacterOutsideTheCodePageIsWrittenAsQuestionMark)
{
    openLog();
    common::pbc2_LogSet(record(QStringLiteral("Straße 山田")));
    common::pbc2_LogSet(record(QStringLiteral("𠮷田 ß")));
    EXPECT_EQ(fileLines().value(0), QByteArray("001 2021/03/02 09:00:00 0 Stra?e ") + QByteArray::fromHex("8e529363")
                                        + " [Test.proc] Step:1_0");
    EXPECT_EQ(fileLines().value(1), QByteArray("002 2021/03/02 09:00:00 0 ?") + QByteArray::fromHex("9363")
                                        + " ? [Test.proc] Step:1_0");
}

// A record's texts are written as they are: a message or place holding "%1" of its own (a
// company name, a stored code) must neither take another field's text nor leave the step and flag
// unfilled.
TEST_F(LogTest, TextsHoldingPercentSignsAreWrittenAsTheyAre)
{
    openLog();
    common::LogRecord r = record(QStringLiteral("code %1 of 50%2 is wrong"));
    r.Proc = QStringLiteral("Form.%3");
    r.Step = QStringLiteral("6");
    common::pbc2_LogSet(r);
    EXPECT_EQ(fileLines().value(0), QByteArray("001 2021/03/02 09:00:00 0 code %1 of 50%2 is wrong [Form.%3] Step:6_0"));
}

TEST_F(LogTest, JapaneseLinesOfAnEarlierRunAreRewrittenUnchanged)
{
    const QByteArray japanese = QByteArray("001 2020/11/17 09:05:03 0 ")
        + QByteArray::fromHex("8376838d834f838983808b4e93ae") + " [From_Load] Step:3_0";
    writeLog({japanese});
    openLog();
    common::pbc2_LogSet(record(QStringLiteral("next")));
    const QList<QByteArray> lines = fileLines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], japanese);
    EXPECT_TRUE(lines[1].startsWith("002 "));
}

// A log saved by a UTF-8 editor is stored back in the log's own code page at the next entry.
TEST_F(LogTest, LineSavedAsUtf8IsRewrittenInCodePage932)
{
    writeLog({QStringLiteral("001 2020/11/17 09:05:03 0 プログラム起動 [From_Load] Step:3_0").toUtf8()});
    openLog();
    common::pbc2_LogSet(record(QStringLiteral("next")));
    EXPECT_EQ(fileLines().value(0), QByteArray("001 2020/11/17 09:05:03 0 ")
                                        + QByteArray::fromHex("8376838d834f838983808b4e93ae") + " [From_Load] Step:3_0");
}

// ---- The error report -----------------------------------------------------------------------

TEST_F(LogTest, LogErrorWritesTheLineShowsTheMessageAndResetsTheStep)
{
    openLog();
    common::LogRecord start;
    start.DateTime = common::logTimestamp();
    start.Code = QStringLiteral("0");
    start.Message = QStringLiteral("プログラム起動");
    start.Proc = QStringLiteral("From_Load");
    start.Step = QStringLiteral("3");
    common::pbc2_LogSet(start);

    const QString description = QStringLiteral("Either BOF or EOF is True, or the current record has been deleted.");
    ScriptedMessages messages;
    messages.expect(kErrorMessage).expect(kErrorMessage);
    common::logState().CurrentStep = QStringLiteral("1");
    common::LogError(3021, description, QStringLiteral("MainMenu.cmdKyuyo_Click"));

    ASSERT_EQ(messages.shown().size(), 1);
    const platform::MessageRequest& box = messages.shown().first();
    EXPECT_EQ(box.text, kErrorMessage);
    EXPECT_EQ(box.title, common::kProductName);
    EXPECT_EQ(box.icon, platform::MsgIcon::None);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(common::logState().CurrentStep, QStringLiteral("0"));

    const QList<QByteArray> lines = fileLines();
    ASSERT_EQ(lines.size(), 2);
    const QRegularExpression second(QStringLiteral(R"(^002 \d{4}/\d\d/\d\d \d\d:\d\d:\d\d 3021 )")
                                    + QRegularExpression::escape(description)
                                    + QStringLiteral(R"( \[MainMenu\.cmdKyuyo_Click\] Step:1_0$)"));
    EXPECT_TRUE(second.match(QString::fromLatin1(lines[1])).hasMatch()) << lines[1].toStdString();

    // The same error again is reported again.
    common::LogError(3021, description, QStringLiteral("MainMenu.cmdKyuyo_Click"));
    EXPECT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(fileLines().size(), 3);
}

// ---- Failures of the log itself -------------------------------------------------------------

// Runs `action`, which must end the program through LogFailure naming `proc`.
template <typename Action>
void expectLogFailure(const QString& proc, Action action)
{
    ScriptedMessages messages;
    messages.expect(kFailureHead + proc);
    bool ended = false;
    try {
        action();
    } catch (const ProgramEnded&) {
        ended = true;
    }
    EXPECT_TRUE(ended) << "the program did not end";
    ASSERT_EQ(messages.shown().size(), 1);
    const platform::MessageRequest& box = messages.shown().first();
    EXPECT_TRUE(box.text.startsWith(kFailureHead + proc + QStringLiteral("\r\nCODE:"))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("\r\n MSG:"))) << box.text.toStdString();
    EXPECT_EQ(box.title, common::kProductName);
    EXPECT_EQ(box.icon, platform::MsgIcon::None);
    EXPECT_EQ(box.buttons, platform::MsgButtons::Ok);
}

TEST_F(LogTest, FileLongerThanTheRingEndsTheProgramAtOpen)
{
    QList<QByteArray> lines = numbered(1, 999, kOld);
    lines.append(lineText(1, kNew));
    writeLog(lines);
    expectLogFailure(QStringLiteral("pbc2_LogOpen"), [this] { openLog(); });
}

TEST_F(LogTest, AppendingBeforeOpeningEndsTheProgram)
{
    expectLogFailure(QStringLiteral("pbc2_LogSet"), [] { common::pbc2_LogSet(record(QStringLiteral("x"))); });
}

TEST_F(LogTest, MissingDataFolderEndsTheProgramAtOpen)
{
    common::shared().DataFolder = m_dir.filePath(QStringLiteral("missing")) + QLatin1Char('/');
    expectLogFailure(QStringLiteral("pbc2_LogOpen"), [this] { openLog(); });
}

TEST_F(LogTest, LogPathTakenByAFolderEndsTheProgramAtOpen)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("kyuyo.log")));
    expectLogFailure(QStringLiteral("pbc2_LogOpen"), [this] { openLog(); });
}

// A log that cannot be written (read-only, or locked by another program) ends the program at the
// next entry and the lines already there survive. Where permissions do not stop the writer (tests
// running as root), the log's place is taken by a folder, which nobody can write a file over.
TEST_F(LogTest, UnwritableLogEndsTheProgramAtTheNextEntry)
{
    openLog();
    common::pbc2_LogSet(record(QStringLiteral("kept")));
    const QByteArray before = fileBytes();

    const QByteArray dirName = QFile::encodeName(m_dir.path());
    const QByteArray fileName = QFile::encodeName(logPath());
    ::chmod(fileName.constData(), 0444);
    ::chmod(dirName.constData(), 0555);
    const bool permissionsHold = !QFile(m_dir.filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly);
    if (!permissionsHold) {
        ::chmod(dirName.constData(), 0700);
        ASSERT_TRUE(QFile::remove(logPath()));
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("kyuyo.log")));
    }

    expectLogFailure(QStringLiteral("pvt2_LogOut"), [] { common::pbc2_LogSet(record(QStringLiteral("lost"))); });
    if (permissionsHold) {
        EXPECT_EQ(fileBytes(), before);
    }
}

using testing_support::FullDisk;

// A buffered write that fails on a full disk is seen, not left to replace the log by an empty
// file: the entry ends the program through the log failure, and the log keeps its lines.
TEST_F(LogTest, FullDiskEndsTheProgramAndKeepsTheLog)
{
    openLog();
    for (int i = 0; i < 5; ++i)
        common::pbc2_LogSet(record(QStringLiteral("kept")));
    const QByteArray before = fileBytes();
    {
        FullDisk full(64);
        expectLogFailure(QStringLiteral("pvt2_LogOut"), [] { common::pbc2_LogSet(record(QStringLiteral("lost"))); });
    }
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("kyuyo.log"), QStringLiteral("kyuyo.log.pos")}))
        << "nothing half written is left beside it";
}

} // namespace
