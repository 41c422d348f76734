/*
 * Fills the main window with its central area, balloon and welcome panel, and keeps the theme and
 * the set of executing commands. Changes of theme or commands are announced by signals.
 */
#include <zelt/WorkBench.h>

#include <os/Settings.h>
#include <zelt/Balloon.h>
#include <zelt/ZeltMainWindow.h>

namespace zelt {
namespace {

constexpr char ThemeSetting[] = "window/theme";

QString nameOf(ETheme theme)
{
    return QString::fromStdWString(BaseUtil::toThemeName(theme));
}

} // namespace

WorkBench::WorkBench(QMainWindow* window)
{
    // A missing or unknown setting gives the light theme, as only the dark name is compared.
    BaseUtil::applyTheme(os::GetSetting(ThemeSetting) == nameOf(ETheme::Dark) ? ETheme::Dark : ETheme::Light);
    m_minorPreferences.add(L"AutoLogin", std::make_unique<BooleanPreferenceEntry>(false));

    m_desktop = new ArrangementAreaContent(window);
    window->setCentralWidget(m_desktop);
    m_balloon = new Balloon(window);

    // Hidden until a start page takes it in.
    m_welcomePanel = new WelcomePanel(window);
    m_welcomePanel->hide();
}

WorkBench* WorkBench::get()
{
    return ZeltMainWindow::get() ? ZeltMainWindow::get()->workBench() : nullptr;
}

void WorkBench::setTheme(ETheme theme)
{
    // Choosing the current theme again neither writes the setting nor emits the signal.
    if (theme == BaseUtil::currentTheme())
        return;
    BaseUtil::applyTheme(theme);
    os::SetSetting(ThemeSetting, nameOf(theme));
    emit themeChanged(theme);
}

void WorkBench::setExecuting(const std::wstring& commandId, bool executing)
{
    if (executing)
        m_executing.insert(commandId);
    else
        m_executing.erase(commandId);
    // Emitted on every call, even if the id was already in the set or was not there to erase.
    emit statusOutdated();
}

} // namespace zelt
