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
#include <tund/IUiDocumentViewManager.h>

#include <QTest>

namespace {

using namespace support;

constexpr int Elements = 100'000;
constexpr int Rounds = 15;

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

    tund::IDocument* OpenFromCloud()
    {
        bench::Require(m_page.Open(demo::Pipes) == replies::Ok, "opening the work unit");
        return Current();
    }

    tund::IDocument* OpenFile() const
    {
        tund::ICommandManager::Get()->SendCommand(L"joOpenProjectCmd", {{L"filepath", m_path}});
        bench::Require(Current(), "opening the file");
        return Current();
    }

    void SaveToCloud() { m_page.Save(); }
    static void SaveFile() { tund::ICommandManager::Get()->SendCommand(L"joSaveProjectCmd"); }

private:
    static tund::IDocument* Current() { return tund::IDocumentManager::Get()->GetCurrentDocument(); }

    const std::wstring m_path = Sandbox::Path("large.vesk").toStdWString();
    std::unique_ptr<host::Application> m_application;
    Page m_page;
};

/// The two sides take turns, so that a change in the machine's load meets both, and each goes first in every
/// other round. A first round of each warms the caches and is not counted.
double MedianRatio(const std::function<double()>& cloud, const std::function<double()>& local)
{
    cloud();
    local();
    std::vector<double> ratios;
    for (int round = 0; round < Rounds; ++round) {
        double cloudSeconds = 0;
        double localSeconds = 0;
        if (round % 2 == 0) {
            cloudSeconds = cloud();
            localSeconds = local();
        } else {
            localSeconds = local();
            cloudSeconds = cloud();
        }
        ratios.push_back(cloudSeconds / localSeconds);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[Rounds / 2];
}

double OpenSeconds(const std::function<void()>& open)
{
    tund::IDocumentManager::Get()->CloseAllDocuments();
    return bench::Seconds(1, 1, open);
}

double SaveSeconds(tund::IDocument* document, const std::function<void()>& save)
{
    tund::IUiDocumentViewManager::Get()->OpenUiDocument(document);
    AddComponent(*document, L"新管段");
    PaintWhatIsPending();
    const double seconds = bench::Seconds(1, 1, save);
    bench::Require(!document->IsModified() && WaitForJobs(), "the save");
    return seconds;
}

double OpenVersusRead()
{
    LargeWorkUnit large;
    return MedianRatio([&] { return OpenSeconds([&] { large.OpenFromCloud(); }); },
                       [&] { return OpenSeconds([&] { large.OpenFile(); }); });
}

double SaveVersusWrite()
{
    LargeWorkUnit large;
    tund::IDocument* workUnit = large.OpenFromCloud();
    tund::IDocument* file = large.OpenFile();
    return MedianRatio([&] { return SaveSeconds(workUnit, [&] { large.SaveToCloud(); }); },
                       [&] { return SaveSeconds(file, LargeWorkUnit::SaveFile); });
}

const bench::Figure openFigure("open-vs-read", 1.5, OpenVersusRead);
const bench::Figure saveFigure("save-vs-write", 1.5, SaveVersusWrite);

} // namespace
