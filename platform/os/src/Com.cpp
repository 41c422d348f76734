/*
 * Converts between UTF-8 and length-prefixed UTF-16, where callers hold a pointer just past the
 * prefix, so all three functions must agree on that offset.
 */
#include <os/Com.h>

#include <QString>

#include <cstring>

namespace os {
namespace {

using LengthPrefix = std::uint32_t;
constexpr std::size_t PrefixUnits = sizeof(LengthPrefix) / sizeof(char16_t);

} // namespace

BSTR AllocateBstr(const std::string& utf8)
{
    const QString text = QString::fromStdString(utf8);
    const LengthPrefix bytes = text.size() * sizeof(char16_t);

    // "ab" takes 2 units of prefix, 2 of text and 1 zeroed terminator; its prefix says 4 bytes,
    // leaving out the terminator.
    auto* block = new char16_t[PrefixUnits + text.size() + 1]();
    std::memcpy(block, &bytes, sizeof bytes);
    std::memcpy(block + PrefixUnits, text.utf16(), bytes);
    return block + PrefixUnits;
}

void FreeBstr(BSTR text)
{
    if (text)
        delete[](text - PrefixUnits);
}

std::string BstrToString(const char16_t* text)
{
    if (!text)
        return {};

    LengthPrefix bytes = 0;
    std::memcpy(&bytes, text - PrefixUnits, sizeof bytes);
    // Going by the prefix keeps text that follows an embedded zero.
    return QString::fromUtf16(text, static_cast<int>(bytes / sizeof(char16_t))).toStdString();
}

} // namespace os
