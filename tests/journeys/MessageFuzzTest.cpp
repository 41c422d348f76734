#include "Chance.h"
#include "Soundness.h"

#include "Dialog/VeskCollaborationPanel.h"
#include "ROXSettings/VeskCollaborationPanelManager.h"

#include <rox/IJobManager.h>

#include <QDirIterator>
#include <QFileDialog>
#include <QRegularExpression>

#include <memory>
#include <set>
#include <unordered_map>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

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

/// The name that each path among the odd values ends in. It is this process's own, so that it shows where
/// a path led even outside the sandbox, where others write too.
QString Escaped()
{
    return QString("escaped-%1").arg(QCoreApplication::applicationPid());
}

/// The folder that the host was started from. A request never writes into it.
constexpr char StartedFrom[] = "started-from";

/// A folder, below the sandbox, into which the requests of some actions may write. In a path, "*" stands for one
/// name, "{id}" for a name made of a new id, and "**" for any path. What a job writes counts for each action
/// since the jobs were last all ended.
struct Place
{
    const char* path;
    std::vector<const char*> actions; ///< None: whatever the action, since jobs and timers write meanwhile.
};

const Place places[] = {
    {"store/store.db", {}}, // Each call of the service: sessions, permissions, jobs.
    {"store/store.db-wal", {}},
    {"store/store.db-shm", {}},
    // A version of a work unit, also from an open that saves the edits first, an issue's picture, a template
    // and a project file.
    {"store/content/{id}",
     {"saveworkunit", "commitworkunit", "openworkunit", "retryjob", "productproblemscreenshot", "addtemplatefile",
      "uplaodfile"}},
    {"home/cache/workunits/*/record", {"openworkunit", "workunitcreate", "workunitclone"}},
    {"home/cache/workunits/*/loaded", {"openworkunit", "saveworkunit", "commitworkunit", "retryjob"}},
    {"home/cache/workunits/*/unsent", {"saveworkunit", "commitworkunit", "openworkunit"}},
    {"home/logs/*.txt", {}},
    {"home/logs/*.log", {}},
    {"home/logs/temporaryShotImage.jpg", {"productproblemscreenshot"}},
    {"home/logs/*.vesk", {"addtemplatefile"}},
    {"home/rescued/*", {}},
    {"home/rescued/*/*", {}}, // An account's own.
    {"xdg/**", {}},
    {"runtime/**", {}},
    {"last-input", {}},                      // The test's own.
    {"downloads/*", {"downloadfile"}},       // The person's download folder, which a save dialog proposes.
    {"home/settings.ini", {"downloadfile"}}, // The folder last used.
    {"home/QtProject.conf", {"downloadfile", "uplaodfile"}}, // What Qt's file dialogs remember.
    {"home/cache/downloads/*/{id}/*", {"openfile", "importdwgfile"}},
    {"app/Fonts/*", {"openworkunit"}},
    {"home/recent.ini", {"openworkunit"}},
    {"home/appdata/*/*/WorkUnits/*", {"openworkunit", "updatemajorsetting"}},
    {"home/appdata/*/*/Product.db", {"openworkunit"}}, // A project's component table, copied on its first open.
};

QJsonArray OddValues()
{
    QJsonArray values = QJsonDocument::fromJson(R"([null, true, false, 0, 1, 2, -1, 0.5, 2147483647, -2147483648,
        2147483648, 9007199254740992, 1e308, -1e308, 1e-320, [], {}, [null], [[]], [{}], ["all"], {"x": 0, "y": 0, "z": 0},
        "", " ", "0", "1", "-1", ".", "..", "2.9", "99999999999999999999", "%s%n%1", "\u0000", "a\u0000b", "\n", "😀",
        "<img src=x>", "' OR 1=1 --", "orth", "unit-pipes", "unit-ducts",
        "unit-garage", "unit-new", "unit-site", "unit-sample", "sample-project", "rox://store/files/file-notes"])")
                            .array();
    values << "../" + Escaped() << "../../../" + Escaped() << "..\\" + Escaped() << QString(3000, u'长')
           << Sandbox::Path(Escaped()) << "file://" + Sandbox::Path(Escaped());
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

/// Each file and folder below the sandbox, with what shows that it changed.
class Tree
{
public:
    Tree() { Add(QFile::encodeName(Sandbox::Path({})).toStdString(), {}); }

    /// The files that are new or changed since then, and the folders that are new.
    std::vector<std::pair<QString, bool /*folder*/>> ChangedSince(const Tree& earlier) const
    {
        std::vector<std::pair<QString, bool>> changed;
        for (const auto& [path, stamp] : m_entries) {
            const auto before = earlier.m_entries.find(path);
            if (before == earlier.m_entries.end() || (!stamp.folder && !(before->second == stamp)))
                changed.emplace_back(QFile::decodeName(path.c_str()), stamp.folder);
        }
        return changed;
    }

private:
    struct Stamp
    {
        explicit Stamp(const struct stat& status)
            : node(status.st_ino)
            , size(status.st_size)
            , seconds(status.st_mtim.tv_sec)
            , nanoseconds(status.st_mtim.tv_nsec)
            , folder(S_ISDIR(status.st_mode))
        {}

