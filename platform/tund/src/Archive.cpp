/*
 * Holds the parts of the archive that need Qt's stream, and the serialisation of small value
 * types. One code path serves both directions, with m_reading deciding whether a transferred value
 * is stored back.
 */
#include <tund/Archive.h>

#include <tund/Color.h>
#include <tund/ElementId.h>
#include <tund/UniIdentity.h>

#include <QIODevice>

namespace tund {

Archive::Archive(QByteArray* output)
    : m_stream(output, QIODevice::WriteOnly)
    , m_reading(false)
{
    // Writer and reader pin the same stream version, so the encoding does not shift with the Qt in
    // use.
    m_stream.setVersion(QDataStream::Qt_5_15);
}

Archive::Archive(const QByteArray& input)
    : m_stream(input)
    , m_reading(true)
{
    m_stream.setVersion(QDataStream::Qt_5_15);
}

size_t Archive::Count(size_t count)
{
    // A count read from damaged data could be huge; one above the remaining bytes fails, and
    // callers get 0.
    TransferAs<quint32>(count);
    if (m_reading && static_cast<qint64>(count) > m_stream.device()->bytesAvailable())
        Fail();
    return HasFailed() ? 0 : count;
}

void Archive::Transfer(std::string& text)
{
    QByteArray bytes = QByteArray::fromStdString(text);
    Transfer(bytes);
    if (m_reading)
        text = bytes.toStdString();
}

void Archive::Transfer(std::wstring& text)
{
    QByteArray bytes = QString::fromStdWString(text).toUtf8();
    Transfer(bytes);
    if (m_reading)
        text = QString::fromUtf8(bytes.constData(), bytes.size()).toStdWString();
}

void ElementId::Serialize(Archive& archive)
{
    archive(m_value);
}

void UniIdentity::Serialize(Archive& archive)
{
    archive(m_text);
}

void Color::Serialize(Archive& archive)
{
    archive(red, green, blue);
}

} // namespace tund
