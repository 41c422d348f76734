/*
 * Checks the state that ties work units named in a journal to those of the project it is replayed
 * in. The fixture fills a project and hands its id to the shared state object; the tests then look
 * up ids by name, add mappings and change owners.
 */
#include "support/AddinTest.h"

#include "ROXSettings/VeskCollaborationJournalState.h"

using namespace support;
using namespace testing;
namespace admin = rox::admin;

namespace {

class JournalState : public AddinTest
{
protected:
    JournalState()
    {
        admin::AddProject({"replay", "回放", demo::Designer1});
        admin::SetMember("replay", demo::Designer2);
        admin::AddTeam("replay", {"first", "一组"});
        admin::AddTeam("replay", {"second", "二组"});
        admin::AddWorkUnit({"saved-a", "A", "first", demo::Designer2});
        // With saved-a there are now two work units named A, so a lookup by name has to choose
        // between an unpublished and a published one.
        for (const auto& [id, name] : {std::pair("published-a", "A"), std::pair("published-b", "B")}) {
            admin::Version version;
            version.publish = true;
            admin::PutVersion(admin::AddWorkUnit({id, name, "second", demo::Designer2}), version);
        }
        state.SetProjectId(L"replay");
    }

    vesk::CollaborationJournalState& state = *vesk::CollaborationJournalState::Get();
};

} // namespace

TEST_F(JournalState, FindsTheWorkUnitsOfTheReplayByName)
{
    EXPECT_EQ(state.GetDatasetName(L"published-b"), L"B");
    EXPECT_EQ(state.GetReplayDatasetId(L"A", false), L"saved-a");
    EXPECT_EQ(state.GetReplayDatasetId(L"B", false), L"published-b");
    EXPECT_EQ(state.GetReplayDatasetId(L"a", false), L"");

    EXPECT_TRUE(state.AddDatasetIdMapping(L"1", L"B"));
    EXPECT_TRUE(state.AddDatasetIdMapping(L"2", L"A"));
    // A is already mapped to 2, so a second id for it is refused and the first mapping stays.
    EXPECT_FALSE(state.AddDatasetIdMapping(L"3", L"A"));
    EXPECT_THAT(state.GetMappedDatasetIds(), ElementsAre(L"2", L"1"));
    // A mapping outranks the search by name, but passing true bypasses it and finds the published
    // unit.
    EXPECT_EQ(state.GetReplayDatasetId(L"A", false), L"2");
    EXPECT_EQ(state.GetReplayDatasetId(L"A", true), L"published-a");
}

TEST_F(JournalState, MakesTheUserOwnerOfEveryWorkUnit)
{
    EXPECT_FALSE(state.UpdateDatasetOwners(L"unknown"));
    EXPECT_TRUE(state.UpdateDatasetOwners(L"replay"));
    EXPECT_THAT(admin::GetWorkUnits("replay"),
                AllOf(SizeIs(3), Each(Field(&rox::DatasetDescription::ownerId, L"user-designer1"))));
}
