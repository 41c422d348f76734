#include "WorkUnitTest.h"

#include <rox/IBaseConfigManager.h>
#include <rox/IUserAuthorization.h>
#include <tund/FileSystem.h>
#include <tund/ICommandManager.h>
#include <tund/JournalUtils.h>
#include <tund/LogManager.h>
#include <tund/StringUtil.h>
#include <vesk/ZeltCollaborationPanel.h>
#include <zelt/WorkBench.h>

namespace workunit {
namespace {

class OpenWithLogin : public WorkUnitTest
{
protected:
    OpenWithLogin() { options.loggedIn = false; }

    static std::wstring Environment()
    {
        return tund::StringUtil::ToWString(rox::IBaseConfigManager::Get()->GetEnvironment());
    }

    /// As the web page would hand it out, for a session that is not this process's.
    static std::wstring TokenOf(const QString& account)
    {
        rox::IUserAuthorization* session = rox::IUserAuthorization::Get();
        rox::ErrorCode error;
        EXPECT_TRUE(session->Login(account.toStdWString(), demo::Password.toStdWString(), error));
        return session->GetAccessToken();
    }

    static void Follow(const std::wstring& query)
    {
        Run(L"openDatasetWithLogin", {{L"arguments", L"vesk://open?" + query}});
    }

    const std::wstring pipes = demo::Pipes.toStdWString();
};

TEST_F(OpenWithLogin, AJumpLinkLogsInShowsThePanelAndOpens)
{
    // The token comes first because TokenOf logs its account in. LogIn then makes Designer1 the
    // user, so Designer2 as holder at the end shows that the link's token replaced that login.
    const std::wstring token = TokenOf(demo::Designer2);
    LogIn(demo::Designer1);
    // A name without a value and an unknown key must not disturb the rest, and "1st" is expected
    // to pass as a version.
    Follow(L"bare&env=" + Environment() + L"&accessToken=" + token + L"&datasetId=" + pipes +
           L"&dsVersion=1st&other=x");

    EXPECT_EQ(OpenId(), demo::Pipes);
    EXPECT_EQ(rox::admin::HolderOf(demo::Pipes), demo::Designer2);
    EXPECT_EQ(zelt::WorkBench::get()->welcomePanel()->loginTitle(), L"李工");
    EXPECT_THAT(page.Pushed("openinglatelyworkunit"), SizeIs(1));
    EXPECT_THAT(
        page.Pushed("openedlatelyworkunit"),
        ElementsAre(QJsonObject{{"projectid", demo::Project}, {"datasetid", demo::Pipes}, {"status", "success"}}));
    EXPECT_FALSE(zelt::WorkBench::get()->isExecuting(L"OpenCollaborationDocumentCommand"));
    for (const std::wstring& path : {tund::JournalUtils::GetJournalPath(), tund::LogManager::Get()->GetLogPath()})
        EXPECT_FALSE(tund::FileUtility::Load(path).value_or("").contains(QString::fromStdWString(token).toUtf8()));
}

TEST_F(OpenWithLogin, AnAccountWinsOverATokenParameter)
{
    // This token could log nobody in, so the open document shows that the name and password were
    // used.
    Run(L"openDatasetWithLogin", {{L"accessToken", L"worthless"},
                                  {L"name", demo::Designer1.toStdWString()},
                                  {L"password", demo::Password.toStdWString()},
                                  {L"datasetId", pipes},
                                  {L"dsVersion", L"1"}});

    EXPECT_EQ(OpenId(), demo::Pipes);
    EXPECT_TRUE(vesk::ZeltCollaborationPanel::getQtWidget()->isVisible());
}

TEST_F(OpenWithLogin, ALinkThatIsNotForThisHostLogsNobodyIn)
{
    const std::wstring account = demo::Designer1.toStdWString();
    const std::wstring password = demo::Password.toStdWString();
    // The account is valid, so only the foreign env in the link can be what keeps the login from
    // happening.
    Run(L"openDatasetWithLogin", {{L"name", account}, {L"password", password}, {L"arguments", L"?env=elsewhere"}});
    EXPECT_THAT(record.warnings, Contains(Holding("更改为elsewhere!")));

    Run(L"openDatasetWithLogin", {{L"name", account}, {L"password", password}, {L"arguments", L"?accessToken="}});
    Run(L"openDatasetWithLogin", {{L"arguments", L"no link"}});
    Follow(L"&&=&accessToken=wrong&datasetId=" + pipes);

    EXPECT_FALSE(rox::IUserAuthorization::Get()->IsLoggedIn());
    EXPECT_FALSE(HasDocument());
}

TEST_F(OpenWithLogin, WithoutAReadableVersionItEndsInAnError)
{
    LogIn();
    const std::wstring start = L"accessToken=" + TokenOf(demo::Designer1) + L"&datasetId=" + pipes;
    // Missing, empty, not a number, and a number beyond 32 bits: each must push one error of its
    // own, four in all.
    for (const wchar_t* version : {L"", L"&dsVersion=", L"&dsVersion=x", L"&dsVersion=99999999999"})
        Follow(start + version);

    EXPECT_THAT(Statuses("openedlatelyworkunit"), ElementsAre("error", "error", "error", "error"));
    EXPECT_FALSE(HasDocument());
}

TEST_F(OpenWithLogin, AnOpenThatStoresNothingIsNotReportedWithAnEarlierSuccess)
{
    LogIn();
    Open(demo::Pipes);
    // With the inner command gone, this open can store no result. The expected push therefore has
    // no status key at all, instead of the success that Open left behind.
    tund::ICommandManager::Get()->UnregisterCommand(L"openDatasetCmd");
    Follow(L"accessToken=" + TokenOf(demo::Designer1) + L"&datasetId=" + pipes + L"&dsVersion=1");

    EXPECT_THAT(page.Pushed("openedlatelyworkunit"),
                ElementsAre(QJsonObject{{"projectid", demo::Project}, {"datasetid", demo::Pipes}}));
}

} // namespace
} // namespace workunit
