/*
 * Sends a level set and a space tree through their text forms and back, and feeds the level-set
 * parser broken input. A level set is parsed into an object the caller already holds, with a bool
 * for success, so what remains in that object after a failure matters too. A space tree comes back
 * as an optional instead.
 */
#include <ProjectConfig/SpaceTreeJson.h>

#include <vesk/WriteParseProjectConfigUtils.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace vesk;
using namespace vesk::WriteParseProjectConfigUtils;

TEST(TextForm, ALevelSetComesBackWithoutWhatIsTheDocumentsOwn)
{
    CollaborationLevelConfigSet set;
    set.SetId(L"set");
    set.SetVersion(5);
    // As a double, 0.1 + 0.2 is 0.30000000000000004, so the exact comparison below fails if the
    // writer rounds to fewer than 17 significant digits. The quote and the backslash in the name
    // have to be escaped in JSON.
    CollaborationLevelConfig level{L"a", L"屋面\"\\", 0.1 + 0.2, MajorType::Structure, 20, {}, tund::ElementId(7)};
    level.style.endHead = false;
    set.GetLevelConfigsFW().push_back(level);

    std::wstring text;
    CollaborationLevelConfigSet parsed;
    ASSERT_TRUE(WriteLevelSet(set, text) && ParseLevelSet(text, parsed));
    const CollaborationLevelConfig& back = parsed.GetLevelConfigs().at(0);
    EXPECT_EQ(std::tie(back.id, back.name, back.elevation, back.major, back.finishThickness, back.style.endHead),
              std::tie(level.id, level.name, level.elevation, level.major, level.finishThickness, level.style.endHead));
    // The element id 7 and the version 5 are left behind: the parsed set has an invalid id and
    // version 0.
    EXPECT_FALSE(back.levelId.IsValid());
    EXPECT_EQ(parsed.GetVersion(), 0);

    // JSON has no notation for NaN, so writing has to fail rather than produce text that cannot be
    // read back.
    set.GetLevelConfigsFW()[0].elevation = NAN;
    EXPECT_FALSE(WriteLevelSet(set, text));
}

TEST(TextForm, ADamagedTextChangesNothing)
{
    const std::wstring level = LR"({"id": "a", "name": "1F", "elevation": 0})";
    // Beyond wrong types and missing keys, the million open brackets would exhaust the stack of a
    // parser that recurses without a depth limit, and the last text repeats the level id "a".
    const std::wstring damaged[] = {
        L"",
        L"[]",
        std::wstring(1'000'000, L'['),
        LR"({"id": "s"})",
        LR"({"id": "s", "levels": {}})",
        LR"({"id": "s", "levels": [7]})",
        LR"({"id": "s", "levels": [{"id": "", "name": "1F", "elevation": 0}]})",
        LR"({"id": "s", "levels": [{"id": "a", "name": "1F", "elevation": "0"}]})",
        LR"({"id": "s", "levels": [)" + level + L"," + level + L"]}",
    };
    for (const std::wstring& text : damaged) {
        CollaborationLevelConfigSet set;
        set.SetId(L"before");
        EXPECT_FALSE(ParseLevelSet(text, set)) << text.substr(0, 80);
        // The id set beforehand must survive, so a failed parse may not leave a half-filled set.
        EXPECT_EQ(set.GetId(), L"before");
    }
}

TEST(TextForm, ASpaceTreeComesBack)
{
    const std::string json =
        R"({"id":"b","spaceName":"1#楼","spaceType":"Building","spaceDescription":"","subSpaces":[)"
        R"({"id":"f","spaceName":"1F","spaceType":"Floor","spaceDescription":"首层",)"
        R"("attachValues":{"ArchitectureLevel":0.0,"StructureLevel":-50.0}}]})";
    const std::optional<SpaceItem> tree = ParseSpaceTree(json);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->subSpaces.at(0).levels.value().structure, -50);
    // Compared character for character, so key order, the ".0" of whole numbers and the omission
    // of absent subSpaces and attachValues all count.
    EXPECT_EQ(WriteSpaceTree(*tree), json);
    EXPECT_FALSE(ParseSpaceTree(R"({"id":"b","spaceName":"","spaceType":"","spaceDescription":""})"));
}

} // namespace
