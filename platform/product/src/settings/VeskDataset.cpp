#include <vesk/IVeskDataset.h>

#include "ProjectSettings.h"
#include "components/ComponentDatabase.h"

#include <tund/FileSystem.h>
#include <vesk/CollaborationProjectSettingForPS.h>
#include <vesk/VeskFilePathSettings.h>

#include <QJsonDocument>

namespace vesk {
namespace {

constexpr char VersionKey[] = "version";
constexpr char SystemTypesKey[] = "systemTypes";
constexpr char FittingsKey[] = "fittings";

QJsonObject ReadObject(const std::wstring& path)
{
    return QJsonDocument::fromJson(tund::FileUtility::Load(path).value_or(QByteArray())).object();
}

QJsonObject Defaults()
{
    return ReadObject(VeskFilePathSettings::DefaultDatasetFilePath());
}

/// The defaults, with each table that the project has in place of theirs.
QJsonObject Merged(const rox::ProjectSettings& project)
{
    QJsonObject settings = Defaults();
    const QJsonObject tables = QJsonDocument::fromJson(QByteArray::fromStdString(project.content)).object();
    for (auto table = tables.begin(); table != tables.end(); ++table)
        settings[table.key()] = table.value();
    settings[VersionKey] = project.version;
    return settings;
}

void KeepSystemTypes(const RecoverDataInfo& recover, const QJsonObject& earlier, QJsonObject& settings)
{
    const QJsonObject earlierTypes = earlier[SystemTypesKey].toObject();
    QJsonObject types = settings[SystemTypesKey].toObject();
    for (const std::wstring& type : recover.systemTypes) {
        if (const QString name = QString::fromStdWString(type); !types.contains(name))
            types[name] = earlierTypes[name].toString("#808080");
    }
    settings[SystemTypesKey] = types;
}

} // namespace

std::optional<rox::ProjectSettings> FetchWorkingProjectSettings()
{
    const auto project =
        rox::ICollaborationProject::Load(CollaborationProjectSettingForPS::Instance()->GetWorkingProjectId());
    rox::ProjectSettings settings;
    if (!project || !project->GetProjectSettings(settings))
        return std::nullopt;
    return settings;
}

tund::OwnerPtr<IVeskDataset> IVeskDataset::Create(const std::wstring& datasetFile, const std::wstring& productDatabase)
{
    if (!tund::FileInfo(productDatabase).IsFile())
        return nullptr;
    return tund::MakeOwner<IVeskDataset>(datasetFile, productDatabase);
}

IVeskDataset::IVeskDataset(std::wstring datasetFile, std::wstring productDatabase)
    : m_file(std::move(datasetFile))
    , m_productDatabase(std::move(productDatabase))
{}

QJsonObject IVeskDataset::GetSettings() const
{
    const QJsonObject stored = ReadObject(m_file);
    return stored.isEmpty() ? Defaults() : stored;
}

std::optional<int> IVeskDataset::GetSettingsVersion() const
{
    const QJsonValue version = ReadObject(m_file).value(VersionKey);
    return version.isDouble() ? std::optional(version.toInt()) : std::nullopt;
}

bool IVeskDataset::InitSettings(const RecoverDataInfo& recover, std::wstring* reason)
{
    const std::optional<rox::ProjectSettings> project = FetchWorkingProjectSettings();
    if (!project)
        return false;
    QJsonObject settings = Merged(*project);
    KeepSystemTypes(recover, GetSettings(), settings);
    return Write(settings, reason);
}

bool IVeskDataset::UpdateAllComponentId(IdMap& componentIds, IdMap& publicIds) const
{
    const ComponentDatabase database(m_productDatabase);
    publicIds = database.GetPublicIds();
    componentIds.clear();
    for (const auto& [id, publicId] : publicIds)
        componentIds.emplace(publicId, id);
    return !publicIds.empty();
}

bool IVeskDataset::ReplaceFittingComponentId(const IdMap& componentIds)
{
    QJsonObject settings = GetSettings();
    QJsonObject fittings = settings[FittingsKey].toObject();
    for (QJsonValueRef fitting : fittings) {
        if (const auto id = componentIds.find(fitting.toString().toStdWString()); id != componentIds.end())
            fitting = QString::fromStdWString(id->second);
    }
    settings[FittingsKey] = fittings;
    return Write(settings);
}

bool IVeskDataset::UploadSoftwareConfig(const std::wstring& projectId) const
{
    const auto project = rox::ICollaborationProject::Load(projectId);
    return project && project->UploadProjectSettings(QJsonDocument(GetSettings()).toJson().toStdString());
}

bool IVeskDataset::Write(const QJsonObject& settings, std::wstring* reason) const
{
    return tund::FileUtility::Save(m_file, QJsonDocument(settings).toJson(), reason);
}

VeskDocument* VeskDocument::Get()
{
    static VeskDocument document;
    return &document;
}

IVeskDataset* VeskDocument::Dataset(const std::wstring& datasetFile, const std::wstring& productDatabase)
{
    m_dataset = IVeskDataset::Create(datasetFile, productDatabase);
    return m_dataset.get();
}

IVeskDataset* VeskDocument::CurrentDataset(std::wstring* reason)
{
    return Dataset(VeskFilePathSettings::GetCurrentDatasetFilePath(),
                   VeskFilePathSettings::GetCurrentProductDBFilePath(reason));
}

} // namespace vesk
