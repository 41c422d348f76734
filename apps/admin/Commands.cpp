/*
 * Holds the table of the admin tool's commands and the handlers that are too long to stand in it.
 * A handler gets the parsed Arguments, turns their texts into the store's types and calls
 * rox::admin or a helper for content and configurations. Results go to the standard output as rows
 * of tab-separated columns. What a handler here refuses, such as an unknown kind or a number out
 * of range, leaves as an admin::Error.
 */
#include "Commands.h"

#include "ConfigCommands.h"
#include "DemoContent.h"
#include "Fill.h"

#include <rox/Admin.h>

#include <QRegularExpression>

#include <cmath>
#include <iostream>

using namespace rox;

namespace {

void Print(const QStringList& columns)
{
    std::cout << columns.join('\t').toStdString() << '\n';
}

/// From the standard input, since a command line is visible to other users.
QString ReadPassword()
{
    // The prompt goes to the error stream, so that the standard output holds nothing but results.
    std::cerr << "Password: ";
    std::string password;
    std::getline(std::cin, password);
    return QString::fromStdString(password);
}

ConfigType ToConfigType(const QString& name)
{
    const std::map<QString, ConfigType> types = {
        {"levels", ConfigType::LevelSet}, {"grids", ConfigType::GridSet}, {"coordinate", ConfigType::Coordinate}};
    // Tested first so that a mistyped kind gives this message and not the exception of at(). The
    // names must match exactly: "Levels" is refused.
    if (!types.count(name))
        throw admin::Error("KIND is levels, grids or coordinate");
    return types.at(name);
}

// Shared by add-user and set-user. An entry is the option's name, a space and a hint at its value;
// the name alone is what WithOptions asks for, so the two must agree.
const QStringList userOptions = {"name NAME",  "type 0|1|2",       "rights A,B",
                                 "projects N", "storage-mib SIZE", "enterprise 0|1"};

// Changes only what an option names. The user passed in supplies all the rest: add-user passes a
// fresh one that has just its account, set-user the stored one, so a set-user with --name alone
// leaves type, rights and quotas as they were.
admin::User WithOptions(admin::User user, const Arguments& arguments)
{
    constexpr double MiB = 1 << 20;
    if (arguments.Has("name"))
        user.name = arguments.Text("name");
    if (arguments.Has("rights"))
        user.rights = arguments.List("rights");
    user.type = AccountType(int(arguments.Number("type", int(user.type))));
    user.enterpriseAllowed = arguments.Number("enterprise", user.enterpriseAllowed) != 0;
    user.projectLimit = int(arguments.Number("projects", user.projectLimit));
    // The present limit is turned into MiB to serve as the fallback, then back into bytes.
    // Dividing by a power of two loses nothing here: 1572864 bytes become 1.5 and then 1572864
    // again. With a whole-number MiB the fallback would drop the fraction, and an unrelated change
    // would shrink the limit.
    user.storageBytes = qint64(arguments.Number("storage-mib", user.storageBytes / MiB) * MiB);
    return user;
}

void Fill(const Arguments& arguments)
{
    // The test for emptiness shares one Atomically call with the filling, since its answer counts
    // only while nothing else is stored in between. With --if-empty, a store that has content is
    // left alone and the command succeeds.
    admin::Atomically([&] {
        if (admin::IsStoreEmpty())
            FillStore(DemoFolder(arguments[0]));
        else if (!arguments.Has("if-empty"))
            throw admin::Error("The store is not empty");
    });
}

void List(const Arguments&)
{
    for (const admin::User& user : admin::GetUsers())
        Print({"user", user.account, user.name});
    for (const admin::Project& project : admin::GetProjects()) {
        // The first column tells the kind of row. Buildings and work units follow their project,
        // with two spaces before the kind to show that they belong to it.
        Print({project.sample ? "sample" : "project", project.id, project.name});
        for (const ProjectItemConfig& building : admin::GetBuildings(project.id))
            Print({"  building", QString::fromStdWString(building.id), QString::fromStdWString(building.content)});
        for (const DatasetDescription& unit : admin::GetWorkUnits(project.id)) {
            const QString id = QString::fromStdString(unit.id);
            Print({"  work unit", id, QString::fromStdWString(unit.name), QString("V%1").arg(unit.version),
                   admin::HolderOf(id)});
        }
    }
}

void ListFeedback(const Arguments&)
{
    // What a user typed must not steer the operator's terminal.
    const auto plain = [](QString text) { return text.replace(QRegularExpression(R"(\p{Cc})"), " "); };
    // Tabs and line breaks are control characters too, so blanking them also keeps each message on
    // one row of four columns: "a", tab, "b" prints as "a b".
    for (const admin::Feedback& feedback : admin::GetFeedback())
        Print({feedback.time, feedback.account, plain(feedback.contact), plain(feedback.text)});
}

void Check(const Arguments&)
{
    // Any result but "ok" is thrown with the findings as its text, so it never appears as ordinary
    // output.
    const QString result = admin::CheckIntegrity();
    if (result != "ok")
        throw admin::Error(result.toStdString());
    Print({result});
}

void AddBuilding(const Arguments& arguments)
{
    // An option left out counts as 0: --east 5 alone gives 5, 0, 0 and an angle of 0.
    const auto offset = [&](const char* option) { return arguments.Number(option, 0); };
    Print({admin::AddBuilding(
        arguments[0], {{}, arguments[1], 1, offset("east"), offset("north"), offset("elevation"), offset("angle")})});
}

void ShowConfig(const Arguments& arguments)
{
    const auto config = admin::GetConfig(arguments[0], ToConfigType(arguments[1]));
    if (!config)
        throw admin::Error("The building has no such configuration");
    Print({QString::fromStdWString(config->content)});
}

/// What is not given is taken over from the component's latest version.
void PutComponent(const Arguments& arguments)
{
    ProjectComponent component{arguments[1].toStdWString()};
    // An id that no component has yet matches nothing, and the new component keeps just its id
    // until the options below fill it.
    for (const ProjectComponent& earlier : admin::GetComponents(arguments[0])) {
        if (earlier.id == component.id)
            component = earlier;
    }
    // Must follow the loop, which copies the earlier version's number along with the rest. The
    // number printed at the end is the one that PutComponent returns.
    component.version = 0;
    for (const auto& [option, field] : {std::pair("name", &component.name), std::pair("category", &component.category),
                                        std::pair("public-id", &component.publicId)}) {
        if (arguments.Has(option))
            *field = arguments.Text(option).toStdWString();
    }
    // Unlike the three options above, this one names a file, whose bytes become the content.
    if (arguments.Has("content"))
        component.content = ReadFile(arguments.Text("content")).toStdString();
    Print({QString::number(admin::PutComponent(arguments[0], component))});
}

} // namespace

