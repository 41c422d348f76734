/*
 * Provides the fixture shared by the configuration tests: it opens work units, runs commands,
 * edits the document and reads the cloud's side. ExpectNoChange rests on NoticeOf and compares a
 * snapshot taken before the command with one taken after it. The helpers work on the document that
 * is current when they are called, so a work unit has to be opened first.
 */
#pragma once

#include <support/AddinTest.h>

#include <tund/Archive.h>
#include <tund/IModelView.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <vesk/ProjectConfigUtils.h>
#include <vesk/WriteParseProjectConfigUtils.h>

#include <QProcess>

namespace config {

using namespace support;
using rox::ConfigType;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::UnorderedElementsAre;

inline constexpr wchar_t UpdateLevels[] = L"veskUpdateLevelCommand";
inline constexpr wchar_t UpdateGrids[] = L"veskUpdateGridCommand";
inline constexpr wchar_t UpdateCoordinates[] = L"veskUpdateCoordinateCommand";
inline constexpr wchar_t UploadLevels[] = L"veskUploadCollaborationLevelCommand";
inline constexpr wchar_t UploadGrids[] = L"veskUploadCollaborationGridCommand";
inline constexpr wchar_t UploadCoordinates[] = L"veskUploadCollaborationCoordinateCommand";

// Keeps the order of the vector, so callers can check order as well as names.
template <class Element>
QStringList NamesOf(const std::vector<Element*>& elements)
{
    QStringList names;
    for (const Element* element : elements)
        names.append(QString::fromStdWString(element->GetName()));
    return names;
}

class ConfigTest : public AddinTest
{
protected:
    /// Leaves no trace of the opening: no notice, no warning and no modified flag.
    void Open(const QString& datasetId)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on. Prompts that the
        // opening raises must be scripted before the call.
        ASSERT_EQ(page.Open(datasetId), replies::Ok);
        Document().SetModified(false);
        record.Clear();
    }

    /// Runs the command and gives the notices that it showed, one a line.
    QString NoticeOf(const std::wstring& commandId)
    {
        // Cleared first, so the result holds this command's notices alone and record.notices can
        // still be read afterwards.
        record.notices.clear();
        Run(commandId);
        prompts.Verify();
        return record.notices.join('\n');
    }

    /// The command shows that notice and changes nothing. Ids that a rollback gave up do not count.
    void ExpectNoChange(const std::wstring& commandId, const QString& notice)
    {
        // The undo names catch a step that was committed without altering an element, which the
        // bytes alone would miss.
        const auto state = [] { return std::tuple(Content(), Document().GetUndoNames(), Document().IsModified()); };
        const auto before = state();
        EXPECT_EQ(NoticeOf(commandId), notice);
        EXPECT_TRUE(state() == before) << "The document has changed";
    }

    /// One step of a person's own.
    static void Edit(const std::function<void()>& change)
    {
        const auto transaction = tund::IUserTransaction::Create(&Document(), L"编辑");
        // An ASSERT inside the change leaves only the change, and the commit still runs. An
        // exception, such as the one from Named, skips the commit.
        change();
        ASSERT_TRUE(transaction->Commit());
    }

    template <class T = tund::IElement>
    static T& Named(const std::wstring& name)
    {
        T* element = FindByName<T>(Document(), name);
        // Throwing lets callers use the result as a reference without a check of their own.
        if (!element)
            throw std::logic_error("No such element: " + QString::fromStdWString(name).toStdString());
        return *element;
    }

    static void ShowView(const std::wstring& name)
    {
        auto* views = tund::IUiDocumentViewManager::Get();
        views->SetCurrentUiView(
            views->CreateUiView(Document().GetRuntimeId(), Named<tund::IModelView>(name).GetElementId()));
    }

    static const vesk::ICollaborationProjectConfigs& Configs()
    {
        return *vesk::ICollaborationProjectConfigs::Get(&Document());
    }

    static std::shared_ptr<rox::ICollaborationProject> Project()
    {
        return rox::ICollaborationProject::Load(demo::Project.toStdWString());
    }

    static int CloudVersion(ConfigType type, const QString& buildingId = demo::Building1)
    {
        // value() throws if the cloud holds no such config, so ask rox::admin::GetConfig directly
        // where absence is expected.
        return rox::admin::GetConfig(buildingId, type).value().version;
    }

    static void Admin(const QStringList& arguments)
    {
        // Waits for the program to end, so the cloud has changed by the time this returns.
        ASSERT_EQ(QProcess::execute(Sandbox::Program("vesk-admin"), arguments), 0);
    }

private:
    static QByteArray Content()
    {
        QByteArray bytes;
        tund::Archive archive = tund::Archive::Writing(bytes);
        // Elements are written in the document's order, so a different order counts as a change
        // too.
        for (tund::IElement* element : Document().GetAllElements())
            archive(*element);
        return bytes;
    }
};

} // namespace config
