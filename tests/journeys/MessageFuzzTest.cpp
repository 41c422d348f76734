#include "Chance.h"
#include "Soundness.h"

#include "ROXSettings/VeskCollaborationPanelManager.h"

#include <QDirIterator>

namespace journeys {
namespace {

using namespace support;

/// How many times as often a request is drawn as those that open a window or a document.
enum Weight { Slow = 1, Brisk = 8, Instant = 150 };

struct Sample
{
    const char* action;
    Weight weight;
    const char* arguments = "{}";
};

constexpr char WorkUnitForm[] = R"({"projectid": "demo-project", "planurl": "https://example.invalid/plan",
    "configs": [{"key": "building-1", "name": "1#楼"}, {"key": "building-2", "name": "2#楼"}],
    "teams": [{"key": "team-mep", "name": "机电组", "iscurrent": true}], "templates": [{"id": "t", "name": "样板"}],
    "workunitname": "管道", "workunitversion": 1, "description": "说明", "targetBuildingId": "building-1",
    "subitemdisabled": false})";
constexpr char File[] = R"({"projectid": "demo-project", "fileuri": "rox://store/files/file-plan",
    "filename": "一层平面图.dwg", "fileversion": 1, "folderid": "folder-drawings", "fileid": "file-plan",
    "versions": [{"fileversion": 1, "displayVersion": "V1", "creationTime": "2024-01-01",
                  "fileuri": "rox://store/files/file-plan"}]})";
constexpr char Link[] = R"({"datasetid": "unit-architecture", "version": 1, "linkedtypename": "建筑",
    "datacodes": ["17010100", "17020100"], "displayversion": "V1"})";
constexpr char Issue[] = R"({"issueid": 1,
    "hitpoint": [{"datasetid": "unit-architecture", "datasetname": "建筑", "version": 1, "elementid": "30"},
                 {"datasetid": "unit-pipes", "datasetname": "管道", "version": 1, "elementid": "30"}],
    "camerainfo": {"name": "persp", "position": {"x": 0, "y": -9000, "z": 9000}, "target": {"x": 6000, "y": 6000, "z": 0},
                   "up": {"x": 0, "y": 0, "z": 1}, "fov": 45, "zoom": 20000, "version": 1, "coordinateSystem": "world"}})";

/// A valid request for each action.
const Sample samples[] = {
    {"login", Instant},
    {"getproductname", Instant},
    {"getenvironment", Instant},
    {"getworkunit", Instant},
    {"openworkunit", Slow, R"({"datasetid": "unit-pipes", "version": 1, "appversion": "3.1.0.0"})"},
    {"linkworkunit", Slow, Link},
    {"updatelinkedworkunit", Slow, R"({"datasetid": "unit-architecture", "version": 2})"},
    {"hidelinkedworkunit", Brisk, Link},
    {"showlinkedworkunit", Brisk, Link},
    {"getlinkedworkunits", Instant, Link},
    {"quilmarprobleminfo", Brisk, Issue},
    {"productproblemscreenshot", Slow},
    {"saveworkunit", Slow},
    {"commitworkunit", Slow},
    {"deletelinkedworkunit", Slow, Link},
    {"downloadfile", Slow, File},
    {"openfile", Slow, File},
    {"uplaodfile", Slow, File},
    {"filedetail", Slow, File},
    {"importdwgfile", Slow, File},
    {"getaccesstoken", Slow},
    {"opendialogbox", Slow,
     R"({"type": "confirm", "title": "题", "content": "文", "info": "注", "okText": "确定", "cancelText": "取消"})"},
    {"message", Brisk, R"({"type": "success", "content": "完成"})"},
    {"updateprojectsetting", Slow},
    {"updatemajorsetting", Slow},
    {"productproblemcreatesuccess", Slow},
    {"productproblemcreatecancel", Slow},
    {"updatesubitemgrid", Slow},
    {"updatesubitemlevel", Slow},
    {"updatesubitemcoordinate", Slow},
    {"panelresize", Brisk, R"({"width": 360, "minimized": "0"})"},
    {"showtooltip", Brisk,
     R"({"tooltip": "提示", "placement": "right", "rectangle": {"x": 1, "y": 2, "width": 30, "height": 40}})"},
    {"hidetooltip", Instant},
    {"workunitclone", Slow, WorkUnitForm},
    {"workunitcreate", Slow, WorkUnitForm},
    {"workunitedit", Slow, WorkUnitForm},
    {"addtemplatefile", Slow, R"({"projectid": "demo-project"})"},
    {"retryjob", Slow, R"({"jobid": "job", "createjobtime": "1700000000000"})"},
    {"logout", Slow},
};

/// The name that each path among the odd values ends in. No file outside the home may get it.
constexpr char Escaped[] = "escaped";

QJsonArray OddValues()
{
    QJsonArray values = QJsonDocument::fromJson(R"([null, true, false, 0, 1, 2, -1, 0.5, 2147483647, -2147483648,
        2147483648, 9007199254740992, 1e308, -1e308, 1e-320, [], {}, [null], [[]], [{}], ["all"], {"x": 0, "y": 0, "z": 0},
        "", " ", "0", "1", "-1", ".", "..", "2.9", "99999999999999999999", "%s%n%1", "\u0000", "a\u0000b", "\n", "😀",
        "<img src=x>", "' OR 1=1 --", "orth", "../escaped", "../../../escaped", "..\\escaped", "unit-pipes", "unit-ducts",
        "unit-garage", "unit-new", "unit-site", "unit-sample", "sample-project", "rox://store/files/file-notes"])")
                            .array();
    values << QString(3000, u'长') << Sandbox::Path(Escaped) << "file://" + Sandbox::Path(Escaped);
    return values;
}

