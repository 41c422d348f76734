/*
 * Records commands as one compact JSON object per line and plays such a journal back through the
 * command manager. RecordCommand appends to the file, Read parses a file into commands, and Replay
 * sends them in order. Recording and replay share the inReplay flag: while it is set RecordCommand
 * refuses, so replayed commands are not journaled again.
 */
#include <tund/JournalUtils.h>

#include <tund/FileSystem.h>
#include <tund/HostEvents.h>
#include <tund/ICommandManager.h>
#include <tund/LogManager.h>

#include <QJsonDocument>
#include <QJsonObject>

namespace tund {
namespace {

bool inReplay = false;

/// "arguments" is the address of a jump link, which can carry a token.
bool MayHoldSecret(const std::wstring& name)
{
    return name == L"password" || name == L"accessToken" || name == L"arguments";
}

struct ToJson
{
    QJsonValue operator()(const std::wstring& text) const { return QString::fromStdWString(text); }
    QJsonValue operator()(std::int32_t number) const { return number; }
    QJsonValue operator()(bool flag) const { return flag; }

    // A JSON number is a double, which cannot hold every 64-bit integer.
    QJsonValue operator()(std::int64_t number) const { return QJsonObject{{"int64", QString::number(number)}}; }
};

// The JSON type alone picks the alternative: a plain number becomes 32-bit, an object is taken as
// a wrapped 64-bit number and the rest becomes text. It must mirror ToJson, so
// {"int64":"5000000000"} comes back as 5000000000.
CommandParameterValue FromJson(const QJsonValue& value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toInt();
    if (value.isObject())
        return static_cast<std::int64_t>(value["int64"].toString().toLongLong());
    return value.toString().toStdWString();
}

} // namespace

std::wstring JournalUtils::GetJournalPath()
{
    const std::wstring log = LogManager::Get()->GetLogPath();
    // A log named dump_a.txt gives a.txt, with the log's directory in front.
    return FilePath::GetDirectoryName(log) +
           QString::fromStdWString(FilePath::GetFileName(log)).remove("dump_").toStdWString();
}

bool JournalUtils::RecordCommand(OwnerPtr<IJournalCommandData> data)
{
    if (!data || inReplay)
        return false;

    QJsonObject parameters;
    for (const auto& [name, value] : data->GetCommandParameters()) {
        // A withheld parameter leaves no trace in the record, so the replayed command arrives
        // without it.
        if (!MayHoldSecret(name))
            parameters.insert(QString::fromStdWString(name), std::visit(ToJson(), value.GetValue()));
    }
    const QJsonObject record{{"command", QString::fromStdWString(data->GetCommandId())}, {"parameters", parameters}};
    const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';

    QFile journal(QString::fromStdWString(GetJournalPath()));
    return journal.open(QIODevice::Append) && journal.write(line) == line.size();
}

std::optional<std::vector<IJournalCommandData>> JournalUtils::Read(const std::wstring& path)
{
    const std::optional<QByteArray> bytes = FileUtility::Load(path);
    if (!bytes)
        return std::nullopt;

    std::vector<IJournalCommandData> commands;
    for (const QByteArray& line : bytes->split('\n')) {
        // Records end in a line break, so the split yields an empty last piece.
        if (line.trimmed().isEmpty())
            continue;
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        // Malformed JSON parses to an empty object and ends up here too. One bad line rejects the
        // whole journal, so Replay sends nothing from it.
        if (!record["command"].isString())
            return std::nullopt;

        CommandParameters parameters;
        const QJsonObject recorded = record["parameters"].toObject();
        for (auto parameter = recorded.begin(); parameter != recorded.end(); ++parameter)
            parameters[parameter.key().toStdWString()] = FromJson(parameter.value());
        commands.emplace_back().SetCommandId(record["command"].toString().toStdWString());
        commands.back().SetCommandParameters(parameters);
    }
    return commands;
}

bool JournalUtils::Replay(const std::wstring& path)
{
    const auto commands = Read(path);
    // The earlier state is restored afterwards, so a replay started within another does not end
    // the outer one.
    const bool outer = inReplay;
    SetInReplay(true);
    // Stops at the first command that fails; an unreadable journal counts as failure, an empty one
    // as success.
    const bool replayed =
        commands && std::all_of(commands->begin(), commands->end(), [](const IJournalCommandData& command) {
            return ICommandManager::Get()->SendCommand(command.GetCommandId(), command.GetCommandParameters());
        });
    SetInReplay(outer);
    return replayed;
}

bool JournalUtils::IsInReplay()
{
    return inReplay;
}

void JournalUtils::SetInReplay(bool replaying)
{
    // Only the step from true to false counts, and the flag changes before the signal, so
    // listeners already see the replay as over.
    const bool ended = inReplay && !replaying;
    inReplay = replaying;
    if (ended)
        emit HostEvents::Get()->replayEnded();
}

} // namespace tund
