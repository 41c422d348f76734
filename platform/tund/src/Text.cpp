/*
 * Wraps Qt for string conversion, trimming, splitting, GUIDs and translation; narrow strings are
 * UTF-8 throughout.
 */
#include <tund/GuidUtils.h>
#include <tund/StringUtil.h>
#include <tund/TranslatorManager.h>

#include <QCoreApplication>
#include <QStringList>

namespace tund {

std::string StringUtil::ToString(const std::wstring& text)
{
    return QString::fromStdWString(text).toStdString();
}

std::wstring StringUtil::ToWString(const std::string& text)
{
    return QString::fromStdString(text).toStdWString();
}

std::wstring StringUtil::TrimSpace(const std::wstring& text)
{
    return QString::fromStdWString(text).trimmed().toStdWString();
}

std::vector<std::wstring> StringUtil::SplitString(const std::wstring& text, const std::wstring& separator)
{
    std::vector<std::wstring> parts;
    // Empty parts are dropped, so "a;;b" split at ";" gives just a and b.
    for (const QString& part :
         QString::fromStdWString(text).split(QString::fromStdWString(separator), Qt::SkipEmptyParts))
        parts.push_back(part.toStdWString());
    return parts;
}

// Fills placeholders from left to right: "%s of %s" with 2 and 5 gives "2 of 5". Surplus arguments
// are ignored and surplus placeholders stay in the text.
std::wstring StringUtil::FormatWString(const std::wstring& format, const std::vector<std::wstring>& arguments)
{
    const std::wstring placeholder = L"%s";
    std::wstring text = format;
    size_t position = 0;
    for (const std::wstring& argument : arguments) {
        position = text.find(placeholder, position);
        if (position == std::wstring::npos)
            break;
        text.replace(position, placeholder.size(), argument);
        // Moves past the inserted text, so a "%s" within an argument is not filled by the next
        // one.
        position += argument.size();
    }
    return text;
}

QUuid GuidUtils::Generate()
{
    return QUuid::createUuid();
}

std::wstring GuidUtils::ToString(const QUuid& guid)
{
    return guid.toString(QUuid::WithoutBraces).toStdWString();
}

const TranslatorManager* TranslatorManager::Get()
{
    static const TranslatorManager manager;
    return &manager;
}

std::wstring TranslatorManager::Translate(const std::wstring& moduleName, const std::wstring& text) const
{
    // The module name serves as the translation context, and text without a translation comes back
    // unchanged. The temporary strings live until the whole expression ends, so their pointers
    // hold during the call.
    return QCoreApplication::translate(StringUtil::ToString(moduleName).c_str(), StringUtil::ToString(text).c_str())
        .toStdWString();
}

} // namespace tund
