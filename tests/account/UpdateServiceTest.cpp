/*
 * Tests the update client from start to staged package, the parsing of update lists, and the
 * loader that finds the runtime through the registry. The files from RuntimeFiles.h set the scene,
 * and the results are return codes, log lines and the calls noted by Receiver. A session must be
 * started before updates can be checked or staged, and stopping it ends it.
 */
#include "RuntimeFiles.h"

#include "UpdateService/HUXClient.h"
#include "UpdateService/QornClient2.h"

#include <gmock/gmock.h>

using namespace testing;
using namespace QORN;
using os::RegistryView;

namespace {

struct Receiver final : QornNotify
{
    // Both forms note the same text, so a test does not depend on which of them the client calls.
    void Notify(int, const char* appName, const char*, int, int percent) override { Note(appName, percent); }
    void NotifyEx(int, const char* appName, const char*, int, int percent, int) override { Note(appName, percent); }
    // Only noted and not deleted, because the tests keep the receiver on the stack.
    void Release() override { calls.push_back("released"); }
    void Note(const std::string& appName, int percent) { calls.push_back(appName + ' ' + std::to_string(percent)); }

    std::vector<std::string> calls;
};

} // namespace

TEST(UpdateService, StagesThePackageOfAListedUpdateAfterTheSessionHasStopped)
{
    runtime::Install(R"([{"appname":"机电","version":"9.1","bits":64,"fsize":7,"title":"新版","package":"new.bin"},
                         {"appname":"机电","version":"0.1","bits":64,"package":"old.bin"}])");
    // The payload is 7 bytes long, matching the fsize in the list.
    runtime::Write(runtime::Folder() + "/new.bin", "payload");

    // Declared outside the block so that it outlives the client. Its calls are read only after the
    // session has stopped and the client is gone.
    Receiver receiver;
    {
        QornClient2 client;
        int hasUpdate = 0;
        std::string message;
        // Starts with five records to show that the old content is replaced: two listed updates
        // must leave exactly two.
        std::vector<UpdateInfo> updates(5);
        ASSERT_EQ(client.Start("机电", 64), Ok);
        ASSERT_EQ(client.CheckUpdate(&hasUpdate, message, updates), Ok);
        // Fields that an entry leaves out come back as empty text or zero, as the title and size
        // of the second one show.
        EXPECT_THAT(updates, ElementsAre(FieldsAre("机电", "9.1", "", "新版", 1, 64, 0, 0, 7, 0),
                                         FieldsAre("机电", "0.1", "", "", 1, 64, 0, 0, 0, 0)));
        EXPECT_EQ(client.StartUpgrade("机电", 64, &receiver), Ok);
        EXPECT_EQ(client.Stop(), Ok);
    }
    EXPECT_THAT(receiver.calls, ElementsAre("机电 0", "机电 100", "released"));
    EXPECT_EQ(runtime::Staged("new.bin"), "payload");
}

TEST(UpdateService, RefusalsHaveTheirCodesAndReleaseTheCallbackOnce)
{
    runtime::Install();
    QornClient2 client;
    // Starts at 1, so the zero checked later must have been written by the client.
    int hasUpdate = 1;
    std::string message;
    std::vector<UpdateInfo> updates;
    Receiver receiver;

    EXPECT_EQ(client.Start("app", 48), BadArgument);
    // The null pointer is reported as a bad argument even though there is no session either, so
    // arguments are checked first.
    EXPECT_EQ(client.CheckUpdate(nullptr, message, updates), BadArgument);
    EXPECT_EQ(client.CheckUpdate(&hasUpdate, message, updates), NoSession);
    EXPECT_EQ(client.StartUpgrade("app", 64, &receiver), NoSession);

    ASSERT_EQ(client.Start("app", 64), Ok);
    EXPECT_EQ(client.Start("app", 64), IQornClient2::AlreadyStarted);
    EXPECT_EQ(client.CheckUpdate(&hasUpdate, message, updates), Ok);
    EXPECT_EQ(hasUpdate, 0);
    EXPECT_NE(message, "");

    // This package names the runtime's own library, which is there in the folder, so the refusal
    // does not come from a missing file.
    runtime::Write(runtime::Folder() + "/updates.json", R"([{"appname":"app","bits":64,"package":"x64/huxcore.dll"}])");
    EXPECT_EQ(client.StartUpgrade("app", 64, &receiver), IQornClient2::NoPackage);
    // Two upgrades were refused, one without a session and one without a package, and each
    // released the callback once.
    EXPECT_THAT(receiver.calls, ElementsAre("released", "released"));

    EXPECT_EQ(client.Stop(), Ok);
    EXPECT_EQ(client.Stop(), NoSession);
}