        bool operator==(const Stamp& other) const
        {
            return std::tie(node, size, seconds, nanoseconds) ==
                   std::tie(other.node, other.size, other.seconds, other.nanoseconds);
        }

        ino_t node;
        off_t size;
        time_t seconds;
        long nanoseconds;
        bool folder;
    };

    // Looked at after most requests, so it keeps to the system's own calls.
    void Add(const std::string& root, const std::string& folder)
    {
        const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir((root + folder).c_str()), closedir);
        if (!directory)
            return;
        while (const dirent* entry = readdir(directory.get())) {
            struct stat status = {};
            const std::string name = entry->d_name;
            if (name == "." || name == ".." ||
                fstatat(dirfd(directory.get()), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            const std::string path = folder + name;
            m_entries.emplace(path, Stamp(status));
            if (S_ISDIR(status.st_mode))
                Add(root, path + '/');
        }
    }

    std::unordered_map<std::string, Stamp> m_entries;
};

/// Counts the download dialogs that the person accepts.
class SavesChosen : public QObject
{
public:
    SavesChosen() { qApp->installEventFilter(this); }

    int count = 0;

private:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* dialog = event->type() == QEvent::Show ? qobject_cast<QFileDialog*>(object) : nullptr;
        if (dialog && dialog->windowTitle() == "下载文件")
            connect(dialog, &QDialog::accepted, this, &SavesChosen::Count, Qt::UniqueConnection);
        return false;
    }

    void Count() { ++count; }
};

QRegularExpression PatternOf(const Place& place)
{
    QString pattern = QRegularExpression::escape(place.path);
    pattern.replace(R"(\*\*)", ".+")
        .replace(R"(\*)", "[^/]+")
        .replace(R"(\{id\})", "[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}");
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern));
}

class MessageFuzz : public AddinTest
{
protected:
    MessageFuzz()
    {
        // Whatever address a request has opened, the desktop finds no program for it.
        qputenv("PATH", {});
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        QDir().mkpath(Sandbox::Path(StartedFrom));
        QDir::setCurrent(Sandbox::Path(StartedFrom));
        for (const Sample& sample : samples)
            urn.insert(urn.end(), sample.weight, &sample);
        for (const Place& place : places)
            patterns.emplace_back(PatternOf(place), place.actions);
    }

