/*
 * Checks the messages exchanged with the panel's page, the JSON readers beneath them and the
 * parsing of an issue's location. Messages are filled, written as text and read back, and the
 * second writing must equal the first. The tests run without the add-in fixture, so the one that
 * looks at warnings creates its own Record.
 */
#include "support/Printers.h"
#include "support/Record.h"

#include "Protocol/VeskCollaborationMessage.h"
#include "Protocol/VeskJson.h"
#include "Protocol/VeskJsonUtil.h"

#include <rox/ICollaborationUiConfig.h>

#include <gmock/gmock.h>

using namespace testing;
using namespace vesk;
using Helper = CollaborationMessageHelper;

namespace {

// The 3 in hitpoint is no object and is skipped, so two hit points come out. The faulty requests
// below are made by replacing pieces of this text, so its spelling and spacing matter: a piece
// that is no longer found would leave the request valid.
const QString IssueRequest = R"({"arguments":{"issueid":7,
    "hitpoint":[3,{"datasetid":"a","datasetname":"给水","version":2,"elementid":"15"},
                {"datasetid":"b","datasetname":"","version":1}],
    "camerainfo":{"name":"persp","position":{"x":1,"y":2.5,"z":3},"target":{"x":4,"y":5,"z":6},
                  "up":{"x":0,"y":0,"z":1},"fov":45,"zoom":0.5,"version":3,"coordinateSystem":"world"}}})";

} // namespace

// A failed comparison showed what `object["key"]` gives as "16-byte object <…>".
TEST(TestPrinters, ShowJsonValuesAsTheyStandInJson)
{
    // Reading through the non-const object gives a QJsonValueRef, through std::as_const a
    // QJsonValue, and toArray() a QJsonArray. The printers have to cover all three types.
    QJsonObject reply{{"errormessage", "协同存储正忙"}, {"errornumber", 503}, {"list", QJsonArray{1, "a"}}};
    EXPECT_EQ(testing::PrintToString(reply["errormessage"]), "\"协同存储正忙\"");
    EXPECT_EQ(testing::PrintToString(reply["errornumber"]), "503");
    EXPECT_EQ(testing::PrintToString(std::as_const(reply)["list"]), R"([1,"a"])");
    EXPECT_EQ(testing::PrintToString(reply["list"].toArray()), R"([1,"a"])");
}

TEST(PanelMessage, KeepsOrderDuplicatesAndTypes)
{
    CollaborationMessage message;
    EXPECT_EQ(message.ToJsonString(), "{}");

    Helper::AddResponseData(message, "n", 5);
    EXPECT_EQ(message.ToJsonString(), R"({"response":{"data":{"n":5}}})");
    CollaborationMessage kinds;
    Helper::AddResponseData(kinds, "b", true);
    // A string literal converts to bool more readily than to std::string, so without care for
    // const char* this would be written as true.
    Helper::AddResponseData(kinds, "t", "1");
    Helper::AddResponseData(kinds, "n", 0);
    EXPECT_EQ(kinds.ToJsonString(), R"({"response":{"data":{"b":true,"t":"1","n":0}}})");

    message.actionname = "checknetwork";
    message.requestId = "r";
    message.status = "ok";
    // Arguments turn numbers into text, so -12 becomes "-12", whereas the response data keep 5 as
    // a number. The second z stands beside the first, its seven characters end at the NUL as
    // "cut", and an empty list of jobs becomes null.
    Helper::AddArgument(message, "z", -12);
    Helper::AddArgument(message, "z", std::string("cut\0off", 7));
    Helper::AddArgument(message, "at", tund::Vector3d{1, 2, 3});
    Helper::AddArgument(message, "jobs", std::vector<std::shared_ptr<rox::IJobEntity>>());
    const std::string text = R"({"actionname":"checknetwork","requestId":"r",)"
                             R"("arguments":{"z":"-12","z":"cut","at":{"x":1.0,"y":2.0,"z":3.0},"jobs":null},)"
                             R"("response":{"status":"ok","data":{"n":5}}})";
    EXPECT_EQ(message.ToJsonString(), text);

    CollaborationMessage copy;
    // Both z entries must survive the reading, in order, which a map with unique keys could not
    // manage.
    ASSERT_TRUE(copy.FromJsonString(text));
    EXPECT_EQ(copy.ToJsonString(), text);
}

TEST(PanelMessage, ReadingIgnoresWhatIsOfAnotherType)
{
    // JSON of the wrong shape is read successfully and leaves the message empty; only text that is
    // no JSON, such as the empty one below, returns false.
    for (const char* text :
         {"[1]", R"({"actionname":1,"arguments":[],"response":{"status":{},"data":"x"},"extra":1})"}) {
        CollaborationMessage message;
        EXPECT_TRUE(message.FromJsonString(text));
        EXPECT_EQ(message.ToJsonString(), "{}");
    }
    EXPECT_FALSE(CollaborationMessage().FromJsonString(""));
}

