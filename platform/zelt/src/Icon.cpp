/*
 * Loads an image by its path and renders it at the sizes asked for.
 */
#include <zelt/Icon.h>

#include <QImageReader>

namespace zelt {

Icon::Icon(const std::wstring& name)
    : m_path(QString::fromStdWString(name))
{
    // A trailing slash names a folder, so ":/a/" becomes ":/a/icon.svg".
    if (m_path.endsWith('/'))
        m_path += "icon.svg";
}

QPixmap Icon::get(int size) const
{
    QImageReader reader(m_path);
    // Set before reading, so that a vector image is drawn at the target size.
    reader.setScaledSize({size, size});
    return QPixmap::fromImage(reader.read());
}

QIcon Icon::toQIcon() const
{
    QIcon icon;
    for (const int size : {16, 32, 64})
        icon.addPixmap(get(size));
    return icon;
}

} // namespace zelt
