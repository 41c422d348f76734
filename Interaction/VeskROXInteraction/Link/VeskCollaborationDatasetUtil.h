#pragma once

#include "VeskExport.h"

#include <tund/Geometry.h>

#include <string>
#include <vector>

namespace rox {
class ICollaborationProject;
}
namespace tund {
class IDataset;
class IDocument;
class ILinkDocumentElement;
class ILinkDocumentType;
} // namespace tund

namespace vesk {

struct LinkedWorkUnitInfo
{
    bool visible = true;
    std::wstring datasetId;       ///< As the cloud reports it.
    std::wstring linkedDatasetId; ///< As the link holds it.
    int version = -1;
    std::wstring name;
    std::vector<std::wstring> dataCodes;
};

/// Operations on work units and their links. Each group has a source file of its own. None opens a
/// transaction: they change the document inside the caller's.
class VESK_EXPORT CollaborationDatasetUtil
{
public:
    CollaborationDatasetUtil() = delete;

    // Lookups. They give the first match, or null or an empty text.

    static tund::ILinkDocumentElement* GetLinkDocumentElementByDatasetId(tund::IDocument* document,
                                                                         const std::wstring& datasetId);
    static const tund::ILinkDocumentElement* GetLinkDocumentElementByDatasetId(const tund::IDocument* document,
                                                                               const std::wstring& datasetId);
    static tund::ILinkDocumentType* GetLinkDocumentTypeByDatasetId(tund::IDocument* document,
                                                                   const std::wstring& datasetId);
    static std::wstring GetDatasetIdByElement(const tund::ILinkDocumentElement* element);

    /// In the document's order. A link whose work unit the cloud does not know is left out.
    static std::vector<LinkedWorkUnitInfo> GetLinkedWorkUnits(const tund::IDocument* document,
                                                              const std::wstring& hostDatasetId);

    /// Compares exactly. False when the cloud cannot be asked.
    static bool IsNameRepeatWithExisting(const std::wstring& projectId, const std::wstring& name);

    // Linking. The data codes are those to load; "all" loads everything.

    static tund::ILinkDocumentElement* LinkDataset(tund::IDocument* document, const std::wstring& datasetId,
                                                   const std::wstring& datasetName, int version,
                                                   const std::vector<std::wstring>& dataCodes, bool showProgress);
    static tund::ILinkDocumentType* CreateLinkDocumentType(tund::IDocument* document, const std::wstring& datasetId,
                                                           const std::wstring& datasetName, int version,
                                                           const std::vector<std::wstring>& dataCodes);

    // Unlinking and protecting.

    static bool DeleteDataset(tund::IDocument* document, const std::wstring& datasetId);
    static bool DeleteLinkedDatasetFilters(tund::IDocument* document, const std::wstring& datasetId);
    static bool SetLinkedElementCanNotModified(tund::IDocument* document, const std::wstring& datasetId);

    // Placing.

    /// From the latest coordinate of the linked work unit's building into the coordinate that the
    /// document holds. The identity when it cannot be worked out.
    static tund::Matrix4d CalculateLinkedDatasetToHostDatasetLatestTransformMat(
        const rox::ICollaborationProject* project, const tund::IDocument* document, const std::wstring& datasetId);

    /// Records that the link is placed with the latest coordinate version.
    static bool AddOrUpdateLinkedDatasetCoordinateMappingItem(const rox::ICollaborationProject* project,
                                                              tund::IDocument* document, const std::wstring& datasetId);

    /// Does both for a link that is there. A coordinate that cannot be read leaves it where it is.
    static bool UpdateLinkedDatasetCoordinate(const rox::ICollaborationProject* project, tund::IDocument* document,
                                              const std::wstring& datasetId);

    // Product files, components and families.

    static bool LoadCollaborationProjectComponentAndSetting();
    static bool LoadCollaborationFamilys(tund::IDocument* document, const tund::IDataset* dataset);
    static const std::wstring& GetDatasetUpdaterTool();
    static bool SetDatasetUpdaterTool(const std::wstring& path);
};

} // namespace vesk
