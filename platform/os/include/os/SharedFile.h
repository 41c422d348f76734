#pragma once

#include <cstdint>
#include <string>

// What several processes need to write one log.
namespace os {

/// An open file, closed with the object.
class FileHandle
{
public:
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    /// The system's error number when the file could not be opened, else 0.
    int Error() const { return m_error; }

protected:
    FileHandle(const std::string& path, int flags);
    ~FileHandle();

    int m_descriptor;
    int m_error;
};

/// A file in which every write lands whole at the end, whoever else writes to it.
class AppendFile : public FileHandle
{
public:
    AppendFile(const std::string& path, bool truncate);

    /// Writes the text in one piece and through to the disk.
    bool Write(const std::string& text);
    std::int64_t Position() const;
};

/// A name that processes hold, to learn of each other. It is never signalled. It is a lock on the
/// file of that name, so a crash releases it and the mere presence of the file means nothing.
class NamedEvent : public FileHandle
{
public:
    NamedEvent(const std::string& folder, const std::string& name);

    /// Whether another object, in this process or another, held the name when this one was made.
    bool AlreadyExisted() const { return m_alreadyExisted; }

private:
    bool m_alreadyExisted = false;
};

} // namespace os
