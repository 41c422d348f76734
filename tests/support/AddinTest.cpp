/*
 * Brings up a host for a test and takes it down again: the constructor fills the store, SetUp
 * starts the host and may log in, TearDown settles the prompts before the host goes. The helpers
 * for commands and documents reach the host through global accessors, so they belong between those
 * two.
 */
#include "AddinTest.h"

#include "LinkedAddin.h"

#include <os/Paths.h>
#include <tund/ICommandManager.h>
#include <tund/IDocumentManager.h>
#include <tund/StringUtil.h>
#include <vesk/VeskZeltMainWindow.h>

namespace support {

AddinTest::AddinTest()
{
    Sandbox::FillStore();
}

AddinTest::~AddinTest() = default;

void AddinTest::SetUp()
{
    if (!options.realPage)
        UseBlankPage(os::HomeDirectory());
    application = StartHost();
    page.Connect();
    if (options.loggedIn)
        LogIn();
}

void AddinTest::TearDown()
{
    // Verify comes first, because a prompt that never came is a failure too and should bring the
    // warnings out.
    prompts.Verify();
    if (HasFailure())
        std::cerr << "Debug warnings:\n  " << record.warnings.join("\n  ").toStdString() << '\n';
    // Faults are global, so they are cleared for the next test, and before the host shuts down.
    rox::Faults::Clear();
    application.reset();
}

void AddinTest::LogIn(const QString& account)
{
    ASSERT_TRUE(support::LogIn(account, demo::Password));
    page.Connect();
}

void AddinTest::Run(const std::wstring& commandId, const tund::CommandParameters& parameters)
{
    EXPECT_TRUE(tund::ICommandManager::Get()->SendCommand(commandId, parameters))
        << "There is no command " << tund::StringUtil::ToString(commandId);
}

bool AddinTest::IsOffered(const std::wstring& commandId)
{
    const tund::ICommand* command = tund::ICommandManager::Get()->GetCommand(commandId);
    if (!command)
        throw std::logic_error("There is no command " + tund::StringUtil::ToString(commandId));
    return command->IsVisible() && command->IsEnabled();
}

bool AddinTest::HasDocument()
{
    return tund::IDocumentManager::Get()->GetCurrentDocument() != nullptr;
}

tund::IDocument& AddinTest::Document()
{
    if (!HasDocument())
        throw std::logic_error("No document is open");
    return *tund::IDocumentManager::Get()->GetCurrentDocument();
}

QWidget& AddinTest::MainWindow()
{
    return *vesk::GetMainWindow();
}

std::shared_ptr<tund::IDocument> AddinTest::CloudDocument(const QString& datasetId)
{
    const std::vector<rox::admin::Version> versions = rox::admin::GetVersions(datasetId);
    // The last version counts as the latest; a dataset without versions and bytes that cannot be
    // read end in the same error.
    auto document = versions.empty() ? nullptr : tund::IDocument::FromBytes(versions.back().bytes);
    if (!document)
        throw std::logic_error("The store has no readable version of " + datasetId.toStdString());
    return document;
}

} // namespace support
