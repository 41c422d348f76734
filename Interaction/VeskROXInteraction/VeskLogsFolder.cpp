#include "VeskLogsFolder.h"

#include <tund/FileSystem.h>
#include <tund/LogManager.h>

#include <algorithm>

namespace vesk {

std::wstring GetFreePathInLogsFolder(std::wstring name, const std::wstring& extension)
{
    const auto isUnsafe = [](wchar_t letter) {
        return letter == L'/' || letter == L'\\' || QChar::category(static_cast<uint>(letter)) == QChar::Other_Control;
    };
    std::replace_if(name.begin(), name.end(), isUnsafe, L'_');

    const std::wstring stem = tund::FilePath::Combine(tund::LogManager::Get()->GetLogsFolder(), name);
    std::wstring path = stem + extension;
    for (int number = 2; tund::FileInfo(path).IsFile(); ++number)
        path = stem + L"(" + std::to_wstring(number) + L")" + extension;
    return path;
}

} // namespace vesk
