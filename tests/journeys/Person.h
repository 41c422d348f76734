#pragma once

#include <support/Colleague.h>

namespace journeys {

/// A colleague at a desk of their own: the built host on its own display, worked through its menus, its
/// dialogs and the real page. Selectors are those of support::RealPage.
class Person : public support::Colleague
{
public:
    explicit Person(const QString& account)
        : Colleague(account, "home-" + account)
    {}

    void LogInAndEnterProject();

    /// Picks a command from the menus. One that they do not offer fails the test.
    void Menu(const QString& commandId);

    /// For the next window with that title: fills its fields, by object name, and presses the button.
    void Fill(const QString& title, const QJsonObject& fields, const QString& button);

    void Select(const QString& elementName);
    void Click(const QString& selector);
    void Type(const QString& selector, const QString& text);
    void ShowView(const QString& name) { Click("[data-view=" + name + ']'); }
    [[nodiscard]] bool Sees(const QString& selector, const QString& text = {});
    void WaitForJobs();

private:
    void Start() override;
    void Do(const QJsonObject& request);
};

} // namespace journeys
