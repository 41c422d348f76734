#include <support/Demo.h>
#include <support/Figure.h>
#include <support/LinkedAddin.h>
#include <support/Models.h>
#include <support/Page.h>
#include <support/Running.h>
#include <support/Sandbox.h>

#include <os/Paths.h>
#include <rox/Admin.h>
#include <tund/IDocumentManager.h>
#include <vesk/ICollaborationProjectConfigs.h>
#include <vesk/WriteParseProjectConfigUtils.h>

namespace {

using namespace support;

const vesk::CollaborationLevelConfigSet& LevelsOf(const tund::IDocument& document)
{
    return *vesk::ICollaborationProjectConfigs::Get(&document)->GetLevelConfigSet();
}

void AddAndRenameInCloud(vesk::CollaborationLevelConfigSet levels)
{
    levels.GetLevelConfigsFW().front().name = L"首层";
    levels.GetLevelConfigsFW().push_back({L"level-3f", L"3F", 6000});
    std::wstring text;
    bench::Require(vesk::WriteParseProjectConfigUtils::WriteLevelSet(levels, text), "writing the level set");
    rox::admin::PutConfig(demo::Building1, rox::ConfigType::LevelSet, QString::fromStdWString(text));
}

/// From the page's request to its reply, in a saved document. The views are painted afterwards.
double UpdateSeconds(Page& page, tund::IDocument& document, int elements)
{
    AddComponents(document, elements - static_cast<int>(document.GetAllElements().size()));
    const auto undo = [&] {
        if (LevelsOf(document).GetLevelConfig(L"level-3f"))
            document.Undo();
        document.SetModified(false);
    };
    const auto update = [&] {
        page.Send("updatesubitemlevel");
        bench::Require(LevelsOf(document).GetLevelConfig(L"level-3f"), "the update");
    };
    // A model that has just grown pays once for what it has not yet touched: the first rounds are not counted.
    // The sizes cannot take turns, since a model does not shrink, so each has many rounds.
    bench::Seconds(1, 3, update, undo);
    const double seconds = bench::Seconds(15, 3, update, undo);
    undo();
    return seconds;
}

double LevelUpdateGrowth()
{
    Sandbox::FillStore();
    UseBlankPage(os::HomeDirectory());
    const auto application = StartHost();
    Page page;
    bench::Require(LogIn(demo::Designer1, demo::Password) && page.Open(demo::Pipes) == replies::Ok, "opening");

    tund::IDocument& document = *tund::IDocumentManager::Get()->GetCurrentDocument();
    AddAndRenameInCloud(LevelsOf(document));
    const double small = UpdateSeconds(page, document, 1'000);
    return UpdateSeconds(page, document, 100'000) / small;
}

const bench::Figure levelUpdateGrowth("level-update-growth", 2, LevelUpdateGrowth);

} // namespace
