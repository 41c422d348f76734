#pragma once

#include <tund/IElement.h>

namespace tund {

enum class FilterAction { LeaveOut = 0, Load = 1 };

/// What to do with the elements whose parameter has exactly this value.
struct IDatasetActionFilter
{
    std::wstring parameter;
    std::wstring code;
    FilterAction action = FilterAction::Load;

    void Serialize(Archive& archive);
};

/// Chooses the elements of a linked work unit. The first child that matches an element decides. An
/// element that none matches is loaded, unless the filter lists what to load.
class IDatasetLogicalOrFilter : public ElementOf<IDatasetLogicalOrFilter>
{
public:
    static constexpr char ClassName[] = "DatasetFilter";

    explicit IDatasetLogicalOrFilter(std::wstring datasetId = {}, std::vector<IDatasetActionFilter> children = {});

    const std::wstring& GetDatasetId() const { return m_datasetId; }
    const std::vector<IDatasetActionFilter>& GetChildren() const { return m_children; }
    bool Admits(const IElement& element) const;

    void Serialize(Archive& archive) override;

private:
    std::wstring m_datasetId;
    std::vector<IDatasetActionFilter> m_children;
};

using IDatasetFilter = IDatasetLogicalOrFilter;

/// Keeps a document's filters under names that it gives them.
namespace IDatasetFilterManager {
std::vector<IDatasetFilter*> GetFilters(const IDocument& document);
const IDatasetFilter* FindFilter(const IDocument& document, const std::wstring& name);
const IDatasetFilter& AddFilter(IDocument& document, const std::wstring& datasetId,
                                std::vector<IDatasetActionFilter> children);
bool DeleteFilter(IDocument& document, const std::wstring& name);
} // namespace IDatasetFilterManager

} // namespace tund
