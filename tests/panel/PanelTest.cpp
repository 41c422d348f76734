/*
 * Drives the collaboration panel through its page's requests and checks both directions: the
 * replies that the page gets and the messages pushed to it when the host changes. Most replies are
 * compared as whole texts, so the order of keys and the white space count. Prompts and faults are
 * set up before the request that is to meet them, because the dialogs are answered while that
 * request is still running.
 */
#include "support/AddinTest.h"

#include "Dialog/VeskCollaborationPanel.h"

#include <os/Settings.h>
#include <rox/ICollaborationUiWidget.h>
#include <rox/IUserAuthorization.h>
#include <tund/JournalUtils.h>
#include <vesk/VeskVersionUtils.h>
#include <vesk/ZeltCollaborationPanel.h>
#include <yel/YelICollaborationPanel.h>
#include <zelt/Announcement.h>
#include <zelt/Balloon.h>
#include <zelt/WorkBench.h>

#include <QLineEdit>

using namespace support;
using namespace testing;

namespace {

class Panel : public AddinTest
{
protected:
    // Dereferences the result at once, so the panel has to exist when a test calls this.
    static vesk::CollaborationPanel& Widget() { return *vesk::FindPanel(); }
    static rox::ICollaborationUiWidget& WebWidget() { return *yel::YelICollaborationPanel::Get()->GetWebWidget(); }
    // Reads the current token at each call. A test that compares tokens across a renewal has to
    // keep the old one first.
    static QString Token() { return QString::fromStdWString(rox::IUserAuthorization::Get()->GetAccessToken()); }

    // This reply is indented and has no "response" around it, unlike the compact one to login.
    // Since it contains the current token, it has to be built after the request that may renew it.
    static QString TokenReply()
    {
        return "{\n    \"status\": \"ok\",\n    \"data\": {\n        \"accesstoken\": \"" + Token() + "\"\n    }\n}";
    }
};

} // namespace

TEST_F(Panel, AnswersQuestionsAboutTheSession)
{
    os::SetSetting("client/environment", "qa");
    // The request's id is not repeated in the reply.
    EXPECT_EQ(page.Request(R"({"actionname":"getenvironment","requestId":"7"})"),
              R"({"response":{"status":"ok","data":{"environment":"qa"}}})");
    EXPECT_EQ(page.Send("getproductname"), R"({"response":{"status":"ok","data":{"productname":"VESK"}}})");
    EXPECT_EQ(
        page.Send("login"),
        QString(R"({"response":{"status":"ok","data":{"accesstoken":"%1","userid":"user-designer1","username":"%2"}}})")
            .arg(Token(), rox::admin::GetUser(demo::Designer1).name));
    EXPECT_EQ(page.Send("getaccesstoken"), TokenReply());

    // Nothing failed, and least of all the network, which they named in English.
    EXPECT_EQ(page.Send("getworkunit"),
              R"({"status":"error","data":{"errormessage":"当前没有打开的工作单元","errornumber":0}})");
    // Logging out gets the empty reply. The login request after it only reports the missing
    // session and raises no login dialog, which the fixture would count as an unexpected prompt.
    EXPECT_EQ(page.Send("logout"), "");
    EXPECT_EQ(page.Send("login"), R"({"status":"error","data":{"errormessage":"当前未登录","errornumber":0}})");
    EXPECT_FALSE(Widget().isVisible());
}

