/*
 * Collects the debug warnings from a folder of zipped test runs and writes them into one text
 * report. Each matching archive is unpacked, its dump log is found and read line by line, and the
 * warnings recognized go into a list shared by the whole run. Problems go straight into the report
 * as they occur and do not stop the remaining archives, so they stand before the two groupings,
 * which are written once reading is over.
 */
#include "JournalLogAnalysis.h"

#include <tund/FileSystem.h>
#include <vesk/ZipInput.h>

#include <QRegularExpression>

#include <fstream>
#include <map>

namespace vesk {
namespace {

/// With the terminator.
constexpr int LineBufferSize = 65536;

struct DumpWarning
{
    QString workUnitId;
    QString source;
    QString information;
};

using Warnings = std::vector<DumpWarning>;

// The pattern is anchored, so it has to match the whole file name, not just a part of it.
// Directories are rejected whatever their name.
bool IsFileNamed(const tund::DirectoryEntry& entry, const char* pattern)
{
    const QRegularExpression name(QRegularExpression::anchoredPattern(pattern));
    return entry.IsFile() && name.match(QString::fromStdWString(entry.GetName())).hasMatch();
}

/// The source runs from its first label to the last "信息: ", as in the pattern
/// `(DBG_WARN 文件: .*行号: .*负责人: .*日期: .*)(信息: .*)`. Searching needs no backtracking on long lines.
std::optional<DumpWarning> ReadWarning(QString line, const QString& workUnitId)
{
    // The reader splits at the line feed, so a log with Windows line ends can leave a carriage
    // return, which would otherwise end up in the information.
    while (line.endsWith('\r'))
        line.chop(1);
    const int start = line.indexOf("DBG_WARN 文件: ");
    int position = start;
    // The labels must follow one another in this order. Once one is missing, position stays at -1
    // through the remaining rounds.
    for (const char* label : {"行号: ", "负责人: ", "日期: "})
        position = position < 0 ? position : line.indexOf(label, position);
    const int information = line.lastIndexOf("信息: ");
    // A missing "信息: " gives -1, which is below a valid position, so this test covers it as well
    // as a label that stands too early.
    if (position < 0 || information < position)
        return std::nullopt;
    // Text before DBG_WARN is dropped. With start 10 and information 90, the source is the 80
    // characters from 10 on, and the information runs from 90 to the end, label included.
    return DumpWarning{workUnitId, line.mid(start, information - start), line.mid(information)};
}

void AnalyzeDumpLog(const std::wstring& path, const QString& workUnitId, Warnings& warnings, QStringList& report)
{
    std::ifstream log(QString::fromStdWString(path).toStdString());
    if (!log)
        return report.append("Dump文件打开失败");

    std::vector<char> line(LineBufferSize);
    for (int number = 1; !log.eof(); ++number) {
        // A line of more than 65535 bytes fills the buffer and fails without reaching the end of
        // the file, which stops this log; warnings read before it are kept. After a final line
        // feed the last call fails too, but at the end of the file, and leaves an empty line that
        // yields no warning.
        if (!log.getline(line.data(), LineBufferSize) && !log.eof()) {
            return report.append(
                QString("Dump文件读取错误，可能是这一行没有行尾符，或者缓存不够，缓存大小：%1，行号：%2")
                    .arg(LineBufferSize)
                    .arg(number));
        }
        if (auto warning = ReadWarning(QString::fromUtf8(line.data()), workUnitId))
            warnings.push_back(std::move(*warning));
    }
}

void AnalyzeDumpFolder(const std::wstring& folder, Warnings& warnings, QStringList& report)
{
    // The folder was named after the archive, so its name is the work unit's id.
    const QString workUnitId = QString::fromStdWString(tund::FilePath::GetFileNameWithoutExtension(folder));
    for (const tund::DirectoryEntry& entry : tund::DirectoryIterator(folder)) {
        // The first matching log ends the search; further ones in the folder are not read.
        if (IsFileNamed(entry, R"(dump_journal[0-9]{4}\.txt)"))
            return AnalyzeDumpLog(entry.GetFullName(), workUnitId, warnings, report);
    }
    report.append("Dump文件未找到：" + QString::fromStdWString(folder));
}

void AnalyzeArchive(const tund::DirectoryEntry& archive, Warnings& warnings, QStringList& report)
{
    const std::wstring& path = archive.GetFullName();
    const std::wstring folder =
        tund::FilePath::GetDirectoryName(path) + tund::FilePath::GetFileNameWithoutExtension(path);
    ZipInput zip;
    if (!zip.OpenZipFile(path))
        report.append("压缩文件打开失败：" + QString::fromStdWString(archive.GetName()));
    else if (!zip.TakeAll(folder))
        report.append("压缩文件解压失败：" + QString::fromStdWString(archive.GetName()));
    else
        AnalyzeDumpFolder(folder, warnings, report);
}

/// Lists the keys, then under each key its warnings, told by their other field.
void WriteWarningsBy(QString DumpWarning::*key, QString DumpWarning::*other, const QString& heading,
                     const Warnings& warnings, QStringList& report)
{
    // The map sorts the keys and holds each once, while the warnings under a key keep the order in
    // which they were read. Three warnings from two sources thus give two keys, one of them with
    // two lines.
    std::map<QString, QStringList> groups;
    for (const DumpWarning& warning : warnings)
        groups[warning.*key].append("    " + warning.*other + ' ' + warning.information);

    report << "" << heading;
    for (const auto& [name, lines] : groups)
        report << name;
    report << ""
           << "--------------------报错信息--------------------";
    for (const auto& [name, lines] : groups)
        report << name << lines;
}

void WriteWarningsByType(const Warnings& warnings, QStringList& report)
{
    WriteWarningsBy(&DumpWarning::source, &DumpWarning::workUnitId,
                    "--------------------Warning列表--------------------", warnings, report);
}

void WriteWarningsByWorkUnit(const Warnings& warnings, QStringList& report)
{
    WriteWarningsBy(&DumpWarning::workUnitId, &DumpWarning::source,
                    "--------------------DatasetId列表--------------------", warnings, report);
}

void WriteWarningReport(const Warnings& warnings, QStringList& report)
{
    report.append(QStringList{"", "-----------------------按错误类型分类-----------------------"});
    WriteWarningsByType(warnings, report);
    report.append(QStringList{"", "-----------------------按工作单元分类-----------------------"});
    WriteWarningsByWorkUnit(warnings, report);
}

} // namespace

QString AnalyzeJournalLogs(const std::wstring& folder)
{
    Warnings warnings;
    QStringList report;
    for (const tund::DirectoryEntry& entry : tund::DirectoryIterator(folder)) {
        // Unpacking puts new folders into the directory being walked; they are not files, so they
        // are passed over if the iterator meets them.
        if (IsFileNamed(entry, R"([A-Fa-f0-9]{8}-[A-Fa-f0-9]{4}-[A-Fa-f0-9]{4}-[A-Fa-f0-9]{4}-[A-Fa-f0-9]{12}\.zip)"))
            AnalyzeArchive(entry, warnings, report);
    }
    WriteWarningReport(warnings, report);
    return report.join('\n') + '\n';
}

} // namespace vesk