    void SetUp() override
    {
        AddinTest::SetUp();
        tree = Tree();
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

    void Send(const Sample& sample, const QByteArray& request)
    {
        lastInput.Keep(request);
        prompts.AnswerOthersWith(chance.OneIn(3) ? QStringList() : goAhead);
        const QString action = QJsonDocument::fromJson(request)["actionname"].toString(sample.action);
        const bool downloading = action == "downloadfile" || action == "openfile";
        const int downloads = downloading ? DownloadsStarted() : 0;
        const QString reply = QString::fromStdString(page.Request(request.toStdString()));
        ++replies[StatusOf(reply)];
        EXPECT_TRUE(reply.isEmpty() || statuses.contains(StatusOf(reply)))
            << request.toStdString() << "\nwas answered with " << reply.toStdString();
        EXPECT_FALSE(HasDocument() && Document().HasOpenTransaction()) << request.toStdString();

        // A download ends on a thread of its own, and then stores its result.
        if (downloading && DownloadsStarted() > downloads) {
            EXPECT_TRUE(WaitFor([] {
                return !HasPanel() || vesk::CollaborationPanelManager::Get()->GetDatasetDlg()->GetCmdExecuteResult() !=
                                          vesk::CmdExecuteResult::None;
            })) << request.toStdString();
        }
        unlooked.insert(action);
        // The frequent queries are looked after together with the next request, which keeps the run quick.
        if (sample.weight != Instant)
            ExpectWrittenWhereMeant(request);
    }

    /// A download begins with a save dialog that the person accepts, or with a new folder in the cache.
    int DownloadsStarted() const
    {
        int folders = 0;
        for (QDirIterator folder(Sandbox::Path("home/cache/downloads"), QDir::Dirs | QDir::NoDotAndDotDot);
             folder.hasNext();)
            folders += QDir(folder.next()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
        return folders + savesChosen.count;
    }

    /// Each file that is new or changed since the last look lies in a folder meant for what one of the actions
    /// since then writes, and nothing came to be above the sandbox.
    void ExpectWrittenWhereMeant(const QByteArray& lastRequest = {})
    {
        // Asked first: a job that ends after this has written what it writes before the look.
        const bool jobsUnderWay = !JobsEnded();
        Tree now;
        for (const auto& [path, folder] : now.ChangedSince(tree)) {
            const bool meant =
                std::any_of(patterns.begin(), patterns.end(), [&, &path = path, folder = folder](const auto& place) {
                    const auto& [pattern, actions] = place;
                    const auto wasSent = [&](const char* action) { return unlooked.count(action) > 0; };
                    if (!actions.empty() && std::none_of(actions.begin(), actions.end(), wasSent))
                        return false;
                    return pattern.match(path).hasMatch() ||
                           (folder && pattern.match(path + '/', 0, QRegularExpression::PartialPreferFirstMatch)
                                          .hasPartialMatch());
                });
            EXPECT_TRUE(meant) << (folder ? "The folder " : "The file ") << path.toStdString() << " is in no place for "
                               << testing::PrintToString(unlooked) << ", the last request being\n"
                               << lastRequest.toStdString();
        }
        for (const QString& path : EscapedAboveSandbox()) {
            if (!escapes.insert(path).second)
                continue;
            ADD_FAILURE() << path.toStdString() << " lies outside the sandbox, after "
                          << testing::PrintToString(unlooked) << ", the last request being\n"
                          << lastRequest.toStdString();
            QFile::remove(path); // The name is this process's own.
        }
        tree = std::move(now);
        if (!jobsUnderWay)
            unlooked.clear();
    }

    static bool JobsEnded()
    {
        std::vector<std::shared_ptr<rox::IJobEntity>> jobs;
        rox::IJobManager::Get()->GetAllJobs(jobs);
        return std::none_of(jobs.begin(), jobs.end(), [](const auto& job) {
            return job->GetJobState() == rox::JobState::Queued || job->GetJobState() == rox::JobState::Running;
        });
    }

    /// What a path among the odd values made in the folders that hold the sandbox.
    static QStringList EscapedAboveSandbox()
    {
        QStringList found;
        for (QDir folder(Sandbox::Path({})); folder.cdUp();) {
            for (const QString& name :
                 folder.entryList({Escaped(), Escaped() + ".*"}, QDir::AllEntries | QDir::System | QDir::Hidden))
                found << folder.filePath(name);
        }
        return found;
    }

    /// Lets windows be painted and deleted, and brings back what the requests need to get far.
    void Settle()
    {
        ExpectWrittenWhereMeant();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        record.Clear();
        page.pushes.clear();
        if (!rox::IUserAuthorization::Get()->IsLoggedIn())
            LogIn();
        prompts.AnswerOthersWith(goAhead);
        if (!HasDocument())
            page.Open(demo::Pipes);
        tree = Tree();
    }

    static bool HasPanel() { return vesk::CollaborationPanelManager::Get()->GetDatasetDlg(); }

    Chance chance;
    LastInput lastInput;
    std::vector<const Sample*> urn;
    std::map<QString, int> replies; ///< By status.
    const QJsonArray oddValues = OddValues();
    const QStringList goAhead = {"确定", "提交", "升级", "保存并切换", "打开本地版本", "立即更新", "保存"};
    std::vector<std::pair<QRegularExpression, std::vector<const char*>>> patterns;
    std::set<QString> unlooked; ///< The actions since the last look at the tree.
    std::set<QString> escapes;  ///< What was found outside the sandbox.
    Tree tree;
    SavesChosen savesChosen;
    const QStringList statuses = {"ok", "cancel", "readonly", "error"};
};

TEST_F(MessageFuzz, AnyRequestGetsAReplyOfTheProtocolAndDoesNoHarm)
{
    // Each action first as it is and a few times changed, whatever its weight.
    for (int changes : {0, 1, 1, 2, 3}) {
        for (const Sample& sample : samples) {
            Settle();
            Send(sample, Request(sample, changes));
        }
    }
    for (int round = 0; round < Chance::Rounds(2000) && !HasFailure(); ++round) {
        if (round % 100 == 0 || !HasPanel())
            Settle();
        const Sample& sample = *chance.Among(urn);
        Send(sample, Request(sample, 1 + chance.Below(3)));
    }

    std::cout << "Replies: " << testing::PrintToString(replies) << ", prompts: " << prompts.Seen().size() << '\n';
    EXPECT_GT(replies["ok"], replies[""] / 4) << "The requests do not get far";
    int requests = 0;
    for (const auto& [status, count] : replies)
        requests += count;
    // 48 to 53 % of the replies were empty in 15 runs, 59 % when all of one frequent query's were: 56 % parts them.
    EXPECT_LE(replies[""], requests * 56 / 100) << "Too many requests end in an empty reply";

    ASSERT_TRUE(WaitForJobs());
    ExpectWrittenWhereMeant();
    for (const rox::DatasetDescription& unit : rox::admin::GetWorkUnits(demo::Project))
        ExpectEveryVersionOpens(QString::fromStdString(unit.id));
}

} // namespace
} // namespace journeys
