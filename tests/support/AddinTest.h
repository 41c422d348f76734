#pragma once

#include "Colleague.h"
#include "Demo.h"
#include "Models.h"
#include "Page.h"
#include "Printers.h"
#include "Prompts.h"
#include "Record.h"
#include "Running.h"
#include "Sandbox.h"
#include "Wait.h"
#include "Widgets.h"

#include <rox/Admin.h>
#include <rox/Faults.h>
#include <tund/CommandParameters.h>

#include <gmock/gmock.h>

namespace host {
class Application;
}

namespace support {

/// The real host and add-in on a copy of the demo store, with designer1 logged in. A fixture changes
/// `options`, the settings or the store in its constructor; the host starts after that.
class AddinTest : public testing::Test
{
protected:
    AddinTest();
    ~AddinTest() override;

    void SetUp() override;
    void TearDown() override;

    /// Logs in without a dialog and listens to the panel.
    void LogIn(const QString& account = demo::Designer1);

    /// Sends a command by id, as a menu would. An unknown id fails the test.
    static void Run(const std::wstring& commandId, const tund::CommandParameters& parameters = {});

    /// Whether a menu would offer the command now: visible and enabled.
    static bool IsOffered(const std::wstring& commandId);

    static bool HasDocument();

    /// The current document. Without one, the test ends.
    static tund::IDocument& Document();
    static QWidget& MainWindow();

    /// The document of the work unit's latest version in the store.
    static std::shared_ptr<tund::IDocument> CloudDocument(const QString& datasetId);

    struct
    {
        bool loggedIn = true;
        bool realPage = false;
    } options;

    Prompts prompts;
    Record record;
    Page page;
    Colleague colleague;
    std::unique_ptr<host::Application> application;
};

} // namespace support
