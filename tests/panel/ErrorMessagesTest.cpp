/*
 * Checks how an error code becomes a category, a prompt with an outcome, and the one-line message
 * of a failed job. The prompt tests queue the expected prompt and the button to press, then pass
 * the error as JSON text to ProcessErrorCode and compare the outcome. The prompt is answered while
 * that call runs, so its expectation has to be queued first. Free disk space is overridden where a
 * test depends on it, since the same error can land in another category on a low disk.
 */
#include "support/AddinTest.h"

#include "VeskCommonUtil.h"

#include <os/DiskSpace.h>

#include <tuple>

using namespace support;
using namespace testing;
using rox::ErrorCode;
using vesk::CommonUtil;
using vesk::ErrorCategory;
using vesk::ErrorOutcome;

namespace {

// In bytes, 1,048,576. The limit tested below is 10 * MiB, or 10,485,760 bytes.
constexpr qint64 MiB = 1 << 20;

class ErrorMessages : public AddinTest
{
protected:
    // Takes text rather than an ErrorCode, so that an empty string and text that is no JSON can be
    // passed too. The fixed title is what the prompts for server messages show as their main text.
    static ErrorOutcome Process(const std::string& errorText)
    {
        return CommonUtil::ProcessErrorCode(errorText, L"保存失败");
    }
};

} // namespace

TEST_F(ErrorMessages, ErrorsFallIntoTheirCategories)
{
    // Status and subcode decide together: 404 alone is a network error, but 404 with 40008 means a
    // tool that is too old. The status still sets limits, as 40034 gives a server message with 499
    // and a plain server error with 500. A 409 with ItemExists needs a text to be shown; without
    // one it falls back to Network.
    const std::pair<ErrorCode, ErrorCategory> cases[] = {
        {ErrorCode::Http(199), ErrorCategory::Server},
        {ErrorCode::Http(200, 40008), ErrorCategory::Network},
        {ErrorCode::Http(404), ErrorCategory::Network},
        {ErrorCode::Http(404, 40008), ErrorCategory::ToolTooOld},
        {ErrorCode::Http(499, 40034), ErrorCategory::ServerMessage},
        {ErrorCode::Http(409, rox::subcodes::ItemExists, L"子项已有此配置"), ErrorCategory::ServerMessage},
        {ErrorCode::Http(409, rox::subcodes::BuildingInUse, L"子项中还有工作单元"), ErrorCategory::ServerMessage},
        {ErrorCode::Http(409, rox::subcodes::ItemExists), ErrorCategory::Network},
        {ErrorCode::Http(500, 40034), ErrorCategory::Server},
        {ErrorCode::Http(5556), ErrorCategory::Program},
        {ErrorCode::Http(12029), ErrorCategory::Network},
        {ErrorCode::Http(12031), ErrorCategory::Server},
        {ErrorCode(rox::errors::Http), ErrorCategory::Unclassified},
        {ErrorCode(-1), ErrorCategory::Unclassified},
        {ErrorCode(1), ErrorCategory::Program},
    };
    for (const auto& [error, category] : cases)
        EXPECT_EQ(CommonUtil::ClassifyErrorCode(error), category) << error.ToJson();

    // Exactly 10 MiB still counts as enough, so WriteCache stays a program error here and turns
    // into DiskFull one byte lower. The DiskFull code itself does not depend on the free space.
    os::OverrideFreeDiskSpace(10 * MiB);
    EXPECT_EQ(CommonUtil::ClassifyErrorCode(ErrorCode(rox::errors::WriteCache)), ErrorCategory::Program);
    EXPECT_EQ(CommonUtil::ClassifyErrorCode(ErrorCode::DiskFull()), ErrorCategory::DiskFull);
    EXPECT_EQ(CommonUtil::ClassifyErrorCode(ErrorCode(rox::errors::CreateFile, L"无法创建文件a：磁盘是只读的")),
              ErrorCategory::Disk);
    os::OverrideFreeDiskSpace(10 * MiB - 1);
    EXPECT_EQ(CommonUtil::ClassifyErrorCode(ErrorCode(rox::errors::WriteCache)), ErrorCategory::DiskFull);
    // The error brings its own text and so keeps the category Disk even below the limit, unlike
    // the WriteCache error above, which has none.
    EXPECT_EQ(CommonUtil::ClassifyErrorCode(ErrorCode(rox::errors::WriteFile, L"无法写入文件a：磁盘读写出错")),
              ErrorCategory::Disk);
}

