#pragma once

#include <zelt/Pallet.h>

class QTreeWidget;

namespace zelt {

/// A line of the link filter. One with children shows their state, whatever its own flag says.
struct ZeltFilterItem
{
    std::wstring category;
    std::wstring filterName;
    std::wstring filterCode;
    bool checked = false;
    std::vector<ZeltFilterItem> children = {};
};

/// Asks which models of a work unit are to be linked.
class ZeltLinkFilter
{
public:
    enum class Result { Confirmed = 0, Cancelled = 1 };

    ZeltLinkFilter(const std::wstring& title, const std::wstring& message);

    void addGroup(ZeltFilterItem group);
    const std::vector<ZeltFilterItem>& items() const { return m_groups; }

    Result show();

    /// The codes of the wholly checked items. "all" comes first when every item is checked.
    std::vector<std::wstring> getSelectedCodes() const;

private:
    QWidget m_content;
    QTreeWidget* m_tree;
    std::vector<ZeltFilterItem> m_groups;
    Pallet m_pallet;
};

} // namespace zelt
