/*
 * Holds the product's own version and checks, splits and compares version texts.
 */
#include <vesk/VeskVersionUtils.h>

#include <rox/AppVersion.h>
#include <tund/StringUtil.h>

#include <QString>
#include <QStringList>

namespace vesk::VeskVersionUtils {
namespace {

constexpr AppVersion ProductVersion{3, 1, 0, 0};

std::optional<AppVersion> Parse(const std::wstring& version)
{
    return AppVersion::Parse(tund::StringUtil::ToString(version));
}

} // namespace

std::wstring GetProductVersion()
{
    return tund::StringUtil::ToWString(ProductVersion.ToString());
}

std::wstring InferVersion(const std::wstring& version, VersionInfoKey key)
{
    return QString::fromStdWString(version).split('.').value(static_cast<int>(key)).toStdWString();
}

bool ValidateAuthorizationType(const std::wstring& version)
{
    return Parse(version).has_value();
}

int CompareToProductVersion(const std::wstring& version)
{
    const AppVersion other = Parse(version).value_or(AppVersion());
    return (ProductVersion < other) - (other < ProductVersion);
}

} // namespace vesk::VeskVersionUtils