TEST_F(ErrorMessages, EachCategoryHasItsMessage)
{
    // The columns are the error as JSON, the text that identifies the prompt and what its details
    // must show. With {"msg":3} the message is no string, so the raw JSON is shown instead. The
    // WriteCache row relies on at least 10 MiB being free, and its code 3892314131 would not fit a
    // signed 32-bit int.
    const std::tuple<std::string, const char*, const char*> cases[] = {
        {ErrorCode(rox::errors::WriteCache).ToJson(), "程序仿佛出现了问题，工作单元保存失败。",
         "-请联系客服人员(error code: 3892314131)"},
        {ErrorCode::Http(503).ToJson(), "连接服务器时出现问题，工作单元保存失败。",
         "(error code: 503)\n-您亦可以稍后重试操作"},
        {ErrorCode::Http(507, 0, L"协同存储空间不足").ToJson(), "协同存储空间不足，工作单元保存失败。",
         "-请联系客服人员(error code: 507)"},
        {ErrorCode::Network().ToJson(), "设备网络异常，工作单元保存失败。", "-请检查您的设备网络后重试"},
        {ErrorCode(rox::errors::OutOfMemory).ToJson(), "内存空间不足，工作单元保存失败。", "释放设备内存"},
        {ErrorCode::Http(400, 40008).ToJson(), "工具端版本太低，工作单元保存失败。", "-请使用最新的工具端"},
        {ErrorCode::Http(400, 40034, LR"({"msg":"项目已归档"})").ToJson(), "保存失败", "\n项目已归档"},
        {ErrorCode::Http(400, 40034, LR"({"msg":3})").ToJson(), "保存失败", R"({"msg":3})"},
        {ErrorCode::Http(409, rox::subcodes::ItemExists, L"子项已有此配置").ToJson(), "保存失败", "\n子项已有此配置"},
        {ErrorCode(rox::errors::CreateFile, L"无法创建文件a：磁盘是只读的").ToJson(),
         "无法创建文件a：磁盘是只读的，工作单元保存失败。", "-请检查磁盘或文件夹后重试"},
        {ErrorCode(-1).ToJson(), "由于未知错误工作单元保存失败", ""},
        {"no error code at all", "由于未知错误工作单元保存失败", ""},
    };
    for (const auto& [errorText, text, detail] : cases) {
        prompts.Expect(text).Showing(detail).Press("确定");
        EXPECT_EQ(Process(errorText), ErrorOutcome::Reported) << errorText;
    }
    // Empty text and a default ErrorCode both mean that nothing failed. No prompt is queued for
    // them, so showing one would fail the test.
    EXPECT_EQ(Process(""), ErrorOutcome::NothingToReport);
    EXPECT_EQ(Process(ErrorCode().ToJson()), ErrorOutcome::NothingToReport);
}

TEST_F(ErrorMessages, SomeLeadToAnAction)
{
    prompts.Expect("设备网络异常").Press("重试");
    EXPECT_EQ(Process(ErrorCode::Network().ToJson()), ErrorOutcome::Retry);
    // The server's text makes the difference: this 503 offers a retry, while the 503 without a
    // text in the test above is answered with 确定 and only reported.
    prompts.Expect("协同存储正忙，工作单元保存失败。").Showing("-请稍后重试").Press("重试");
    EXPECT_EQ(Process(ErrorCode::Http(503, 0, L"协同存储正忙").ToJson()), ErrorOutcome::Retry);

    prompts.Expect("登录信息过期，请重新登录").Close();
    EXPECT_EQ(Process(ErrorCode::SessionExpired().ToJson()), ErrorOutcome::NothingToReport);

    // On a low disk what has no better cause is put down to the disk, and what worked is no failure.
    os::OverrideFreeDiskSpace(MiB);
    EXPECT_EQ(Process(""), ErrorOutcome::NothingToReport);
    EXPECT_EQ(Process(ErrorCode().ToJson()), ErrorOutcome::NothingToReport);
    prompts.Expect("磁盘空间不足，工作单元保存失败。").Press("一键清理");
    // Cleaning up ends in Reported, not Retry. The notice shows that the clean-up had succeeded by
    // the time Process returned.
    EXPECT_EQ(Process(ErrorCode(rox::errors::WriteFile).ToJson()), ErrorOutcome::Reported);
    EXPECT_THAT(record.notices, ElementsAre("缓存清理成功"));
}

