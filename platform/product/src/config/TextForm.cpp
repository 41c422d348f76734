/*
 * Turns project configs into compact JSON text and back. Each Visit overload names the members of
 * one type, and a Writer or Reader is passed through it: the first collects values into a JSON
 * object, the second fills the config and remembers whether a member failed. Nested records and
 * points recurse through ToJson and FromJson, which pick the conversion by type. Parse fills a
 * fresh config and hands it over on success, and Write reads its own text back before releasing
 * it.
 */
#include <vesk/WriteParseProjectConfigUtils.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <set>

namespace vesk {
namespace {

/// Both classes visit the same list of members, so a text form is described once. A member that may
/// be left out keeps its default.
enum Presence { Required, Optional };

class Writer
{
public:
    template <class T>
    void operator()(const char* key, const T& value, Presence = Required)
    {
        // Presence plays no part in writing: optional members are written too, even when they hold
        // their defaults.
        m_object.insert(key, ToJson(value));
    }

    template <class T>
    static QJsonValue ToJson(T value);

private:
    QJsonObject m_object;
};

class Reader
{
public:
    explicit Reader(QJsonObject object)
        : m_object(std::move(object))
    {}

    template <class T>
    void operator()(const char* key, T& value, Presence presence = Required)
    {
        // A required key that is absent gives an undefined value, which fails the type check in
        // FromJson. An optional key may be absent, but once present it must have the right type.
        if (presence == Required || m_object.contains(key))
            m_ok = FromJson(m_object.value(key), value) && m_ok;
    }

