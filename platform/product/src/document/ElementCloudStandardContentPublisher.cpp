/*
 * Fills in the parts of a dataset upload that are drawn from the document: the names of its link
 * views and, when publishing, a JSON filter of the standard codes in use. CollectCodes groups the
 * codes by category, and MakeElementFilter turns each category into a group with one child per
 * code.
 */
#include <vesk/ElementCloudStandardContentPublisher.h>

#include <rox/ICollaborationProjectManager.h>
#include <tund/IDocument.h>
#include <tund/ILinkModelView.h>
#include <tund/StringUtil.h>
#include <vesk/Component.h>
#include <vesk/VeskDocumentFamilyUpdateUtils.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vesk {
namespace {

/// By category and then by standard code, the name of the first component that has both.
using CodeNames = std::map<std::wstring, std::map<std::wstring, std::wstring>>;

CodeNames CollectCodes(const tund::IDocument& document)
{
    const std::wstring key = StandardCodeParameter;
    CodeNames names;
    for (const tund::IElement* element : document.GetAllElements()) {
        // Elements without the parameter, or that are not a Component, are passed over. If "Door"
        // and then "Gate" share a category and code, try_emplace keeps "Door".
        if (const auto code = element->GetParameter(key); code && dynamic_cast<const Component*>(element))
            names[element->GetCategory().GetGuidString()].try_emplace(*code, element->GetName());
    }
    return names;
}

QJsonObject FilterItem(const std::wstring& specialty, const std::wstring& name, const std::wstring& code)
{
    return {{"category", QString::fromStdWString(specialty)},
            {"filterName", QString::fromStdWString(name)},
            {"filterCode", QString::fromStdWString(code)}};
}

} // namespace

const ElementCloudStandardContentPublisher* ElementCloudStandardContentPublisher::Get()
{
    static const ElementCloudStandardContentPublisher publisher;
    return &publisher;
}

std::string ElementCloudStandardContentPublisher::MakeElementFilter(const tund::IDocument& document,
                                                                    const std::wstring& specialty)
{
    QJsonArray groups;
    // Both maps are sorted, so groups come in order of category GUID and children in order of
    // code, whatever the order of elements. A document without codes gives an empty array.
    for (const auto& [category, codes] : CollectCodes(document)) {
        QJsonArray children;
        for (const auto& [code, name] : codes)
            children.append(FilterItem(specialty, name, code));

        const auto info = VeskCategoryInfoUtilsHandler::Get()->GetUtils()->GetCategoryInfo(category);
        // A category without info still gets a group, under a fallback name. The group itself
        // carries no code.
        QJsonObject group = FilterItem(specialty, info ? info->displayName : L"其他", {});
        group["children"] = children;
        groups.append(group);
    }
    return QJsonDocument(groups).toJson(QJsonDocument::Compact).toStdString();
}

void ElementCloudStandardContentPublisher::Describe(const tund::IDocument& document, rox::DatasetUpload& upload) const
{
    for (const tund::ILinkModelView* view : tund::ILinkModelView::GetAll(document))
        upload.linkViewNames.push_back(view->GetName());

    // The filter needs the dataset's specialty, so it is made only for a publishing upload of a
    // document that has a dataset. The view names above are added in either case.
    if (const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(&document);
        dataset && upload.publish) {
        const rox::DatasetDescription description = rox::ICollaborationProjectManager::Get()->GetDatasetDescription(
            tund::StringUtil::ToString(dataset->GetId()));
        upload.elementFilter = MakeElementFilter(document, description.specialty);
    }
}

} // namespace vesk
