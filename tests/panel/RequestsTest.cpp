/*
 * Checks that the page's requests run the right host commands with the right parameters, and that
 * malformed ones run nothing. The fixture puts a Witness in the place of each command in the case
 * table; it notes what it was handed and stores the result that the page should then receive.
 * Describe gives runs and journal entries the same text form as the table, so all three compare as
 * strings. The table feeds both the registration and the first test, so a new row is covered by
 * both.
 */
#include "support/AddinTest.h"

#include "VeskPanelAccess.h"

#include <tund/ICommandManager.h>
#include <tund/JournalUtils.h>
#include <tund/StringUtil.h>

using namespace support;
using namespace testing;
using tund::StringUtil::ToString;

namespace {

/// "id name=value ...", with texts in quotes.
std::string Describe(const std::wstring& commandId, const tund::CommandParameters& parameters)
{
    std::string text = ToString(commandId);
    for (const auto& [name, value] : parameters) {
        text += ' ' + ToString(name) + '=';
        // Whatever is neither int nor bool is read as text, so a parameter of another type would
        // need a branch of its own here.
        if (value.IsInt())
            text += std::to_string(value.AsInt());
        else if (std::holds_alternative<bool>(value.GetValue()))
            text += value.AsBool() ? "true" : "false";
        else
            text += '\'' + ToString(value.AsWString()) + '\'';
    }
    return text;
}

/// Takes the place of a command, to show what the listener hands it.
struct Witness : tund::CommandBase
{
    // Keeps a reference to the caller's list, which therefore has to live as long as the command
    // can run.
    Witness(const std::wstring& commandId, std::vector<std::string>& runs)
        : CommandBase(commandId)
        , runs(runs)
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters& parameters) override
    {
        runs.push_back(Describe(GetCommandId(), parameters));
        // The listener answers the page with this stored result once the command has run.
        vesk::SetPanelResult(vesk::CmdExecuteResult::ReadOnly);
        return {};
    }

    std::vector<std::string>& runs;
};

// Bits that can be combined. Recorded means that the run must appear in the journal, Answered that
// the page gets the stored result; 0 means neither, as for saving and publishing.
enum Trait { Recorded = 1, Answered = 2 };

struct Case
{
    const char* action;
    const char* arguments;
    // The expected run in the form that Describe writes. The part before the first blank also
    // serves as the id under which the Witness is registered.
    std::string run;
    int traits = Recorded | Answered;

    // The arguments are pasted in as raw JSON and need not be an object: the row for
    // updatesubitemlevel sends a bare 3.
    std::string Request() const
    {
        return R"({"actionname":")" + std::string(action) + R"(","arguments":)" + arguments + "}";
    }
};

// Data codes are joined with a dot after each, so "1","2" gives '1.2.', but "all" replaces the
// whole list. A missing displayversion leaves its parameter out, while a missing name is passed as
// ''. A fileversion sent as the text "2" is read as 0, and as the number 2 it stays 2. Actions are
// matched exactly as spelled: uplaodfile runs the upload, and uploadfile is among the malformed
// requests below.
const Case cases[] = {
    {"saveworkunit", "{}", "SyncToCloudCmd", 0},
    {"commitworkunit", "{}", "PublishDatasetCmd", 0},
    {"linkworkunit",
     R"({"datasetid":"d","version":2,"linkedtypename":"名","datacodes":["1","2"],"displayversion":"V2"})",
     "LinkDatasetCmd dataCodes='1.2.' datasetId='d' datasetName='名' datasetVersion=2 displayVersion='V2'"},
    {"linkworkunit", R"({"datasetid":"d","version":2,"linkedtypename":"","datacodes":["all","2"]})",
     "LinkDatasetCmd dataCodes='all' datasetId='d' datasetName='' datasetVersion=2"},
    {"deletelinkedworkunit", R"({"datasetid":"d"})", "DeleteLinkedDatasetCmd datasetId='d' datasetName=''"},
    {"updatelinkedworkunit", R"({"datasetid":"d","version":3})",
     "UpdateLinkedDatasetCmd datasetId='d' datasetName='' datasetVersion=3"},
    {"showlinkedworkunit", R"({"datasetid":"d"})",
     "veskShowHideLinkedDatasetCmd datasetId='d' datasetName='' linkedDatasetVisibility=true"},
    {"hidelinkedworkunit", R"({"datasetid":"d"})",
     "veskShowHideLinkedDatasetCmd datasetId='d' datasetName='' linkedDatasetVisibility=false"},
    {"downloadfile", R"({"projectid":"p","fileuri":"u","filename":"n","fileversion":"2"})",
     "yelDownLoadFileCommand fileVersion=0 isOpenFile=false projectId='p' remoteFileName='n' remoteFileUrl='u'"},
    {"openfile", R"({"projectid":"p","fileuri":"u","filename":"n","fileversion":2})",
     "yelDownLoadFileCommand fileVersion=2 isOpenFile=true projectId='p' remoteFileName='n' remoteFileUrl='u'"},
    {"uplaodfile", R"({"projectid":"p","folderid":"f","fileid":"i","filename":"n"})",
     "yelUploadFileCommand projectId='p' remoteFileId='i' remoteFileName='n' remoteFolderId='f'"},
    {"importdwgfile", R"({"fileuri":"u","filename":"n"})", "yelImportDwgCommand remoteFileName='n' remoteFileUrl='u'"},
    {"updateprojectsetting", "{}", "UpdateProjectConfigCmd"},
    {"updatemajorsetting", "{}", "UpdateSpecialtyConfigCmd"},
    {"updatesubitemgrid", "{}", "veskUpdateGridCommand"},
    {"updatesubitemlevel", "3", "veskUpdateLevelCommand"},
    {"updatesubitemcoordinate", "{}", "veskUpdateCoordinateCommand"},
    {"addtemplatefile", R"({"projectid":"p"})", "yelSubmitAsTemplateCommand projectId='p'", Recorded},
    {"productproblemscreenshot", "{}", "veskCollaborationIssueShotCommand", Answered},
    {"quilmarprobleminfo", "{}",
     R"(questionLocalizationCmd quilmarIssueInfo='{"actionname":"quilmarprobleminfo","arguments":{}}')", Answered},
};