TEST_F(Panel, AnExpiredTokenIsRenewedByLoggingInAgain)
{
    const QString expired = Token();
    rox::Faults::ExpireSession();

    // Dismissing the dialog still gives the page an answer, an error, and the session stays
    // expired, so the next request asks again.
    prompts.Expect("登录信息过期，请重新登录").Press("×");
    EXPECT_THAT(page.Send("getaccesstoken").toStdString(),
                StartsWith("{\n    \"status\": \"error\",\n    \"data\": {\n        \"errormessage\""));

    // Runs while the getaccesstoken request below waits for the dialog. The account is filled in
    // and locked, so the dialog can renew the session of this user only.
    prompts.Expect("登录信息过期，请重新登录").Do([](QWidget& dialog) {
        const auto* account = dialog.findChild<QLineEdit*>("lineEdit_account");
        EXPECT_EQ(account->text(), demo::Designer1);
        EXPECT_FALSE(account->isEnabled());

        auto* password = dialog.findChild<QLineEdit*>("lineEdit_password");
        // A blank is not trimmed away: it counts as a wrong password, not as an empty one.
        const std::pair<QString, const char*> refusals[] = {{"", "密码为空"}, {" ", "密码错误"}};
        for (const auto& [text, error] : refusals) {
            password->setText(text);
            QTest::keyClick(password, Qt::Key_Return);
            EXPECT_THAT(VisibleText(dialog).toStdString(), HasSubstr(error));
        }
        // The fault strikes one login. The first Return with the right password meets the full
        // disk and must name that cause instead of blaming the password; the second Return, with
        // the text left as it is, gets through.
        rox::Faults::FailOperation("Login", rox::ErrorCode::DiskFull(), 1);
        password->setText(demo::Password);
        QTest::keyClick(password, Qt::Key_Return);
        EXPECT_THAT(VisibleText(dialog).toStdString(), AllOf(HasSubstr("磁盘空间不足"), Not(HasSubstr("密码错误"))));
        Screenshot(dialog, "login-again-disk-full");
        QTest::keyClick(password, Qt::Key_Return);
    });
    const QString reply = page.Send("getaccesstoken");
    EXPECT_EQ(reply, TokenReply());
    EXPECT_NE(Token(), expired);
}

TEST_F(Panel, ATokenThatCannotBeRenewedForAnotherReasonAsksForNoPassword)
{
    // The fixture fails on a prompt that is not expected, such as the re-login dialog.
    for (const rox::ErrorCode& error : {rox::ErrorCode::Network(), rox::ErrorCode::Server(L"服务器内部错误")}) {
        // The fault is used up by the request in this round, so each round sees its own error and
        // the request after the loop succeeds.
        rox::Faults::FailOperation("RefreshToken", error, 1);
        const QString reply = page.Send("getaccesstoken");
        EXPECT_THAT(reply.toStdString(), StartsWith("{\n    \"status\": \"error\""));
        EXPECT_THAT(reply.toStdString(), HasSubstr(QString::fromStdWString(error.GetErrorMessage()).toStdString()));
    }
    EXPECT_EQ(page.Send("getaccesstoken"), TokenReply());
}

TEST_F(Panel, AppendsTheSessionToAnAddressThatIsNoPlainFile)
{
    // The address already contains a question mark, so the session is joined to it with "&".
    os::SetSetting("client/pageUrl", "about:blank?panel");
    Widget().onReload();
    EXPECT_EQ(WebWidget().GetAddress(),
              "about:blank?panel&accessToken=" + Token().toStdString() +
                  "&userId=user-designer1&productName=VESK&productVersion=" +
                  QString::fromStdWString(vesk::VeskVersionUtils::GetProductVersion()).toStdString());

    // This one counts as a plain file and is loaded as it stands, without the token.
    os::SetSetting("client/pageUrl", "about:blank#index.html");
    Widget().onReload();
    EXPECT_EQ(WebWidget().GetAddress(), "about:blank#index.html");
}

TEST_F(Panel, TellsThePageOfTheHostsChangesExceptDuringAReplay)
{
    // Drops what was pushed while the fixture started, so that the list below can be exact.
    page.pushes.clear();
    vesk::ZeltCollaborationPanel::get()->setMinimized(true);
    // Setting a content also opens the minimized panel, hence the "0" in the second push.
    vesk::ZeltCollaborationPanel::get()->setContent("samples");
    zelt::WorkBench::get()->setTheme(zelt::ETheme::Dark);
    // Has to come after the three changes, which must still be pushed. The network check that
    // follows must add no fourth entry.
    tund::JournalUtils::SetInReplay(true);
    Widget().onCheckNetwork();

    EXPECT_THAT(page.pushes,
                ElementsAre(R"({"actionname":"panelresized","arguments":{"minimized":"1"}})",
                            R"({"actionname":"panelresized","arguments":{"minimized":"0","content":"samples"}})",
                            R"({"actionname":"themechanged","arguments":{"theme":"dark"}})"));
}

