#include "VeskLogsFolder.h"

#include <tund/FileSystem.h>
#include <tund/LogManager.h>

#include <QFile>

#include <algorithm>
#include <unistd.h>

namespace vesk {
namespace {

/// The bytes that the file system takes for one name, where it does not say.
constexpr long DefaultNameBytes = 255;

long NameBytesOf(const std::wstring& folder)
{
    const long bytes = ::pathconf(QFile::encodeName(QString::fromStdWString(folder)).constData(), _PC_NAME_MAX);
    return bytes > 0 ? bytes : DefaultNameBytes;
}

/// As much of the name as the file system takes with the ending, cut between two characters.
std::wstring Shortened(const std::wstring& name, const std::wstring& ending, long nameBytes)
{
    QString stem = QString::fromStdWString(name);
    const int endingBytes = QFile::encodeName(QString::fromStdWString(ending)).size();
    while (!stem.isEmpty() && QFile::encodeName(stem).size() + endingBytes > nameBytes) {
        stem.chop(1);
        if (!stem.isEmpty() && QChar(stem.back()).isHighSurrogate())
            stem.chop(1);
    }
    return stem.toStdWString();
}

} // namespace

std::wstring GetFreePathInLogsFolder(std::wstring name, const std::wstring& extension)
{
    const auto isUnsafe = [](wchar_t letter) {
        return letter == L'/' || letter == L'\\' || QChar::category(static_cast<uint>(letter)) == QChar::Other_Control;
    };
    std::replace_if(name.begin(), name.end(), isUnsafe, L'_');

    const std::wstring folder = tund::LogManager::Get()->GetLogsFolder();
    const long nameBytes = NameBytesOf(folder);
    const auto candidate = [&](const std::wstring& ending) {
        return tund::FilePath::Combine(folder, Shortened(name, ending, nameBytes) + ending);
    };
    std::wstring path = candidate(extension);
    for (int number = 2; tund::FileInfo(path).IsFile(); ++number)
        path = candidate(L"(" + std::to_wstring(number) + L")" + extension);
    return path;
}

} // namespace vesk
