#pragma once

#include <set>
#include <string>
#include <vector>

namespace vesk {

/// What a local level or grid gets when the project takes its name.
inline constexpr wchar_t ClashSuffix[] = L"-01";

/// Appends the suffix until none of the elements has that name and it is not reserved.
template <class Element>
std::wstring GetFreeName(std::wstring name, const std::wstring& suffix, const std::vector<Element*>& elements,
                         std::set<std::wstring> reserved = {})
{
    for (const Element* element : elements)
        reserved.insert(element->GetName());
    while (reserved.count(name) > 0)
        name += suffix;
    return name;
}

template <class Record>
std::set<std::wstring> NamesOf(const std::vector<Record>& records)
{
    std::set<std::wstring> names;
    for (const Record& record : records)
        names.insert(record.name);
    return names;
}

} // namespace vesk
