/*
 * Checks the analysis that turns zipped journal logs into a text report. The fixture writes
 * archives into a sandbox folder; the report is then fetched by a direct call or through the test
 * panel. It lists the warnings twice, first under their source text and then under the work unit,
 * whose id is the GUID in the archive's name. Archives that cannot be used appear as messages at
 * the top.
 */
#include <support/AddinTest.h>

#include "Dialog/TestPanel/JournalLogAnalysis.h"
#include "VeskGuard.h"

#include <tund/FileSystem.h>
#include <tund/LogManager.h>

#include <QLineEdit>
#include <QTextEdit>

#include <sys/stat.h>
#include <zip.h>

using namespace support;
using namespace testing;

namespace {

class LogAnalysis : public AddinTest
{
protected:
    // The folder must exist before Zip runs, because zip_open creates the archive file but no
    // directories.
    LogAnalysis() { QDir().mkpath(Folder()); }

    static QString Folder() { return Sandbox::Path("runs"); }
    // The literal ends after eleven digits of the last group, so one more character completes a
    // 36-character GUID.
    static QString Guid(char digit) { return QString("00000000-0000-0000-0000-00000000000") + digit; }
    static QStringList Report() { return vesk::AnalyzeJournalLogs(Folder().toStdWString()).split('\n'); }

    // A second call with the same name adds another member to the existing archive, because
    // ZIP_CREATE opens a file that is already there.
    static void Zip(const QString& name, const QString& member, const QByteArray& bytes, mode_t type = S_IFREG)
    {
        zip_t* archive = zip_open((Folder() + '/' + name + ".zip").toUtf8(), ZIP_CREATE, nullptr);
        // The final 0 leaves the buffer with the caller, and libzip reads it as late as zip_close,
        // so bytes has to stay alive until then.
        const auto index =
            zip_file_add(archive, member.toUtf8(), zip_source_buffer(archive, bytes, bytes.size(), 0), 0);
        // The Unix mode occupies the upper 16 bits of the attributes. With S_IFLNK there, the
        // member is a symbolic link and its content is the link's target.
        zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (type | 0644) << 16);
        ASSERT_EQ(zip_close(archive), 0);
    }
};

// The trailing space belongs to the group's key, which is why the expected lines under a work unit
// have two spaces before the message.
const QString Source = "DBG_WARN 文件: a.cpp 行号: 1 负责人: x 日期: d ";

} // namespace

TEST_F(LogAnalysis, WarningsAreGroupedBySourceAndByWorkUnit)
{
    // Of these three lines one counts: the first is no warning and the last has no message part.
    // The text before DBG_WARN and the carriage return are dropped.
    Zip(Guid('b'), "dump_journal0001.txt",
        ("other\r\n12:00 " + Source + "信息: <b>one\r\n" + Source + "no text\n").toUtf8());
    Zip(Guid('A'), "dump_journal0007.txt", (Source + "信息: two").toUtf8());
    // The archive already holds journal 0007, and a single journal is read from each archive, so
    // this one must leave no trace. The archive without a GUID in its name is skipped as well.
    Zip(Guid('A'), "dump_journal0008.txt", (Source + "信息: not read").toUtf8());
    Zip("no-guid", "dump_journal0001.txt", (Source + "信息: not read").toUtf8());

    const QStringList expected = {"",
                                  "-----------------------按错误类型分类-----------------------",
                                  "",
                                  "--------------------Warning列表--------------------",
                                  Source,
                                  "",
                                  "--------------------报错信息--------------------",
                                  Source,
                                  "    " + Guid('A') + " 信息: two",
                                  "    " + Guid('b') + " 信息: <b>one",
                                  "",
                                  "-----------------------按工作单元分类-----------------------",
                                  "",
                                  "--------------------DatasetId列表--------------------",
                                  Guid('A'),
                                  Guid('b'),
                                  "",
                                  "--------------------报错信息--------------------",
                                  Guid('A'),
                                  "    " + Source + " 信息: two",
                                  Guid('b'),
                                  "    " + Source + " 信息: <b>one",
                                  ""};
    prompts.Expect("协同测试面板").Do([&](QWidget& window) {
        window.findChild<QLineEdit*>("logsDirLineEdit")->setText(Folder());
        EXPECT_TRUE(Press(window, "日志分析"));
        // Comparing the plain text shows that the "<b>" of the message is displayed literally and
        // not taken as markup.
        EXPECT_EQ(window.findChild<QTextEdit*>()->toPlainText(), expected.join('\n'));
        Screenshot(window, "test-panel");
        window.close();
    });
    Run(L"yelCollaborationJournalPanelCommand");
}

TEST_F(LogAnalysis, TheLogOfARealRunIsUnderstood)
{
    // The line break inside the message comes out as a space, so one warning stays one line of the
    // report.
    VESK_WARN("两\n行");
    Zip(Guid('1'), "dump_journal0001.txt", tund::FileUtility::Load(tund::LogManager::Get()->GetLogPath()).value());
    EXPECT_THAT(Report(), Contains("    " + Guid('1') + " 信息: 两 行"));
}

TEST_F(LogAnalysis, DamagedAndHostileArchivesAreReportedAndWriteNothingOutside)
{
    const QString outside = Sandbox::Path("outside");
    // Padded to 65535 bytes, the line takes 65536 with its line feed, which still fits the buffer
    // size named in the error. The second line in archive 6 is one byte longer and is refused.
    const QByteArray longest = (Source + "信息: ").toUtf8().leftJustified(65535, 'x');
    tund::FileUtility::Save((Folder() + '/' + Guid('1') + ".zip").toStdWString(), "no archive");
    // These three members try to leave the folder by a relative path, by an absolute path and by a
    // symbolic link. Archive 5 unpacks, but its journal number has three digits instead of four,
    // so no dump is found.
    Zip(Guid('2'), "a/../../../outside", "x");
    Zip(Guid('3'), outside, "x");
    Zip(Guid('4'), "link", outside.toUtf8(), S_IFLNK);
    Zip(Guid('5'), "dump_journal001.txt", "");
    Zip(Guid('6'), "dump_journal0001.txt", longest + '\n' + longest + "x\n" + longest);

    const QStringList report = Report();
    EXPECT_THAT(report.mid(0, 7),
                ElementsAre("压缩文件打开失败：" + Guid('1') + ".zip", "压缩文件解压失败：" + Guid('2') + ".zip",
                            "压缩文件解压失败：" + Guid('3') + ".zip", "压缩文件解压失败：" + Guid('4') + ".zip",
                            "Dump文件未找到：" + Folder() + '/' + Guid('5'),
                            "Dump文件读取错误，可能是这一行没有行尾符，或者缓存不够，缓存大小：65536，行号：2", ""));
    // Reading stops at the line that is too long: the first warning is kept, and the third line,
    // which would fit, is not reached.
    EXPECT_EQ(report.filter("    " + Guid('6')).size(), 1);
    EXPECT_FALSE(QFile::exists(outside));
}
