/*
 * Menu, Fill, Select, Click, Type and WaitForJobs each build one JSON request and pass it to Do,
 * which stops the story once the test has failed. Sees goes straight to Ask and returns the
 * answer, so the caller decides what a false means.
 */
#include "Person.h"

#include <support/Sandbox.h>

#include <gtest/gtest.h>

namespace journeys {

using support::Sandbox;

void Person::Start()
{
    Launch(Sandbox::Source("scripts/on-own-display"), {Sandbox::Program("vesk-drive")});
}

void Person::Do(const QJsonObject& request)
{
    Ask(request);
    // HasFailure also counts nonfatal failures recorded earlier in the same test, so an EXPECT
    // that failed before this request ends the story here too, after the request was made.
    if (testing::Test::HasFailure())
        throw std::runtime_error("The story cannot go on after a step that failed");
}

void Person::LogInAndEnterProject()
{
    Fill("自动登录", {{"lineEdit_account", Account()}, {"lineEdit_password", support::demo::Password}}, "立即登录");
    Menu("ROXLoginCmd");
    ShowView("projects");
    Click("[data-project='" + support::demo::Project + "'] [data-action=enter]");
}

void Person::Menu(const QString& commandId)
{
    Do({{"menu", commandId}});
}

void Person::Fill(const QString& title, const QJsonObject& fields, const QString& button)
{
    Do({{"answer", QJsonObject{{"title", title}, {"fields", fields}, {"button", button}}}});
}

void Person::Select(const QString& elementName)
{
    Do({{"select", elementName}});
}

void Person::Click(const QString& selector)
{
    Do({{"click", selector}});
}

void Person::Type(const QString& selector, const QString& text)
{
    Do({{"type", selector}, {"text", text}});
}

bool Person::Sees(const QString& selector, const QString& text)
{
    return Ask({{"shows", selector}, {"text", text}})["done"].toBool();
}

void Person::WaitForJobs()
{
    Do({{"wait", "jobs"}});
}

} // namespace journeys