TEST_F(ErrorMessages, OnALowDiskOnlyTheUnknownAndTheDiskAreTheFullDisk)
{
    os::OverrideFreeDiskSpace(MiB);
    // The first three rows name no cause of their own and become the full disk, though the last
    // two of them give the unknown error when space is ample. The other rows keep their usual
    // prompts. An empty button column means that the prompt is closed instead of answered.
    const std::tuple<std::string, const char*, const char*, ErrorOutcome> cases[] = {
        {ErrorCode(rox::errors::CreateFile).ToJson(), "磁盘空间不足，工作单元保存失败。", "", ErrorOutcome::Reported},
        {ErrorCode(-1).ToJson(), "磁盘空间不足，工作单元保存失败。", "", ErrorOutcome::Reported},
        {"no error code at all", "磁盘空间不足，工作单元保存失败。", "", ErrorOutcome::Reported},
        {ErrorCode::Http(500).ToJson(), "连接服务器时出现问题，工作单元保存失败。", "确定", ErrorOutcome::Reported},
        {ErrorCode::Network().ToJson(), "设备网络异常，工作单元保存失败。", "重试", ErrorOutcome::Retry},
        {ErrorCode::SessionExpired().ToJson(), "登录信息过期，请重新登录", "", ErrorOutcome::NothingToReport},
    };
    for (const auto& [errorText, text, button, outcome] : cases) {
        if (*button)
            prompts.Expect(text).Press(button);
        else
            prompts.Expect(text).Close();
        EXPECT_EQ(Process(errorText), outcome) << errorText;
    }
}

TEST_F(ErrorMessages, AFailedJobHasOneLine)
{
    // The second argument picks the verb, 提交 for true and 保存 for false. For a network error the
    // third picks the advice: true asks the user to retry, false to wait for the next result.
    EXPECT_EQ(CommonUtil::GetJobErrorMessage(ErrorCode::Network(), true, true),
              L"设备网络异常，提交失败，请检查设备网络后重试");
    EXPECT_EQ(CommonUtil::GetJobErrorMessage(ErrorCode::Network(), true, false),
              L"设备网络异常，提交失败，请等待下一条提交结果");
    EXPECT_EQ(CommonUtil::GetJobErrorMessage(ErrorCode::Network(), false, false),
              L"设备网络异常，保存失败，请等待下一条保存结果");
    EXPECT_EQ(CommonUtil::GetJobErrorMessage(ErrorCode::Http(500), false, false),
              L"连接服务器时出现问题，保存失败(error code: 500)");
    EXPECT_EQ(CommonUtil::GetJobErrorMessage(ErrorCode::Http(503, 0, L"协同存储正忙"), true, true),
              L"协同存储正忙，提交失败，请稍后重试");
    EXPECT_EQ(CommonUtil::GetJobErrorMessage(ErrorCode::Http(503, 0, L"协同存储正忙"), false, false),
              L"协同存储正忙，保存失败(error code: 503)");
    // A refusal's text stands alone, with neither verb, advice nor error code added.
    EXPECT_EQ(
        CommonUtil::GetJobErrorMessage(ErrorCode::Refusal(409, L"云端已有更新的版本，本次修改保留在本地"), true, false),
        L"云端已有更新的版本，本次修改保留在本地");
    EXPECT_EQ(CommonUtil::GetJobErrorMessage(ErrorCode::SessionExpired(), false, false), L"登录信息过期，请重新登录");
    // Here the true third argument adds no advice to retry; the file error's text is followed by
    // the verb alone.
    EXPECT_EQ(CommonUtil::GetJobErrorMessage(ErrorCode(rox::errors::CreateFile, L"无法创建文件a：没有写入的权限"),
                                             false, true),
              L"无法创建文件a：没有写入的权限，保存失败");
}