TEST_F(Panel, IsResizedByThePageAndKeepsThePageOverItself)
{
    // The page sits in a window of its own that has to follow the panel, so both are compared in
    // global coordinates. It may lag behind, so the checks wait for it.
    const auto isCovered = [] {
        return WebWidget().GetWidget()->window()->geometry() == QRect(Widget().mapToGlobal(QPoint()), Widget().size());
    };
    page.pushes.clear();

    // The number 1 does not minimize the panel, only the text "1" does, and a panel that is not
    // minimized stays wider than the 48 asked for.
    page.Send("panelresize", {{"width", 48}, {"minimized", 1}});
    EXPECT_FALSE(Widget().isPanelMinimized());
    EXPECT_GT(Widget().width(), 48);

    page.Send("panelresize", {{"width", 48}, {"minimized", "1"}});
    EXPECT_TRUE(Widget().isPanelMinimized());
    EXPECT_EQ(Widget().width(), 48);
    // A resize that the page itself requested is not pushed back to it.
    EXPECT_THAT(page.pushes, IsEmpty());
    EXPECT_TRUE(WaitFor(isCovered));

    MainWindow().move(MainWindow().pos() + QPoint(40, 25));
    EXPECT_TRUE(WaitFor(isCovered));
}

TEST_F(Panel, ShowsATooltipOnTheRightOnly)
{
    const auto show = [this](const char* placement, int size) {
        page.Send("showtooltip", {{"tooltip", "传输列表"},
                                  {"placement", placement},
                                  {"rectangle", QJsonObject{{"x", 4}, {"y", 100}, {"width", size}, {"height", size}}}});
    };
    const zelt::Balloon& balloon = *zelt::Balloon::get();

    show("left", 40);
    EXPECT_FALSE(balloon.isVisible());

    // Adding INT_MAX to the x of 4 would overflow an int. The request must do no harm, and the
    // ordinary one after it must still show its balloon.
    show("right", INT_MAX);
    show("right", 40);
    EXPECT_TRUE(balloon.isVisible());
    EXPECT_EQ(balloon.caption(), "传输列表");
    // The rectangle ends at 4 + 40 = 44 in the panel's coordinates, and the balloon may not start
    // left of that.
    EXPECT_GE(balloon.x(), Widget().mapToGlobal(QPoint(44, 0)).x());

    page.Send("hidetooltip");
    EXPECT_FALSE(balloon.isVisible());
}

TEST_F(Panel, AsksTheUserForThePage)
{
    const QJsonObject box{{"type", "confirm"},  {"title", "删除"},  {"content", "<b>风管</b>"},
                          {"info", "无法恢复"}, {"okText", "删吧"}, {"cancelText", "算了"}};
    // The tags are expected literally, so the content must reach the user as plain text.
    prompts.Expect("<b>风管</b>").Showing("无法恢复").Press("删吧");
    EXPECT_EQ(page.Send("opendialogbox", box), replies::Ok);
    prompts.Expect("删除").Press("算了");
    EXPECT_EQ(page.Send("opendialogbox", box), replies::Cancel);

    prompts.Expect("是否确定放弃创建问题？").Press("确定");
    EXPECT_EQ(page.Send("productproblemcreatecancel"), replies::Ok);
    // Closing the dialog counts as cancelling it.
    prompts.Expect("是否确定放弃创建问题？").Close();
    EXPECT_EQ(page.Send("productproblemcreatecancel"), replies::Cancel);
}

TEST_F(Panel, AnnouncesAtTheLevelOfTheMessagesType)
{
    std::vector<int> levels;
    QObject::connect(zelt::AnnouncementInterface::Get(), &zelt::AnnouncementInterface::announced, &page,
                     [&](const QString&, zelt::AnnouncementLevel level) { levels.push_back(static_cast<int>(level)); });

    for (const char* type : {"success", "error", "warning", "Success"})
        page.Send("message", {{"type", type}, {"content", "你好"}});
    EXPECT_EQ(page.Send("productproblemcreatesuccess"), replies::Ok);

    // In order: success gives 0, error 6 and warning 2. "Success" with a capital is not recognized
    // and gets 1, and the last 0 comes from the created problem.
    EXPECT_THAT(levels, ElementsAre(0, 6, 2, 1, 0));
    EXPECT_EQ(record.notices.first(), "你好");
    EXPECT_EQ(record.notices.last(), "问题创建成功，已成功为您推送至构件所属的工作单元");
}
