#pragma once

#include <tund/OwnerPtr.h>

#include <QJsonObject>

#include <map>
#include <optional>
#include <set>
#include <string>

namespace vesk {

/// What has to survive when a work unit's settings are replaced.
struct RecoverDataInfo
{
    std::set<std::wstring> systemTypes;
};

/// The specialty settings of one work unit, in a file that follows the working project's settings.
class IVeskDataset
{
public:
    using IdMap = std::map<std::wstring, std::wstring>;

    /// Null when the product database is missing. The settings file need not exist yet.
    static tund::OwnerPtr<IVeskDataset> Create(const std::wstring& datasetFile, const std::wstring& productDatabase);

    IVeskDataset(std::wstring datasetFile, std::wstring productDatabase);

    /// The file's content, or the product's defaults while there is none.
    QJsonObject GetSettings() const;

    /// The version of the project's settings that the file was made from; none without a file.
    std::optional<int> GetSettingsVersion() const;

    /// Writes the file from the project's latest settings, or from the defaults where it has none.
    /// When the project cannot be asked, an existing file stays and the answer is false. Where the file cannot be
    /// written, `reason` says why.
    bool InitSettings(const RecoverDataInfo& recover, std::wstring* reason = nullptr);

    /// Fills the maps from public id to component id, and from component id to public id.
    bool UpdateAllComponentId(IdMap& componentIds, IdMap& publicIds) const;

    /// Has the default fittings name their components by component id instead of public id.
    bool ReplaceFittingComponentId(const IdMap& componentIds);

    /// Stores the settings as the next version of the project's.
    bool UploadSoftwareConfig(const std::wstring& projectId) const;

    /// Takes over the working project's latest settings.
    bool SyncSoftwareConfig() { return InitSettings({}); }

private:
    bool Write(const QJsonObject& settings, std::wstring* reason = nullptr) const;

    std::wstring m_file;
    std::wstring m_productDatabase;
};

/// Keeps the settings of the work unit that is being worked on.
class VeskDocument
{
public:
    static VeskDocument* Get();

    /// Good until the next call. Null as for IVeskDataset::Create.
    IVeskDataset* Dataset(const std::wstring& datasetFile, const std::wstring& productDatabase);

    /// The same over the current files of VeskFilePathSettings. Where the project's database cannot be made,
    /// `reason` says why.
    IVeskDataset* CurrentDataset(std::wstring* reason = nullptr);

private:
    tund::OwnerPtr<IVeskDataset> m_dataset;
};

} // namespace vesk
