/*
 * Keeps copies of work units on disk, one folder for each pair of user and dataset, with a record,
 * a loaded copy and an unsent copy. Readers check the mark, the stream's status and, for copies,
 * the size, and answer nothing on a mismatch. After an upload, MarkSent either moves the unsent
 * copy over the loaded one or only corrects its base version; RescueUnsent moves unsent work out
 * of the cache. No method here locks Mutex itself, so that is left to callers.
 */
#include "CacheEntry.h"

#include "Client.h"
#include "Disk.h"
#include "Gate.h"
#include "store/WorkUnits.h"

#include <os/Paths.h>
#include <rox/ILocalCacheManager.h>

#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>

#include <cstdio>

namespace rox {
namespace {

// A copy's file: this mark, the version, the id, the references, what it continues, the size, and then the bytes.
constexpr quint32 CopyMark = 0x524F5844;
// Differs from CopyMark, so that a record is not taken for a copy or the other way round.
constexpr quint32 RecordMark = 0x524F5852;
// The version directly follows the mark of four bytes, so it lies at offset 4. MarkSent writes
// there, so the version must stay the second value in the file.
constexpr qint64 VersionOffset = sizeof CopyMark;

QString Root()
{
    return os::HomeDirectory() + "/cache/workunits";
}

bool HasMark(QDataStream& in, quint32 expected)
{
    // A file too short for a mark leaves 0 here, which matches neither mark.
    quint32 mark = 0;
    in >> mark;
    return mark == expected;
}

/// Leaves the file at the first of the content's bytes.
std::optional<CacheEntry::Header> OpenCopy(QFile& file)
{
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    if (!HasMark(in, CopyMark))
        return std::nullopt;
    // The fields are read in the order and with the types in which CacheEntry::Write puts them;
    // both must change together.
    CacheEntry::Header header;
    QByteArray references;
    qint64 size = 0;
    in >> header.version >> header.id >> references >> header.continues >> size;
    // What remains behind the header must be exactly the content. If the header says 1000 bytes
    // and 990 are left, the copy was cut short and counts as none.
    if (in.status() != QDataStream::Ok || file.bytesAvailable() != size)
        return std::nullopt;
    header.references = store::ToReferences(references);
    return header;
}

/// Reading and writing share VisitRecord, so that they cannot disagree about the fields.
struct FieldWriter
{
    QDataStream& out;

    void operator()(const std::string& text) { out << ToQt(text); }
    void operator()(const std::wstring& text) { out << ToQt(text); }
    // On some platforms std::int64_t is long while qint64 is long long, and QDataStream has no
    // operator for long, hence the conversion.
    void operator()(std::int64_t number) { out << qint64(number); }
    template <class Field>
    void operator()(const Field& field)
    {
        out << field;
    }
};

// The overloads have to mirror those of FieldWriter: a type that is converted there must be
// converted back here, or the following fields are read from the wrong place.
struct FieldReader
{
    QDataStream& in;

    void operator()(std::string& text) { text = Next<QString>().toStdString(); }
    void operator()(std::wstring& text) { text = Next<QString>().toStdWString(); }
    void operator()(std::int64_t& number) { number = Next<qint64>(); }
    template <class Field>
    void operator()(Field& field)
    {
        in >> field;
    }

