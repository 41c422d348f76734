#pragma once

#include <tund/ElementId.h>
#include <vesk/ZeltExplorer.h>

#include <QTreeWidget>

namespace host {

/// Lists the shown document's views, levels, grids and links. A click opens a view or selects an element.
class Browser : public QTreeWidget, private vesk::ZeltDisplayAndPickFilterBoard
{
    Q_OBJECT

public:
    Browser();
    ~Browser() override;

    void Update();

private:
    using Row = std::pair<tund::ElementId, QString>;
    using Group = std::pair<QString, std::vector<Row>>;

    static std::vector<Group> CollectGroups();
    void RefreshLinkTree(const tund::ILinkDocumentElement* link, vesk::SpecialtyType specialty) override;
    void Fill();
    void ShowSelection();
    void PassOnSelection();

    std::vector<Group> m_groups;
};

} // namespace host
