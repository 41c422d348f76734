#pragma once

#include <set>
#include <string>
#include <vector>

namespace vesk {

/// What a local level or grid gets when the project takes its name.
inline constexpr wchar_t ClashSuffix[] = L"-01";

/// Appends the suffix to the element's name until none of the elements, itself included, has that
/// name and it is not reserved.
template <class Element>
void RenameWithSuffix(Element& element, const std::wstring& suffix, const std::vector<Element*>& elements,
                      std::set<std::wstring> reserved = {})
{
    for (const Element* other : elements)
        reserved.insert(other->GetName());

    std::wstring name = element.GetName();
    while (reserved.count(name) > 0)
        name += suffix;
    element.SetName(name);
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