    template <class T>
    static bool FromJson(const QJsonValue& json, T& value);

private:
    QJsonObject m_object;
    // One failed member turns this false for good, though the members after it are still read.
    bool m_ok = true;
};

/// For a member that has a getter and a setter.
template <class Visitor, class Config, class Getter, class Setter>
void Property(Visitor& member, const char* key, Config& config, Getter get, Setter set, Presence presence = Required)
{
    // Starts from the current value, so when an absent optional key leaves it untouched, the
    // setter puts the same value back. The setter runs for a Writer too, which is why a config
    // must be mutable even to be written.
    auto value = (config.*get)();
    member(key, value, presence);
    (config.*set)(std::move(value));
}

template <class Visitor>
void VisitModifier(Visitor& member, CollaborationConfig& config)
{
    Property(member, "modifier", config, &CollaborationConfig::GetModifier, &CollaborationConfig::SetModifier,
             Optional);
}

template <class Visitor>
void VisitIdAndModifier(Visitor& member, CollaborationConfig& config)
{
    Property(member, "id", config, &CollaborationConfig::GetId, &CollaborationConfig::SetId);
    VisitModifier(member, config);
}

template <class Visitor>
void Visit(Visitor& member, CollaborationBuildingConfig& building)
{
    using Building = CollaborationBuildingConfig;
    // The text holds no id, host, version or modify time for a building, so these have their
    // defaults after Parse.
    Property(member, "name", building, &Building::GetName, &Building::SetName);
    Property(member, "type", building, &Building::GetBuildingType, &Building::SetBuildingType);
    VisitModifier(member, building);
}

template <class Visitor>
void Visit(Visitor& member, CollaborationCoordinateConfig& coordinate)
{
    VisitIdAndModifier(member, coordinate);
    // The placement is read and set whole, so its members are visited on a copy that is put back
    // afterwards.
    yel::Placement placement = coordinate.GetPlacement();
    member("eastWest", placement.eastWest);
    member("northSouth", placement.northSouth);
    member("elevation", placement.elevation);
    member("angle", placement.angleToWorldNorth);
    coordinate.SetPlacement(placement);
}

template <class Visitor>
void Visit(Visitor& member, CollaborationLevelStyleConfig& style)
{
    member("startX", style.startX, Optional);
    member("endX", style.endX, Optional);
    member("startY", style.startY, Optional);
    member("endY", style.endY, Optional);
    member("headerDirection", style.headerDirection, Optional);
    member("startHead", style.startHead, Optional);
    member("endHead", style.endHead, Optional);
    member("startHeadOffset", style.startHeadOffset, Optional);
    member("endHeadOffset", style.endHeadOffset, Optional);
}

template <class Visitor>
void Visit(Visitor& member, CollaborationLevelConfig& level)
{
    member("id", level.id);
    member("name", level.name);
    member("elevation", level.elevation);
    // The key differs from the field name here. The levelId is not visited at all and keeps its
    // default after reading.
    member("discipline", level.major, Optional);
    member("finishThickness", level.finishThickness, Optional);
    member("style", level.style, Optional);
}

template <class Visitor>
void Visit(Visitor& member, CollaborationLevelConfigSet& levels)
{
    VisitIdAndModifier(member, levels);
    member("levels", levels.GetLevelConfigsFW());
}

template <class Visitor>
void Visit(Visitor& member, tund::Vector3d& point)
{
    member("x", point.x);
    member("y", point.y);
    // A point given as x and y alone is accepted.
    member("z", point.z, Optional);
}

template <class Visitor>
void Visit(Visitor& member, CollaborationGridConfig& grid)
{
    member("id", grid.id);
    member("name", grid.name);
    member("start", grid.ends.start);
    member("end", grid.ends.end);
    member("sagitta", grid.sagitta, Optional);
}

template <class Visitor>
void Visit(Visitor& member, CollaborationGridConfigSet& grids)
{
    VisitIdAndModifier(member, grids);
    member("grids", grids.GetGridConfigsFW());
}

// Sends vectors through the record-by-record branch of both conversions; other class types need a
// Visit overload.
template <class T>
constexpr bool IsRecordList = false;
template <class Record>
constexpr bool IsRecordList<std::vector<Record>> = true;

// Takes a copy because Visit binds to a non-const reference.
template <class T>
QJsonValue Writer::ToJson(T value)
{
    if constexpr (std::is_same_v<T, std::wstring>) {
        return QString::fromStdWString(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(value);
    } else if constexpr (IsRecordList<T>) {
        QJsonArray records;
        for (const auto& record : value)
            records.append(ToJson(record));
        return records;
    } else {
        Writer writer;
        Visit(writer, value);
        return writer.m_object;
    }
}

template <class T>
bool Reader::FromJson(const QJsonValue& json, T& value)
{
    if constexpr (std::is_same_v<T, std::wstring>) {
        value = json.toString().toStdWString();
        return json.isString();
    } else if constexpr (std::is_same_v<T, bool>) {
        value = json.toBool();
        return json.isBool();
    } else if constexpr (std::is_same_v<T, double>) {
        value = json.toDouble();
        return json.isDouble();
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(json.toInt());
        return json.isDouble();
    } else if constexpr (IsRecordList<T>) {
        // Records are matched by id, so each needs one of its own.
        std::set<std::wstring> ids{L""};
        // Two records with the id "a" fail at the second insert, and an empty id fails at once
        // because the set starts out holding it. The partly filled list is dropped by Parse.
        for (const QJsonValue entry : json.toArray()) {
            if (!FromJson(entry, value.emplace_back()) || !ids.insert(value.back().id).second)
                return false;
        }
        // For a value of another kind toArray gives an empty array, which the loop alone would
        // accept.
        return json.isArray();
    } else {
        Reader reader(json.toObject());
        Visit(reader, value);
        // The isObject test matters where each member is optional: a style given as the number 5
        // would otherwise read as an empty object and pass.
        return json.isObject() && reader.m_ok;
    }
}

template <class Config>
bool Parse(const std::wstring& text, Config& config)
{
    // Malformed text gives an empty object, which fails on a required member, and the caller's
    // config stays as it was. On success that config is replaced whole, including members the text
    // does not hold.
    Config parsed;
    if (!Reader::FromJson(QJsonDocument::fromJson(QString::fromStdWString(text).toUtf8()).object(), parsed))
        return false;
    config = std::move(parsed);
    return true;
}

// Takes the config by value, since visiting it calls setters and the check below overwrites it.
template <class Config>
bool Write(Config config, std::wstring& text)
{
    const QByteArray json = QJsonDocument(Writer::ToJson(config).toObject()).toJson(QJsonDocument::Compact);
    std::wstring written = QString::fromUtf8(json).toStdWString();
    // Refuses what could not be read again, such as two levels with the same id, or an elevation
    // that is not finite, which Qt writes as null. The caller's text is then left unchanged.
    if (!Parse(written, config))
        return false;
    text = std::move(written);
    return true;
}

} // namespace

bool WriteParseProjectConfigUtils::WriteBuilding(const CollaborationBuildingConfig& building, std::wstring& text)
{
    return Write(building, text);
}

bool WriteParseProjectConfigUtils::WriteLevelSet(const CollaborationLevelConfigSet& levels, std::wstring& text)
{
    return Write(levels, text);
}

bool WriteParseProjectConfigUtils::WriteGridSet(const CollaborationGridConfigSet& grids, std::wstring& text)
{
    return Write(grids, text);
}

bool WriteParseProjectConfigUtils::WriteCoordinate(const CollaborationCoordinateConfig& coordinate, std::wstring& text)
{
    return Write(coordinate, text);
}

bool WriteParseProjectConfigUtils::ParseBuilding(const std::wstring& text, CollaborationBuildingConfig& building)
{
    if (!Parse(text, building))
        return false;
    // Reading casts the number in the text to BuildingType unchecked, so a value other than these
    // two becomes Invalid here and the call still succeeds.
    if (building.GetBuildingType() != BuildingType::Site && building.GetBuildingType() != BuildingType::Ordinary)
        building.SetBuildingType(BuildingType::Invalid);
    return true;
}

bool WriteParseProjectConfigUtils::ParseLevelSet(const std::wstring& text, CollaborationLevelConfigSet& levels)
{
    return Parse(text, levels);
}

bool WriteParseProjectConfigUtils::ParseGridSet(const std::wstring& text, CollaborationGridConfigSet& grids)
{
    return Parse(text, grids);
}

bool WriteParseProjectConfigUtils::ParseCoordinate(const std::wstring& text, CollaborationCoordinateConfig& coordinate)
{
    return Parse(text, coordinate);
}

} // namespace vesk
