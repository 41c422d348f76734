#pragma once

#include <tund/IDataset.h>

namespace vesk {

/// Gives a version the names of its link views and, when it is published, the filter by which others
/// choose what to link of it.
class ElementCloudStandardContentPublisher : public tund::IContentPublisher
{
public:
    static const ElementCloudStandardContentPublisher* Get();

    /// A JSON array with one item for each category of components, and below it one for each standard code.
    static std::string MakeElementFilter(const tund::IDocument& document, const std::wstring& specialty);

    void Describe(const tund::IDocument& document, rox::DatasetUpload& upload) const override;
};

} // namespace vesk
