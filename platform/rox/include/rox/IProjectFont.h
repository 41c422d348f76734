/*
 * Holds one font's record for reading only: it is filled once at construction, and the getters
 * hand out its parts.
 */
#pragma once

#include <cstdint>
#include <string>

namespace rox {

class IProjectFont
{
public:
    struct Record
    {
        std::wstring id, name, fileAddress, projectId, fileType, from, createTime, uploader;
        std::int64_t resourceBytes = 0;
    };

    // Takes the record by value and moves it in, so a temporary is not copied.
    explicit IProjectFont(Record record)
        : m_record(std::move(record))
    {}

    // The text getters return references into this object, so copy a string that must outlive it.
    const std::wstring& GetId() const { return m_record.id; }
    const std::wstring& GetName() const { return m_record.name; }
    const std::wstring& GetFileAddress() const { return m_record.fileAddress; }
    const std::wstring& GetProjectId() const { return m_record.projectId; }
    const std::wstring& GetFileType() const { return m_record.fileType; }
    const std::wstring& GetFrom() const { return m_record.from; }
    const std::wstring& GetCreateTime() const { return m_record.createTime; }
    const std::wstring& GetUploader() const { return m_record.uploader; }
    std::int64_t GetResourceBytes() const { return m_record.resourceBytes; }

private:
    Record m_record;
};

} // namespace rox
