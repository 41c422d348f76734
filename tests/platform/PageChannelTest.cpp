/*
 * Tests the channel between native code and a web page shown in a widget, with no add-in around
 * it. The fixture owns a listener, a channel made for it and an empty window; Show puts a page
 * into that window, and RealPage then reads and clicks it. Requests from the page end in the
 * listener's answer, while pushes go the other way through the channel.
 */
#include <support/RealPage.h>
#include <support/Sandbox.h>
#include <support/Wait.h>

#include <rox/Admin.h>
#include <rox/ICollaborationUiWidget.h>
#include <rox/PageConnection.h>

#include <gmock/gmock.h>

#include <QVBoxLayout>

using namespace rox;
using support::Sandbox;
using support::WaitFor;
using testing::ElementsAre;

namespace {

struct Listener : ICollaborationListener
{
    std::string OnMessage(const std::string& message) override { return answer(message); }

    // Tests replace this function to script their replies; the default turns "a" into "re a".
    std::function<std::string(const std::string&)> answer = [](const std::string& message) { return "re " + message; };
};

class PageChannel : public testing::Test
{
protected:
    static std::string AddressOf(const QString& page)
    {
        return QUrl::fromLocalFile(Sandbox::Path("app/page/" + page)).toEncoded().toStdString();
    }

    void Show(const QString& page)
    {
        widget = ICollaborationUiWidget::Create(&window, channel, AddressOf(page));
        (new QVBoxLayout(&window))->addWidget(widget->GetWidget());
        window.resize(600, 520);
        window.show();
    }

    // Members are destroyed in reverse order, so the channel goes before the listener whose raw
    // pointer it was given.
    std::unique_ptr<Listener> listener = std::make_unique<Listener>();
    std::shared_ptr<ICollaborationChannel> channel = ICollaborationChannel::Create(listener.get());
    QWidget window;
    std::shared_ptr<ICollaborationUiWidget> widget;
    support::RealPage ui{&window};
};

TEST_F(PageChannel, ARequestWaitsWhileAnotherIsInAModalLoopAndPushesGoOn)
{
    Show("feedback.html");
    ASSERT_TRUE(ui.Shows("body[data-ready]"));
    std::vector<std::string> events;
    listener->answer = [&](const std::string& message) {
        events.push_back("begin " + message);
        // WaitFor runs inside the answer, as a modal dialog would: the push has to reach the page
        // before this first request is answered.
        if (message == "第一") {
            channel->SendMessage(R"({"actionname":"meanwhile"})");
            EXPECT_TRUE(WaitFor([&] { return ui.Evaluate("window.heard").toString() == "meanwhile"; }));
        }
        events.push_back("end " + message);
        return message == "第一" ? "回答" : "";
    };

    // Both requests leave together, so the second arrives while the first is still being answered.
    ui.Evaluate(R"(import('./js/host.js').then(async host => {
        await host.connect(push => window.heard = push.actionname);
        window.replies = await Promise.all([host.send('第一'), host.send('second')]);
    }))");
    ASSERT_TRUE(WaitFor([&] { return ui.Evaluate("window.replies").isValid(); }));
    EXPECT_EQ(ui.Evaluate("window.replies").toStringList(), QStringList({"回答", ""}));
    EXPECT_THAT(events, ElementsAre("begin 第一", "end 第一", "begin second", "end second"));
}

TEST_F(PageChannel, OutlivesItsListenerAndItsWidget)
{
    widget = ICollaborationUiWidget::Create(new QWidget(&window), channel, "about:blank");
    // Deleting the parent deletes the widget too, while the shared pointer to its wrapper stays
    // usable.
    delete widget->GetWidget()->parentWidget();
    listener.reset();

    widget->Load(AddressOf("index.html"));
    EXPECT_EQ(widget->GetWidget(), nullptr);
    std::string reply = "unanswered";
    // With no page there the callback runs before Request returns, and gets an empty text.
    channel->GetPageConnection()->Request("anyone?", [&](const std::string& text) { reply = text; });
    EXPECT_EQ(reply, "");
}

TEST_F(PageChannel, NoOtherPageGetsIt)
{
    Show("feedback.html");
    ASSERT_TRUE(ui.Shows("body[data-ready]"));
    // The page's own attempt to leave must fail, so the feedback field can still be typed into.
    ui.Evaluate("location.href = 'buildings.html'");
    ui.Type("[data-field=text]", "still here");

    widget->Load(AddressOf("buildings.html"));
    ASSERT_TRUE(ui.Shows("h1", "子项策划"));
    EXPECT_EQ(ui.Evaluate("typeof window.qt").toString(), "undefined");
}

TEST_F(PageChannel, FeedbackReachesTheOperatorsOrSaysThatItHasNot)
{
    Sandbox::FillStore();
    Show("feedback.html");
    ui.Type("[data-field=text]", "希望支持批量参照");
    // Nobody is logged in yet, so this submit fails; the second one sends the same text without
    // retyping.
    ui.Click("[data-action=submit]");
    EXPECT_TRUE(ui.Shows("[data-role=result]", "提交失败"));
    ui.Screenshot("page-feedback");

    ErrorCode error;
    ASSERT_TRUE(IUserAuthorization::Get()->Login(L"designer1", L"vesk-demo", error));
    ui.Click("[data-action=submit]");
    ASSERT_TRUE(ui.Shows("[data-role=result]", "已收到"));
    EXPECT_EQ(admin::GetFeedback().at(0).text, "希望支持批量参照");
}

} // namespace