    template <class Field>
    Field Next()
    {
        Field field{};
        in >> field;
        return field;
    }
};

// The fold over the comma runs from left to right, so the order of the arguments is the order in
// the file. The visitor is copied but refers to one stream, so the position carries on.
template <class Visitor, class... Fields>
void Visit(Visitor visitor, Fields&... fields)
{
    (visitor(fields), ...);
}

// Record is const when writing and mutable when reading, so one list serves both. The list is the
// file format: a record written with other fields would pass the mark check and then be misread,
// so changing the list calls for a new RecordMark.
template <class Visitor, class Record>
void VisitRecord(Visitor visitor, Record& record)
{
    auto& unit = record.description;
    Visit(visitor, record.userId, record.userName, record.projectName, record.teamName, record.sample,
          record.buildingIds, unit.id, unit.datasetId, unit.name, unit.createTime, unit.projectId, unit.description,
          unit.specialty, unit.teamId, unit.ownerId, unit.kind, unit.version, unit.templateId);
}

template <class Visitor, class Item>
void VisitItem(Visitor visitor, Item& item)
{
    Visit(visitor, item.type, item.id, item.version, item.modifier, item.modifyTime, item.content);
}

} // namespace

CacheEntry::CacheEntry(QString folder)
    : m_folder(std::move(folder))
{}

CacheEntry CacheEntry::Of(const QString& datasetId)
{
    // The ids come from outside, so the folder is named by their hash.
    const QByteArray key = (CurrentSession().userId + '\n' + datasetId).toUtf8();
    // The newline in the key keeps the pairs apart: without it, user 1 with dataset 23 and user 12
    // with dataset 3 would both hash 123.
    const CacheEntry own(Root() + '/' + QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex());
    if (!IsOffline() || QFileInfo::exists(own.m_folder))
        return own;
    // Entries come newest first, so among several accounts' copies the most recently changed
    // folder is taken.
    for (const CacheEntry& entry : All()) {
        if (const auto record = entry.ReadRecord(); record && ToQt(record->description.id) == datasetId)
            return entry;
    }
    // This folder does not exist, so its read methods answer nothing and the caller needs no
    // special case.
    return own;
}

std::vector<CacheEntry> CacheEntry::All()
{
    std::vector<CacheEntry> entries;
    const QDir::Filters folders = QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks;
    // QDir::Time sorts by the folders' modification time, newest first. Of and AllRecords depend
    // on this order.
    for (const QFileInfo& folder : QDir(Root()).entryInfoList(folders, QDir::Time))
        entries.push_back(CacheEntry(folder.filePath()));
    return entries;
}

std::vector<CachedRecord> CacheEntry::AllRecords()
{
    std::vector<CachedRecord> records;
    for (const CacheEntry& entry : All()) {
        if (auto record = entry.ReadRecord())
            records.push_back(std::move(*record));
    }
    return records;
}

std::recursive_mutex& CacheEntry::Mutex()
{
    // Recursive, so that a thread that holds it may call code that locks it again.
    static std::recursive_mutex mutex;
    return mutex;
}

qint64 CacheEntry::GetLastUse() const
{
    const QFileInfoList files = QDir(m_folder).entryInfoList(QDir::Files, QDir::Time);
    // A missing or empty folder gives 0 and so looks older than any entry with files.
    return files.isEmpty() ? 0 : files.first().lastModified().toMSecsSinceEpoch();
}

std::optional<CachedRecord> CacheEntry::ReadRecord() const
{
    QFile file(m_folder + "/record");
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    if (!HasMark(in, RecordMark))
        return std::nullopt;
    CachedRecord record;
    VisitRecord(FieldReader{in}, record);
    // The items have no count before them and run to the end of the file, so nothing may be
    // written behind them. An item that breaks off sets the status, and then the whole record is
    // refused.
    while (!in.atEnd() && in.status() == QDataStream::Ok)
        VisitItem(FieldReader{in}, record.items.emplace_back());
    return in.status() == QDataStream::Ok ? std::optional(record) : std::nullopt;
}

void CacheEntry::WriteRecord(const CachedRecord& record) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << RecordMark;
    VisitRecord(FieldWriter{out}, record);
    for (const ProjectItemConfig& item : record.items)
        VisitItem(FieldWriter{out}, item);
    disk::Write(m_folder + "/record", {bytes});
}

bool CacheEntry::Has(Copy copy) const
{
    return QFile::exists(PathOf(copy));
}

std::optional<CacheEntry::Header> CacheEntry::ReadHeader(Copy copy) const
{
    QFile file(PathOf(copy));
    return OpenCopy(file);
}

std::optional<DatasetContent> CacheEntry::Read(Copy copy) const
{
    QFile file(PathOf(copy));
    const auto header = OpenCopy(file);
    return header ? std::optional(DatasetContent{header->version, file.readAll(), header->references}) : std::nullopt;
}

void CacheEntry::Write(Copy copy, const Header& header, const QByteArray& bytes) const
{
    QByteArray head;
    // The cast fixes the size at eight bytes, the width that OpenCopy reads, whatever type size()
    // returns.
    QDataStream(&head, QIODevice::WriteOnly)
        << CopyMark << header.version << header.id << store::ToJson(header.references) << header.continues
        << qint64(bytes.size());
    disk::Write(PathOf(copy), {head, bytes});
}

void CacheEntry::RemoveUnsent() const
{
    QFile::remove(PathOf(Copy::Unsent));
}

