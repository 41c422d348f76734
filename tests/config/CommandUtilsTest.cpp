/*
 * Checks the questions asked before a work unit is created or saved (quota, storage, authority,
 * save option) and some small helpers for names, selection and the sample project. The tests
 * change the user's record or a setting in the fake cloud, then call the check directly or run the
 * save command. Failed look-ups are injected with a count, which lets a test tell a refusal from a
 * question that could not be asked.
 */
#include "ConfigTest.h"

#include <Link/VeskCollaborationDatasetUtil.h>
#include <ProjectConfig/VeskCollaborationCommandUtils.h>

#include <os/Settings.h>
#include <tund/IDataset.h>
#include <tund/ISelection.h>
#include <vesk/VeskCollaborationUtils.h>

namespace config {
namespace {

using Utils = vesk::CollaborationCommandUtils;

class CommandUtils : public ConfigTest
{
protected:
    static void ChangeUser(const std::function<void(rox::admin::User&)>& change,
                           const QString& account = demo::Designer1)
    {
        // The whole record is read, changed and written back, so fields that the change does not
        // touch keep their values.
        rox::admin::User user = rox::admin::GetUser(account);
        change(user);
        rox::admin::UpdateUser(user);
    }
};

TEST_F(CommandUtils, WithoutQuotaNoProjectIsCreatedAndThePlatformIsOffered)
{
    ChangeUser([](auto& user) { user.projectLimit = 0; });
    os::SetSetting("product/workStationUrl", "https://platform.example/station");
    tund::IDatasetManager::Get()->CreateDataset({}, L"新建", tund::IDatasetManager::Document::Create);
    const size_t projects = rox::admin::GetProjects().size();

    // The order matters: the save dialog is confirmed first, and only then does the quota stop the
    // creation.
    prompts.Expect("保存工作单元").Press("确定");
    prompts.Expect("注意").Showing("项目额度已用完").Press("前往设计平台");
    Run(L"veskSaveNewDatasetCommand");

    EXPECT_THAT(record.openedUrls, ElementsAre(QUrl("https://platform.example/station")));
    EXPECT_EQ(rox::admin::GetProjects().size(), projects);
    EXPECT_THAT(VisibleText(MainWindow()).toStdString(), testing::HasSubstr("协同项目 0 / 0"));
}

TEST_F(CommandUtils, StorageHasToHoldAHundredMebibytes)
{
    constexpr qint64 Limit = 100 << 20;
    // The space in use is the total less what remains. Setting the total to used + free then
    // leaves exactly free bytes: for free = 1, one byte remains and the warning is due.
    const qint64 used = rox::admin::GetUser(demo::Designer1).storageBytes -
                        static_cast<qint64>(vesk::VeskCollaborationUtils::GetCurrentRemainingStorageSpace());
    // No space at all has its own text. The limit is inclusive: 104857599 free bytes still warn,
    // 104857600 pass.
    const std::pair<qint64, QString> cases[] = {
        {0, "项目额度已用完"}, {1, "已不足100M"}, {Limit - 1, "已不足100M"}, {Limit, ""}};
    for (const auto& [free, warning] : cases) {
        ChangeUser([total = used + free](auto& user) { user.storageBytes = total; });
        if (!warning.isEmpty())
            prompts.Expect(warning).Press("取消");
        EXPECT_EQ(Utils::CheckStorageSpace(), warning.isEmpty()) << free;
    }
    EXPECT_THAT(record.openedUrls, IsEmpty());
}

TEST_F(CommandUtils, OnlyAnAdministratorNeedsNoParticipationSwitch)
{
    EXPECT_TRUE(Utils::CheckAuthority());
    // Both accounts lose the switch, so the account that is logged in is the only difference
    // between the two checks below.
    for (const QString& account : {demo::Designer1, demo::Admin})
        ChangeUser([](auto& user) { user.enterpriseAllowed = false; }, account);

    prompts.Expect("请开启“允许企业账号参与项目”权限").Showing("操作路径").Close();
    EXPECT_FALSE(Utils::CheckAuthority());
    LogIn(demo::Admin);
    EXPECT_TRUE(Utils::CheckAuthority());
}

// A look-up that fails is no refusal: the person is told why it could not be made, and may make it again.
TEST_F(CommandUtils, AChecksFailedLookUpIsToldAsSuch)
{
    const struct
    {
        // The remote operation that the check depends on, which is made to fail.
        const char* operation;
        bool (*check)();
    } checks[] = {
        {"IsEnterpriseAccountAllowed", Utils::CheckAuthority},
        {"GetQuota", Utils::CheckProjectQuote},
        {"GetQuota", Utils::CheckStorageSpace},
    };
    for (const auto& [operation, check] : checks) {
        rox::Faults::FailOperation(operation, rox::ErrorCode::Network(), 1);
        prompts.Expect("设备网络异常，工作单元创建失败。").Press("确定");
        EXPECT_FALSE(check()) << operation;

        rox::Faults::FailOperation(operation, rox::ErrorCode::Server(), 1);
        prompts.Expect("连接服务器时出现问题，工作单元创建失败。").Press("确定");
        EXPECT_FALSE(check()) << operation;

        // The fault lasts for one call, so the retry reaches a working look-up and the check
        // passes within the same call.
        rox::Faults::FailOperation(operation, rox::ErrorCode::Network(), 1);
        prompts.Expect("设备网络异常，工作单元创建失败。").Press("重试");
        EXPECT_TRUE(check()) << operation;
    }
    // A failed look-up must not be taken for an exhausted quota, which would offer the platform's
    // page.
    EXPECT_THAT(record.openedUrls, IsEmpty());
}

TEST_F(CommandUtils, ProductionSavesDistributedForThoseWithoutTheRight)
{
    const auto optionIn = [](const char* environment) {
        os::SetSetting("client/environment", environment);
        return Utils::GetMvdOption();
    };
    // The spelling of the environment's name does not matter: both calls differ only in case and
    // give the same option.
    EXPECT_EQ(optionIn("Production"), vesk::MvdOption::AllData);
    EXPECT_EQ(optionIn("production"), vesk::MvdOption::AllData);
    // From here on the user has no rights, and both environments below give Distributed.
    ChangeUser([](auto& user) { user.rights.clear(); });
    EXPECT_EQ(optionIn("productionstg"), vesk::MvdOption::Distributed);
    EXPECT_EQ(optionIn("test"), vesk::MvdOption::Distributed);
}

TEST_F(CommandUtils, TheSampleTestTakesNoPermissionAndRemembersOnlyAnswers)
{
    // Loads the dataset without the page, so that a permission held afterwards could come only
    // from the check itself.
    const auto load = [](const QString& id) {
        std::string error;
        return tund::IDatasetManager::Get()->LoadDataset(id.toStdWString(), error)->GetDocument();
    };
    EXPECT_FALSE(Utils::IsExampleDataset(load(demo::Pipes)));
    EXPECT_EQ(rox::admin::HolderOf(demo::Pipes), "");

    const tund::IDocument* sample = load(demo::Sample);
    // A failed look-up answers false but is not remembered; otherwise the call after Clear would
    // still say false.
    rox::Faults::FailAll();
    EXPECT_FALSE(Utils::IsExampleDataset(sample));
    rox::Faults::Clear();
    EXPECT_TRUE(Utils::IsExampleDataset(sample));
    // Nothing can be asked now, so true has to come from the answer remembered above.
    rox::Faults::FailAll();
    EXPECT_TRUE(Utils::IsExampleDataset(sample));
}

TEST_F(CommandUtils, NamesAreJoinedAndElementsSelected)
{
    Open(demo::Pipes);
    const std::vector ids{Named(L"给水阀").GetElementId(), Named(L"给水泵").GetElementId()};
    EXPECT_EQ(Utils::GetJoinedNameContent(&Document(), ids), L"给水阀,给水泵");
    // One unknown id empties the whole text; the name that was found is not returned alone.
    EXPECT_EQ(Utils::GetJoinedNameContent(&Document(), {ids[0], tund::ElementId(9999)}), L"");
    // Commas follow the number of entries, not their content: two empty names still give one
    // comma.
    EXPECT_EQ(vesk::JoinWithComma({L"", L""}), L",");
    EXPECT_EQ(vesk::JoinWithComma({}), L"");

    // Selected beforehand to show that the call replaces the selection and does not add to it.
    tund::ISelection::Get()->Add(Named(L"排水干管").GetElementId());
    Utils::SelectAndHighLightElement(&Document(), ids);
    EXPECT_EQ(tund::ISelection::Get()->GetElementIds(), ids);
    EXPECT_EQ(tund::IHighlights::Get()->GetElementIds(), ids);
}

TEST_F(CommandUtils, AWorkUnitsNameRepeatsOnlyExactly)
{
    const auto repeats = [](const wchar_t* name) {
        return vesk::CollaborationDatasetUtil::IsNameRepeatWithExisting(demo::Project.toStdWString(), name);
    };
    EXPECT_TRUE(repeats(L"风管"));
    EXPECT_FALSE(repeats(L"风管 "));
    // A look-up that fails reads as no repetition, even for the name found above.
    rox::Faults::FailAll();
    EXPECT_FALSE(repeats(L"风管"));
}

} // namespace
} // namespace config