// The fallback is returned as it is, without the range check, so a stored value above the limit
// still passes through WithOptions.
double Arguments::Number(const QString& option, double fallback) const
{
    if (!Has(option))
        return fallback;
    constexpr double Largest = 1e9;
    bool valid = false;
    const double number = Text(option).toDouble(&valid);
    // The comparison is negated because "nan" parses as a valid number and compares false with
    // everything; a plain test for greater than Largest would let it through. 1e9 itself is
    // accepted, -2e9 is not. The bound also keeps the callers' conversions to int in range, as 1e9
    // lies below 2147483647.
    if (!valid || !(std::abs(number) <= Largest))
        throw admin::Error(("--" + option + " needs a number").toStdString());
    return number;
}

// An entry gives the name, the positional arguments, the options, the help text and the handler.
// Handlers reach positional arguments by index, so the second list must name as many as the
// handler reads: put-config uses a[0] to a[2] and names three. Options are looked up by name, and
// one added here does nothing until its handler asks for it. The table is built on the first call
// and lives until the program ends, so the reference stays valid.
const std::vector<Command>& Commands()
{
    using A = const Arguments&;
    // clang-format off
    static const std::vector<Command> commands = {
        {"fill", {"FOLDER"}, {"if-empty"}, "Fills an empty store from a folder like demo/.", Fill},
        {"make-document", {"FOLDER", "DESCRIPTION", "FILE"}, {},
         "Writes the document that a JSON file of that folder describes; it needs no store.",
         [](A a) { WriteDocument(DemoFolder(a[0]), a[1], a[2]); }},
        {"list", {}, {}, "Lists users, projects, buildings and work units with their ids.", List},
        {"feedback", {}, {}, "Lists what users have sent through the feedback page.", ListFeedback},
        {"check", {}, {}, "Checks the database and the content files.", Check},
        {"clean-up", {}, {}, "Removes the content files that nothing names and no writer holds.",
         [](A) { admin::CleanUpContents(); }},
        {"add-user", {"ACCOUNT"}, userOptions, "Adds a user; the password is read from the standard input.",
         [](A a) { Print({admin::AddUser(WithOptions({{}, a[0]}, a), ReadPassword())}); }},
        {"set-user", {"ACCOUNT"}, userOptions, "Changes a user's name, type, rights or quotas.",
         [](A a) { admin::UpdateUser(WithOptions(admin::GetUser(a[0]), a)); }},
        {"set-password", {"ACCOUNT"}, {}, "Reads a new password from the standard input and ends the user's sessions.",
         [](A a) { admin::SetPassword(a[0], ReadPassword()); }},
        {"expire-sessions", {}, {"account ACCOUNT"}, "Ends everyone's sessions, or one user's.",
         [](A a) { admin::ExpireSessions(a.Text("account")); }},
        {"withhold", {}, {"maintenance", "minimum-version VERSION", "notice TEXT"},
         "Withholds logins; without options, admits them again.",
         [](A a) { admin::SetWithholdRule({a.Has("maintenance"), a.Text("minimum-version"), a.Text("notice")}); }},
        {"set-member", {"PROJECT", "ACCOUNT"}, {"rights A,B"}, "Lets a user work in a project.",
         [](A a) { admin::SetMember(a[0], a[1], a.List("rights")); }},
        {"remove-member", {"PROJECT", "ACCOUNT"}, {}, "Takes a user out of a project.",
         [](A a) { admin::RemoveMember(a[0], a[1]); }},
        {"add-building", {"PROJECT", "NAME"}, {"east N", "north N", "elevation N", "angle RADIANS"},
         "Adds a building with its coordinate.", AddBuilding},
        {"rename-building", {"BUILDING", "NAME"}, {}, "Renames a building.",
         [](A a) { admin::RenameBuilding(a[0], a[1]); }},
        {"remove-building", {"BUILDING"}, {}, "Removes a building; its work units stay.",
         [](A a) { admin::RemoveBuilding(a[0]); }},
        {"show-config", {"BUILDING", "KIND"}, {}, "Prints a building's levels, grids or coordinate.", ShowConfig},
        {"put-config", {"BUILDING", "KIND", "FILE"}, {}, "Stores their next version.",
         [](A a) { Print({QString::number(PutCheckedConfig(a[0], ToConfigType(a[1]), ReadFile(a[2])))}); }},
        {"move-building", {"BUILDING"}, {"east N", "north N", "elevation N", "angle RADIANS"},
         "Stores the next version of a building's coordinate.", MoveBuilding},
        {"put-grid", {"BUILDING", "NAME"}, {"x1 N", "y1 N", "x2 N", "y2 N", "sagitta N"},
         "Adds a grid to a building's grid set, or changes the one of that name.", PutGrid},
        {"remove-grid", {"BUILDING", "NAME"}, {}, "Takes a grid out of a building's grid set.", RemoveGrid},
        {"put-font", {"PROJECT", "FILE"}, {}, "Adds or replaces a font.",
         [](A a) { admin::PutFont(a[0], QFileInfo(a[1]).fileName(), ReadFile(a[1])); }},
        {"remove-font", {"PROJECT", "NAME"}, {}, "Removes a font.",
         [](A a) { admin::RemoveFont(a[0], a[1]); }},
        {"put-component", {"PROJECT", "ID"}, {"name NAME", "category KEY", "public-id ID", "content FILE"},
         "Stores a component's next version.", PutComponent},
        {"put-settings", {"PROJECT", "FILE"}, {}, "Stores the next version of the specialty settings.",
         [](A a) { Print({QString::number(admin::PutSettings(a[0], ReadFile(a[1])))}); }},
        {"release", {"WORK-UNIT"}, {}, "Frees a work unit's edit permission.",
         [](A a) { admin::SetHolder(a[0], {}); }},
    };
    // clang-format on
    return commands;
}
