/*
 * Fills a two-column tree with name and value rows that describe the current selection. Update
 * throws the old rows away, asks DescribeSelection for new ones and lets FitToRows set the height
 * to match. The rows are plain text copied at that moment, so a later change to the element or the
 * selection shows only after another call of Update.
 */
#include "PropertyPanel.h"

#include "Categories.h"
#include "Commands/Editing.h"
#include "Commands/HostCommand.h"

#include <tund/IDataset.h>
#include <tund/IDocument.h>
#include <tund/ILinkDocument.h>
#include <vesk/Component.h>
#include <vesk/VeskPresetParameterUiUtils.h>
#include <yel/ICoordinate.h>
#include <yel/ILevel.h>

#include <QtMath>

#include <algorithm>

namespace host {
namespace {

using Properties = std::vector<std::pair<QString, QString>>;

QString Format(const tund::Vector3d& point)
{
    // Rounds to whole numbers for display only, so 1234.6 appears as 1235.
    return QString("%1, %2, %3").arg(qRound64(point.x)).arg(qRound64(point.y)).arg(qRound64(point.z));
}

Properties Describe(const tund::IDocument& document)
{
    Properties properties{{"文档", QString::fromStdWString(document.GetName())}};
    if (const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(&document)) {
        properties.emplace_back("类型", "云端工作单元");
        properties.emplace_back("版本", QString::number(dataset->GetDatasetVersion()->GetVersion()));
    } else {
        properties.emplace_back("类型", "本地文档");
    }
    properties.emplace_back("状态", document.IsReadOnly() ? "只读" : "可编辑");
    return properties;
}

Properties Describe(const tund::IElement& element)
{
    const auto* proxy = dynamic_cast<const tund::ILinkElementProxy*>(&element);
    // A link proxy goes by the name of the element it points to, and by its own name when the
    // target cannot be found. The category and the number below still come from the proxy itself.
    const tund::IElement* named = proxy && proxy->GetTargetElement() ? proxy->GetTargetElement() : &element;
    Properties properties{{"名称", QString::fromStdWString(named->GetName())},
                          {"类别", LabelOf(element.GetCategory()) + (proxy ? "（参照）" : "")},
                          {"编号", QString::number(element.GetElementId().AsInt64())}};

    // The first matching type decides which rows appear. The bounding box is the last resort, for
    // elements that are neither level, datum nor coordinate, and an empty box adds no rows because
    // its corners mean nothing.
    if (const auto* level = dynamic_cast<const yel::ILevel*>(&element)) {
        properties.emplace_back("高度", QString::number(qRound64(level->GetElevation())));
    } else if (const auto* datum = dynamic_cast<const yel::Datum*>(&element)) {
        properties.emplace_back("起点", Format(datum->GetEnds().start));
        properties.emplace_back("终点", Format(datum->GetEnds().end));
    } else if (const auto* coordinate = dynamic_cast<const yel::ICoordinate*>(&element)) {
        const yel::Placement& place = coordinate->GetPlacement();
        properties.emplace_back("位置", Format({place.eastWest, place.northSouth, place.elevation}));
        // The angle is held in radians, so a quarter of pi shows as 45°.
        properties.emplace_back("夹角", QString::number(qRadiansToDegrees(place.angleToWorldNorth)) + "°");
    } else if (const tund::Box3d box = element.GetBoundingBox(); !box.IsEmpty()) {
        properties.emplace_back("位置", Format(box.min));
        properties.emplace_back("尺寸", Format(box.max - box.min));
    }
    if (const auto code = element.GetParameter(vesk::StandardCodeParameter))
        properties.emplace_back("编码", QString::fromStdWString(*code));
    return properties;
}

Properties DescribeSelection()
{
    const std::vector<tund::IElement*> selected = SelectedElements();
    if (selected.size() > 1)
        return {{"已选择", QString("%1 个图元").arg(selected.size())}};
    // The document is dereferenced without a check here, so a caller must first make sure that one
    // is shown, as Update does.
    return selected.empty() ? Describe(*ShownDocument()) : Describe(*selected.front());
}

} // namespace

PropertyPanel::PropertyPanel()
{
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setSelectionMode(NoSelection);
    setFocusPolicy(Qt::NoFocus);
    // With no vertical scroll bar, rows beyond the fixed height could not be reached, so each
    // change of the rows has to be followed by FitToRows.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PropertyPanel::Update()
{
    clear();
    setEnabled(vesk::VeskPresetParameterUiUtils::IsPropertyPanelEnabled());
    if (isEnabled() && ShownDocument()) {
        for (const auto& [name, value] : DescribeSelection())
            addTopLevelItem(new QTreeWidgetItem({name, value}));
    }
    // Also runs when no rows were added, so that the panel shrinks after the last document is
    // gone.
    FitToRows();
}

/// The table is as tall as its rows, so that none of them hides below the others.
void PropertyPanel::FitToRows()
{
    constexpr int NarrowestNameColumn = 56;
    setColumnWidth(0, std::max(NarrowestNameColumn, sizeHintForColumn(0)));

    // The frame takes its width at the top and again at the bottom.
    int height = 2 * frameWidth();
    for (int row = 0; row < topLevelItemCount(); ++row)
        height += rowHeight(indexFromItem(topLevelItem(row)));
    // An empty panel keeps room for one line of text. With a frame of 1, a font height of 16 and
    // no rows, the height is max(2, 18) = 18.
    setFixedHeight(std::max(height, 2 * frameWidth() + fontMetrics().height()));
}

} // namespace host