void CacheEntry::MarkSent(const QString& id, int version, const QString& continues) const
{
    const auto unsent = ReadHeader(Copy::Unsent);
    // The unsent copy is touched only if it is the content that was sent or the one that continues
    // it; newer, unrelated work stays as it is.
    if (!unsent || (unsent->id != id && unsent->id != continues))
        return;
    // Only the version is overwritten in place. If A became version 6 while the unsent copy is
    // already B, which continues A, then B stays unsent but is now based on 6.
    if (QFile file(PathOf(Copy::Unsent)); file.open(QIODevice::ReadWrite) && file.seek(VersionOffset))
        QDataStream(&file) << version;
    // Here the unsent copy is exactly what was sent, so it becomes the loaded one, already with
    // its new version.
    if (unsent->id == id)
        MakeUnsentTheLoaded();
}

// What tells that the work was sent is that no unsent copy is left, also where the loaded copy cannot be replaced.
void CacheEntry::MakeUnsentTheLoaded() const
{
    const QString unsent = PathOf(Copy::Unsent);
    const QString loaded = PathOf(Copy::Loaded);
    // QFile::rename refuses a target that exists, so the C function is used, which on POSIX
    // systems replaces it in one step.
    if (std::rename(QFile::encodeName(unsent), QFile::encodeName(loaded)) == 0)
        return;
    // A loaded copy that is left short reads as none, and the next open loads the work unit from the cloud.
    gate::TryQuietly([&] { disk::Overwrite(loaded, {disk::ReadAll(unsent)}); });
    QFile::remove(unsent);
}

void CacheEntry::RescueUnsent(RescueReason reason) const
{
    const auto content = Read(Copy::Unsent);
    const auto record = ReadRecord();
    QString name = record ? ToQt(record->description.name).left(50) : "工作单元";
    // Separators, dots and control characters would change the path or the extension: A/B.1
    // becomes A_B_1.
    name.replace(QRegularExpression(R"([/\\.\x00-\x1f])"), "_");
    const QString time = QFileInfo(PathOf(Copy::Unsent)).lastModified().toString("yyyyMMdd-HHmmss");
    // Offline, Of may return another account's entry, so the work goes to the user named in the
    // record; the session's user only stands in where no record can be read.
    const QString owner = record ? record->userId : CurrentSession().userId;
    // Four characters of a new id keep apart copies that share a name and a second. The arguments
    // are filled in together, so a %1 within the name is not replaced again.
    const QString path = QString("%1/%2-%3-%4.vesk").arg(RescueFolderOf(owner), name, time, NewId().left(4));

    // Of a damaged file, whatever is left is kept.
    disk::Write(path, {content ? content->bytes : disk::ReadAll(PathOf(Copy::Unsent))});
    // Comes after the write, which throws on failure, so that the unsent copy is not lost before
    // the rescued one exists.
    RemoveUnsent();
    // Without it the copy is only shown without its reason.
    gate::TryQuietly([&] { disk::Write(ReasonPathOf(path), {QByteArray::number(int(reason))}); });

    // Queued, so that whoever tells the user does not run in the middle of a load or a save.
    ILocalCacheManager* manager = ILocalCacheManager::Get();
    // The path is captured by value because the call runs later from the event loop, when this
    // function has returned.
    QMetaObject::invokeMethod(
        manager, [manager, path] { emit manager->CopyRescued(path); }, Qt::QueuedConnection);
}

QString CacheEntry::RescueFolder()
{
    return os::HomeDirectory() + "/rescued";
}

QString CacheEntry::RescueFolderOf(const QString& userId)
{
    // The ids come from outside, so the folder is named by their hash.
    if (userId.isEmpty())
        return RescueFolder();
    // The first 16 of the 40 hex digits name the folder. Other code should get it from here, since
    // a different length would lead to a different folder.
    return RescueFolder() + '/' + QCryptographicHash::hash(userId.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
}

QString CacheEntry::ReasonPathOf(const QString& rescuedCopy)
{
    return rescuedCopy + ".reason";
}

QString CacheEntry::DownloadsFolder()
{
    return os::HomeDirectory() + "/cache/downloads";
}

QString CacheEntry::PathOf(Copy copy) const
{
    return m_folder + (copy == Copy::Loaded ? "/loaded" : "/unsent");
}

} // namespace rox
