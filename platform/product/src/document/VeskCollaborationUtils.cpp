#include <vesk/VeskCollaborationUtils.h>

#include <tund/IDataset.h>

namespace vesk {

bool VeskCollaborationUtils::IsNewDataset(const tund::IDocument* document)
{
    const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(document);
    return dataset && dataset->IsNew();
}

} // namespace vesk