const QByteArrayList tokens = {"\"",
                               "\\",
                               "{",
                               "}",
                               "[",
                               "]",
                               ",",
                               ":",
                               "-",
                               "9",
                               ".0",
                               "e999",
                               "e-999",
                               "null",
                               "\\u0000",
                               "\\ud800",
                               "\xff",
                               "\xc0\x80",
                               "\xed\xa0\x80",
                               QByteArray(1, '\0'),
                               QByteArray(500, '[')};

class MessageFuzz : public AddinTest
{
protected:
    MessageFuzz()
    {
        // Whatever address a request has opened, the desktop finds no program for it.
        qputenv("PATH", {});
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        for (const Sample& sample : samples)
            urn.insert(urn.end(), sample.weight, &sample);
    }

    /// Replaces, drops or repeats one value, at any depth.
    QJsonValue Changed(const QJsonValue& value)
    {
        if (QJsonObject object = value.toObject(); !object.isEmpty() && !chance.OneIn(20)) {
            const QString key = chance.Among(object.keys());
            object.insert(key, chance.OneIn(6) ? QJsonValue::Undefined : Changed(object.value(key)));
            return object;
        }
        if (QJsonArray array = value.toArray(); !array.isEmpty() && !chance.OneIn(5)) {
            const int index = chance.Below(array.size());
            array.replace(index, Changed(array.at(index)));
            if (chance.OneIn(4))
                array.append(array.first());
            return array;
        }
        // One of the same type is preferred, since another is refused at the door.
        QJsonValue odd = chance.Among(oddValues);
        for (int tries = 0; tries < 3 && odd.type() != value.type(); ++tries)
            odd = chance.Among(oddValues);
        return odd;
    }

    QByteArray Request(const Sample& sample, int changes)
    {
        QJsonValue arguments = QJsonDocument::fromJson(sample.arguments).object();
        int damages = 0;
        for (; changes > 0; --changes)
            chance.OneIn(4) ? void(++damages) : void(arguments = Changed(arguments));

        const QJsonObject request{{"actionname", sample.action}, {"arguments", arguments}};
        QByteArray text = QJsonDocument(request).toJson(QJsonDocument::Compact);
        for (; damages > 0; --damages)
            chance.Damage(text, tokens);
        return text;
    }

    void Send(const QByteArray& request)
    {
        lastInput.Keep(request);
        prompts.AnswerOthersWith(chance.OneIn(3) ? QStringList() : goAhead);
        const QString reply = QString::fromStdString(page.Request(request.toStdString()));
        ++replies[StatusOf(reply)];
        EXPECT_TRUE(reply.isEmpty() || statuses.contains(StatusOf(reply)))
            << request.toStdString() << "\nwas answered with " << reply.toStdString();
        EXPECT_FALSE(HasDocument() && Document().HasOpenTransaction()) << request.toStdString();
    }

    /// Lets windows be painted and deleted, and brings back what the requests need to get far.
    void Settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        record.Clear();
        page.pushes.clear();
        if (!rox::IUserAuthorization::Get()->IsLoggedIn())
            LogIn();
        prompts.AnswerOthersWith(goAhead);
        if (!HasDocument())
            page.Open(demo::Pipes);
    }

    static bool HasPanel() { return vesk::CollaborationPanelManager::Get()->GetDatasetDlg(); }

    Chance chance;
    LastInput lastInput;
    std::vector<const Sample*> urn;
    std::map<QString, int> replies; ///< By status.
    const QJsonArray oddValues = OddValues();
    const QStringList goAhead = {"确定", "提交", "升级", "保存并切换", "打开本地版本", "立即更新"};
    const QStringList statuses = {"ok", "cancel", "readonly", "error"};
};

TEST_F(MessageFuzz, AnyRequestGetsAReplyOfTheProtocolAndDoesNoHarm)
{
    // Each action first as it is and a few times changed, whatever its weight.
    for (int changes : {0, 1, 1, 2, 3}) {
        for (const Sample& sample : samples) {
            Settle();
            Send(Request(sample, changes));
        }
    }
    for (int round = 0; round < Chance::Rounds(2000) && !HasFailure(); ++round) {
        if (round % 100 == 0 || !HasPanel())
            Settle();
        Send(Request(*chance.Among(urn), 1 + chance.Below(3)));
    }

    std::cout << "Replies: " << testing::PrintToString(replies) << ", prompts: " << prompts.Seen().size() << '\n';
    EXPECT_GT(replies["ok"], replies[""] / 4) << "The requests do not get far";

    ASSERT_TRUE(WaitForJobs());
    for (const rox::DatasetDescription& unit : rox::admin::GetWorkUnits(demo::Project))
        ExpectEveryVersionOpens(QString::fromStdString(unit.id));
    for (QDirIterator file(Sandbox::Path({}), {QString(Escaped) + '*'}, QDir::Files, QDirIterator::Subdirectories);
         file.hasNext();)
        EXPECT_THAT(file.next().toStdString(), testing::StartsWith(Sandbox::Path("home/").toStdString()));
}

} // namespace
} // namespace journeys