TEST(UpdateService, MalformedListsGiveACodeAndNoRecord)
{
    // Valid JSON that is no list, or an empty list, has one code; broken text and entries of the
    // wrong type have the other. Where a good entry precedes a bad one, its record must be dropped
    // too. The million open brackets check that deep nesting gives an error instead of exhausting
    // the stack.
    const std::pair<std::string, int> lists[] = {
        {"[]", NotAnUpdateList},
        {"{}", NotAnUpdateList},
        {"null", NotAnUpdateList},
        {"updates", InvalidJson},
        {"[{}, 3]", InvalidJson},
        {R"([{}, {"bits":"64"}])", InvalidJson},
        {R"([{"fsize":-1}])", InvalidJson},
        {std::string(1'000'000, '['), InvalidJson},
    };
    for (const auto& [text, code] : lists) {
        std::vector<UpdateInfo> updates;
        // Only the first 30 characters are printed, as one of the texts is a million long.
        EXPECT_EQ(ParseUpdateList(text, updates), code) << text.substr(0, 30);
        EXPECT_THAT(updates, IsEmpty());
    }
}

TEST(RuntimeLoader, FallsBackToThe32BitViewAndLogsWhy)
{
    // The first value is a folder that does not exist; the second, with 261 characters, is one
    // longer than the loader accepts.
    const std::pair<QString, const char*> faults[] = {
        {"/nowhere", "file '/nowhere' not exist, try 32 bits"},
        {QString(261, '/'), "read hux key Path failed, error 234, try 32 bits"},
    };
    // The 32-bit entry stays right in both rounds while only the 64-bit one is replaced, so the
    // folder found must come from the fallback.
    runtime::Register(RegistryView::Bits32, runtime::Folder());
    for (const auto& [value, line] : faults) {
        runtime::Register(RegistryView::Bits64, value);
        std::string folder;
        EXPECT_TRUE(HUXCLIENT::FindRuntimePath(R"(SOFTWARE\Tarvek\HUX\2.0)", "Path", folder));
        EXPECT_EQ(folder, runtime::Folder().toStdString());
        EXPECT_THAT(runtime::Log(), HasSubstr(line));
    }
}

TEST(RuntimeLoader, LoadsFromAFolderOfTheLongestAllowedName)
{
    // Padding with backslashes brings the value to exactly 260 characters while it still names the
    // same folder.
    runtime::Register(RegistryView::Bits64, runtime::Folder().leftJustified(260, '\\'));
    EXPECT_EQ(QornClient2().Start("app", 64), Ok);
}

TEST(RuntimeLoader, WithoutARegistryEntryThereIsNoComponentAndNoSecondTry)
{
    runtime::Unregister();
    EXPECT_EQ(QornClient2().Start("app", 64), NoComponent);
    EXPECT_THAT(runtime::Log(), AllOf(HasSubstr(R"(open hux key SOFTWARE\Tarvek\HUX\2.0 failed, error 2)"),
                                      HasSubstr("read hux registry for path failed"),
                                      HasSubstr("create IQornClient2 failed, ret 0x80004005")));
    // The entry is in place now, but the failed load is remembered beyond the first client, so a
    // new one still finds no component.
    runtime::Install();
    EXPECT_EQ(QornClient2().Stop(), NoComponent);
}

TEST(RuntimeLoader, KeepsEachComponentLibraryOnceAndRefusesOthers)
{
    const std::string folder = runtime::Folder().toStdString();
    void* module = HUXCLIENT::LoadModule(folder + R"(\x64\huxcore.dll)");
    ASSERT_NE(module, nullptr);
    // The detour through a folder and back names the same file, so the module already loaded must
    // be returned.
    EXPECT_EQ(HUXCLIENT::LoadModule(folder + R"(\missing\..\x64\huxcore.dll)"), module);

    os::ComPtr<IHUXCore> core;
    // Two different failures: a file that is no library cannot be loaded at all, while a real
    // library without the entry point loads and fails at the lookup.
    runtime::Write(runtime::Folder() + "/broken.dll", "no library");
    EXPECT_FALSE(HUXCLIENT::CreateCoreInstance(folder + "/broken.dll", core));
    EXPECT_FALSE(HUXCLIENT::CreateCoreInstance(support::Sandbox::Program("libvesk-os.so").toStdString(), core));
    EXPECT_THAT(runtime::Log(),
                AllOf(HasSubstr("LoadLibrary failed, error 126"), HasSubstr("get DllGetClassObject function failed")));

    ASSERT_TRUE(HUXCLIENT::CreateCoreInstance(folder + "/x64/huxcore.dll", core));
    void* object = nullptr;
    // Each call has one wrong identifier: first an interface id in place of the class, then the
    // right class with an interface it does not provide.
    EXPECT_TRUE(os::Failed(core->CreateInstance(IHUXCore::Id, IQornClient2::Id, &object)));
    EXPECT_TRUE(os::Failed(core->CreateInstance(IQornClient2::ClassId, IHUXCore::Id, &object)));
}

TEST(RuntimeLoader, AnEntryPointThatGivesNoFactoryIsAFailure)
{
    os::ComPtr<IHUXCore> core;
    EXPECT_FALSE(
        HUXCLIENT::CreateCoreInstance(support::Sandbox::Program("../tests/libhollow-runtime.so").toStdString(), core));
    // The entry point reports success, yet there is no factory, so the return code alone must not
    // count as success.
    EXPECT_THAT(runtime::Log(), HasSubstr("create class factory failed, ret 0x00000000"));
}