class Requests : public AddinTest
{
protected:
    void SetUp() override
    {
        AddinTest::SetUp();
        for (const Case& entry : cases) {
            // A run without parameters has no blank; find then gives npos and substr takes the
            // whole text as the id.
            const std::wstring id = tund::StringUtil::ToWString(entry.run.substr(0, entry.run.find(' ')));
            // The id has to be free before the Witness takes it. Some ids occur in two rows, and
            // there the second pass replaces the Witness of the first.
            tund::ICommandManager::Get()->UnregisterCommand(id);
            tund::ICommandManager::Get()->RegisterCommand(L"test", tund::MakeOwner<Witness>(id, runs));
        }
    }

    std::vector<std::string> runs;
};

} // namespace

TEST_F(Requests, RunTheirCommandsAndAnswerWithTheStoredResult)
{
    std::vector<std::string> expectedRuns;
    std::vector<std::string> expectedJournal;
    for (const Case& entry : cases) {
        // Rows without Answered must get the empty reply, even though their Witness stored a
        // result as well.
        EXPECT_EQ(page.Request(entry.Request()), entry.traits & Answered ? replies::ReadOnly.toStdString() : "")
            << entry.action;
        expectedRuns.push_back(entry.run);
        if (entry.traits & Recorded)
            expectedJournal.push_back(entry.run);
    }
    EXPECT_EQ(runs, expectedRuns);

    // Read back from the journal's file, so the parameters must survive being written. Rows
    // without Recorded must be missing, and the others must keep their order.
    const auto records = tund::JournalUtils::Read(tund::JournalUtils::GetJournalPath());
    std::vector<std::string> journal;
    for (const tund::IJournalCommandData& command : records.value())
        journal.push_back(Describe(command.GetCommandId(), command.GetCommandParameters()));
    EXPECT_EQ(journal, expectedJournal);
}

TEST_F(Requests, NeverGetTheResultOfAnEarlierOne)
{
    ASSERT_EQ(page.Send("updatesubitemgrid"), replies::ReadOnly);
    // Without its command the second request has nothing to run. It must not be answered with the
    // ReadOnly that the first one left behind, so a stored result may serve one request only.
    tund::ICommandManager::Get()->UnregisterCommand(L"veskUpdateGridCommand");
    EXPECT_EQ(page.Send("updatesubitemgrid"), "");
}

