/*
 * Checks the line format of the runtime log and its rotation between two numbered files, with one
 * writer, two writers and two threads. Fill grows a file to its limit without logging, so that the
 * next Write has to switch. The tests then compare the whole content of the file that should have
 * received the text.
 */
#include "RuntimeFiles.h"

#include "UpdateService/HuxLog.h"

#include <QDateTime>
#include <QFile>
#include <gmock/gmock.h>

#include <thread>

using namespace testing;
using huxlog::LogFile;

namespace {

class RuntimeLog : public Test
{
protected:
    static QString File(int index) { return support::Sandbox::Path(QString("log.%1.txt").arg(index)); }

    static void Open(LogFile& writer)
    {
        writer.SetTarget(support::Sandbox::Path("").toStdString(), "log", "log");
        ASSERT_TRUE(writer.OpenOrSwitch(false));
    }

    /// Writes the file and makes it the older one.
    static void WriteOld(int index, const QByteArray& content)
    {
        runtime::Write(File(index), content);
        QFile file(File(index));
        // The time can only be set on an open file, and Append keeps the content just written.
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.setFileTime(QDateTime::currentDateTime().addDays(-1), QFile::FileModificationTime);
    }

    static void Fill(int index, qint64 size = LogFile::RotationSize) { QFile::resize(File(index), size); }

    LogFile writer;
};

} // namespace

TEST_F(RuntimeLog, LinesHaveTheirColumnsAndKeepTheirEndWhenCut)
{
    Open(writer);
    huxlog::Log(writer, "%s", std::string(20'000, 'x').c_str());
    huxlog::LogW(writer, L"更新 %d", 2);

    const QStringList lines = QString::fromStdString(runtime::Read(File(1))).split("\r\n");
    // Two lines give three parts, because the text after the last line end is empty.
    ASSERT_EQ(lines.size(), 3);
    // The 20,000 characters are cut so that the line has 8192 with its two-character end: 8190 of
    // text and the \r\n.
    EXPECT_EQ(lines[0].size() + 2, 8192);
    EXPECT_THAT(lines[1].toStdString(),
                MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9:]{8}\\.[0-9]{3} [0-9 ]{11,} test-accou 更新 2"));
}

TEST_F(RuntimeLog, ContinuesTheNewerFileAndStartsTheOtherAnewWhenFull)
{
    // File 1 is dated a day back, so file 2 is the newer one and is continued. Once that is full,
    // the switch goes to file 1 and must drop its old text.
    WriteOld(1, "stale");
    runtime::Write(File(2), "kept ");
    Open(writer);
    writer.Write("first");
    EXPECT_EQ(runtime::Read(File(2)), "kept first");

    Fill(2);
    writer.Write("second");
    EXPECT_EQ(runtime::Read(File(1)), "second");
}

TEST_F(RuntimeLog, AFileThatAnotherWriterHoldsIsAppendedToUnlessTooLarge)
{
    LogFile other;
    Open(writer);
    Open(other);

    // Both writers are on file 1. The other one moves to file 2 first, and the second follows and
    // appends, since emptying the file would lose the other's line.
    Fill(1);
    other.Write("other ");
    writer.Write("mine");
    EXPECT_EQ(runtime::Read(File(2)), "other mine");

    Fill(2);
    other.Write("other ");
    // One byte over the limit is too large to join, so the file is started anew although the other
    // writer holds it.
    Fill(1, LogFile::RotationSize + 1);
    writer.Write("mine");
    EXPECT_EQ(runtime::Read(File(1)), "mine");
}

TEST_F(RuntimeLog, ThreadsLoseNoLineAcrossASwitch)
{
    Open(writer);
    // There is room for 20 more bytes and the two threads write 40 of one byte each, so 20 must
    // end up in the second file, whichever thread makes the switch.
    Fill(1, LogFile::RotationSize - 20);
    const auto writeLines = [this] {
        for (int line = 0; line < 20; ++line)
            writer.Write("x");
    };
    std::thread second(writeLines);
    writeLines();
    second.join();
    EXPECT_EQ(runtime::Read(File(2)), std::string(20, 'x'));
}
