#pragma once

#include "AddinLibrary.h"

#include <memory>

class QTranslator;

namespace host {

class MainWindow;
class OpenFileLocks;
class PanelPageUpdates;

/// The running host: the platform, the window and the add-in. It needs a QApplication.
class Application
{
public:
    /// Sets what Qt WebEngine needs, and lets a write past a file size limit fail rather than end the
    /// process. Call it before the QApplication is made.
    static void PrepareEnvironment();

    explicit Application(const AddinEntryPoints& addin);

    /// Closes every document without asking. Nothing of the add-in is left afterwards.
    ~Application();

    MainWindow& GetWindow() const { return *m_window; }

    /// Continues the last session, if the user asked for automatic login.
    void LogInAutomatically();

private:
    AddinEntryPoints m_addin;
    std::unique_ptr<QTranslator> m_qtTexts; ///< Before the window, whose widgets it speaks for.
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<OpenFileLocks> m_fileLocks;
    std::unique_ptr<PanelPageUpdates> m_pageUpdates;
};

} // namespace host
