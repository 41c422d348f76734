#include <support/Demo.h>
#include <support/Figure.h>
#include <support/LinkedAddin.h>
#include <support/Models.h>
#include <support/Page.h>
#include <support/Running.h>
#include <support/Sandbox.h>

#include <os/Paths.h>
#include <rox/Admin.h>
#include <tund/ICommandManager.h>
#include <tund/IDocumentManager.h>

#include <QTest>

namespace {

using namespace support;

constexpr int Elements = 100'000;
constexpr int Rounds = 9;

/// A person sees an edit before saving it, so painting it is no part of either save.
void PaintWhatIsPending()
{
    for (int turn = 0; turn < 5; ++turn)
        QTest::qWait(20);
}

/// The host, with the same large content as the demo's pipes and as a local file.
class LargeWorkUnit
{
public:
    LargeWorkUnit()
    {
        Sandbox::FillStore();
        rox::admin::Version version = rox::admin::GetVersions(demo::Pipes).back();
        const auto document = tund::IDocument::FromBytes(version.bytes);
        AddComponents(*document, Elements);
        version.bytes = document->ToBytes();
        rox::admin::PutVersion(demo::Pipes, version);
        bench::Require(document->WriteFile(m_path), "writing the local file");

        UseBlankPage(os::HomeDirectory());
        m_application = StartHost();
        bench::Require(LogIn(demo::Designer1, demo::Password), "the login");
    }

    void OpenFromCloud() { bench::Require(m_page.Open(demo::Pipes) == replies::Ok, "opening the work unit"); }

    void OpenFile() const
    {
        tund::ICommandManager::Get()->SendCommand(L"joOpenProjectCmd", {{L"filepath", m_path}});
        bench::Require(Current(), "opening the file");
    }

    /// The time that one save of an edited document holds the UI thread.
    static double SaveSeconds(const std::function<void()>& save)
    {
        const auto edit = [] {
            bench::Require(WaitForJobs(), "the upload");
            AddComponent(*Current(), L"新管段");
            PaintWhatIsPending();
        };
        return bench::Seconds(
            Rounds, 1,
            [&] {
                save();
                bench::Require(!Current()->IsModified(), "the save");
            },
            edit);
    }

    void SaveToCloud() { m_page.Save(); }
    static void SaveFile() { tund::ICommandManager::Get()->SendCommand(L"joSaveProjectCmd"); }

    static void Close()
    {
        bench::Require(WaitForJobs(), "the upload");
        tund::IDocumentManager::Get()->CloseAllDocuments();
    }

private:
    static tund::IDocument* Current() { return tund::IDocumentManager::Get()->GetCurrentDocument(); }

    const std::wstring m_path = Sandbox::Path("large.vesk").toStdWString();
    std::unique_ptr<host::Application> m_application;
    Page m_page;
};

double OpenVersusRead()
{
    LargeWorkUnit large;
    const double cloud = bench::Seconds(
        Rounds, 1, [&] { large.OpenFromCloud(); }, LargeWorkUnit::Close);
    return cloud / bench::Seconds(
                       Rounds, 1, [&] { large.OpenFile(); }, LargeWorkUnit::Close);
}

double SaveVersusWrite()
{
    LargeWorkUnit large;
    large.OpenFromCloud();
    const double cloud = large.SaveSeconds([&] { large.SaveToCloud(); });
    large.Close();
    large.OpenFile();
    return cloud / large.SaveSeconds(LargeWorkUnit::SaveFile);
}

const bench::Figure openFigure("open-vs-read", 1.5, OpenVersusRead);
const bench::Figure saveFigure("save-vs-write", 1.5, SaveVersusWrite);

} // namespace