TEST_F(Requests, ThatAreMalformedRunNothingAndGetTheEmptyReply)
{
    // Well-formed JSON nested a million arrays deep. Code that recursed once per level would be
    // likely to exhaust the stack.
    const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
    // An open beginning: each use adds the version and the data codes and closes both objects.
    const std::string link = R"({"actionname":"linkworkunit","arguments":{"datasetid":"d","linkedtypename":"n",)";
    // Several texts are a small step from a valid request: 2147483648 is one more than an int
    // holds, 3.0 is not written as an integer, and ["1",2] mixes types. The bytes \xff\xfe are no
    // UTF-8, and \xf0 starts a character that never ends.
    const std::string texts[] = {
        "",
        "saveworkunit",
        R"(["saveworkunit"])",
        R"({"actionname":1})",
        R"({"actionname":"SaveWorkUnit"})",
        R"({"actionname":"uploadfile"})",
        "{\"actionname\":\"saveworkunit\",\"x\":\"\xff\xfe\"}",
        "{\"actionname\":\"saveworkunit\",\"x\":\"\xf0",
        R"({"actionname":"saveworkunit","x":0.00000000000000000001e-2147483639})",
        std::string(1'000'000, '['),
        link + R"("version":1,"datacodes":)" + deep + "}}",
        link + R"("version":1,"datacodes":["1",2]}})",
        link + R"("version":1,"datacodes":"all"}})",
        link + R"("version":3.0,"datacodes":[]}})",
        link + R"("version":2147483648,"datacodes":[]}})",
        R"({"actionname":"openworkunit","arguments":{"datasetid":"unit-pipes","version":"1"}})",
        R"({"actionname":"downloadfile","arguments":[]})",
        R"({"actionname":"uplaodfile","arguments":{"projectid":"p","folderid":"f","fileid":null,"filename":"n"}})",
        R"({"actionname":"hidelinkedworkunit"})",
        R"({"actionname":"getlinkedworkunits","arguments":{"datasetid":1}})",
        R"({"actionname":"addtemplatefile"})",
        R"({"actionname":"retryjob","arguments":{"jobid":"j","createjobtime":1}})",
        R"({"actionname":"message","arguments":{"type":"error"}})",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(page.Request(text), "") << text.substr(0, 120);
    EXPECT_THAT(runs, IsEmpty());
    EXPECT_THAT(record.notices, IsEmpty());

    // Unlike the requests above, these two do get an answer when arguments are missing: an error
    // for opening, and a cancel without any prompt for the dialog box.
    EXPECT_EQ(StatusOf(page.Send("openworkunit")), "error");
    EXPECT_EQ(page.Send("opendialogbox", {{"title", "x"}}), replies::Cancel);
}

// Cut at the NUL, "unit-ducts\u0000zz" opened the ducts and "saveworkunit\u0000" saved.
TEST_F(Requests, ThatHoldANulAnywhereRunNothingAndAreRefusedWithTheirReason)
{
    const std::string texts[] = {
        R"({"actionname":"openworkunit","arguments":{"datasetid":"unit-ducts\u0000zz","version":1}})",
        R"({"actionname":"uplaodfile","arguments":{"projectid":"p","folderid":"f","fileid":"i","filename":"keep\u0000.exe"}})",
        R"({"actionname":"linkworkunit","arguments":{"datasetid":"d","version":2,"linkedtypename":"n","datacodes":["1","2\u0000"]}})",
        R"({"actionname":"quilmarprobleminfo","arguments":{"hitpoint":[{"datasetid":"unit-pipes\u0000x"}]}})",
        R"({"actionname":"deletelinkedworkunit","arguments":{"datasetid\u0000":"d"}})",
        R"({"actionname":"saveworkunit\u0000"})",
        // Not in a text: the parser took the NUL for the end and ran the request before it.
        std::string(R"({"actionname":"openworkunit","arguments":{"datasetid":"unit-ducts","version":1}})") + '\0' +
            "junk",
    };
    for (const std::string& text : texts) {
        const QString reply = QString::fromStdString(page.Request(text));
        EXPECT_EQ(StatusOf(reply), "error") << text;
        EXPECT_EQ(DataOf(reply)["errormessage"].toString(), "请求中的文字含有空字符，无法执行") << text;
    }
    EXPECT_THAT(runs, IsEmpty());
    // No Witness stands in for openworkunit, so the empty list of runs says nothing about it. That
    // no document is open shows that the ducts were not opened.
    EXPECT_FALSE(HasDocument());
}

TEST_F(Requests, MayHoldTextsThatLookLikeExtremeNumbers)
{
    // The id itself begins with a quote, which is escaped in the JSON. A scan that took this quote
    // for the end of the text would see a number with a huge negative exponent, like the one
    // refused above, and turn down a valid request.
    EXPECT_EQ(page.Send("deletelinkedworkunit", {{"datasetid", "\"abce-123456789012"}}), replies::ReadOnly);
}