// Taken as the text before it, "keep\u0000.exe" would be saved as "keep".
TEST(PanelJson, ATextThatHoldsANulIsNoText)
{
    rapidjson::Document document;
    ASSERT_TRUE(ParseJson(R"({"name":"keep\u0000.exe","names":["a","b\u0000c"],"whole":"keep.exe"})", document));
    const JsonObject object(document);
    EXPECT_EQ(object.Text("name"), std::nullopt);
    EXPECT_EQ(object.WideText("name"), std::nullopt);
    // One bad entry spoils the whole list, so "a" is not returned by itself.
    EXPECT_EQ(object.Texts("names"), std::nullopt);
    EXPECT_EQ(object.Text("whole"), "keep.exe");

    const std::pair<const char*, bool> texts[] = {
        {R"({"name":"keep\u0000.exe"})", true},
        {R"([[{"k\u0000":1}]])", true},
        {R"([[{"k":["a","\u0000"]}]])", true},
        {R"({"k":[[{"v":"\\u0000"}]],"n":0})", false},
        {R"("")", false},
    };
    for (const auto& [text, holdsNul] : texts) {
        ASSERT_TRUE(ParseJson(text, document)) << text;
        EXPECT_EQ(HoldsNul(document), holdsNul) << text;
    }
}

TEST(PanelMessage, AUserRecordGoesThereAndBack)
{
    rapidjson::Document document(rapidjson::kObjectType);
    UserInfoToJson(document, {"t", "i", "名"}, document.GetAllocator());
    EXPECT_EQ(JsonValueToString(document), R"({"accesstoken":"t","userid":"i","username":"名"})");

    rox::UserInfo user;
    UserInfoFromJson(JsonObject(document), user);
    EXPECT_THAT(user, FieldsAre("t", "i", "名"));
}

TEST(IssueLocation, IsReadAndItsCameraWrittenBack)
{
    LocatIssueInfo issue;
    ASSERT_TRUE(JsonUtil::GetLocatIssueInfo(IssueRequest.toStdString(), issue));
    EXPECT_EQ(issue.issueId, 7);
    EXPECT_THAT(issue.hitPoints, ElementsAre(FieldsAre(L"a", L"给水", 2, L"15"), FieldsAre(L"b", L"", 1, L"")));

    CollaborationMessage reply;
    Helper::AddResponseData(reply, "c", issue.cameraInfo);
    // The camera's version is written as 1 although the request said 3, and its coordinates come
    // back as doubles, 1 as 1.0.
    EXPECT_EQ(JsonValueToString(reply.responseDatas[0].second),
              R"({"name":"persp","position":{"x":1.0,"y":2.5,"z":3.0},"target":{"x":4.0,"y":5.0,"z":6.0},)"
              R"("up":{"x":0.0,"y":0.0,"z":1.0},"fov":45.0,"zoom":0.5,"version":1,"coordinateSystem":"world"})");
}

TEST(IssueLocation, AFaultyOneIsRefusedWithItsWarning)
{
    // Each fault swaps one piece of the valid request. An empty list of warnings means a silent
    // refusal. 4294967296 is 2 to the power of 32, which would become 0 if it were cut to 32 bits.
    const struct
    {
        const char *from, *to;
        QStringList warnings;
    } faults[] = {
        {R"("issueid":7)", R"("issueid":4294967296)", {}},
        {R"("hitpoint":[)", R"("hitpoint":[],"other":[)", {}},
        {R"("version":2)", R"("version":"2")", {"LocatIssueInfo Json格式不对"}},
        {R"("version":3)", R"("version":1.5)", {"cameraInfo需要包含Int类型的version成员"}},
        {R"("up":)", R"("down":)", {"cameraInfo需要包Object类型的up成员"}},
        {R"("z":6)", R"("z":"6")", {"Vector3d Json格式不对"}},
    };
    for (const auto& fault : faults) {
        // A new Record for each fault keeps its warnings apart from those of the fault before.
        const support::Record record;
        LocatIssueInfo issue;
        EXPECT_FALSE(
            JsonUtil::GetLocatIssueInfo(QString(IssueRequest).replace(fault.from, fault.to).toStdString(), issue));
        EXPECT_EQ(record.warnings, fault.warnings) << fault.to;
        // The name stands first in the camera's JSON, yet it stays empty when a later member is
        // faulty: a camera is not left half filled.
        EXPECT_EQ(issue.cameraInfo.name, L"");
    }
}
