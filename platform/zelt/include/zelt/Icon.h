#pragma once

#include <QIcon>
#include <QPixmap>

#include <string>

namespace zelt {

/// An icon by its resource name. A name that ends with a slash is a folder that holds the icon.
class Icon
{
public:
    explicit Icon(const std::wstring& name);

    /// The image, drawn sharp at the size. Null when the name is unknown.
    QPixmap get(int size) const;
    QIcon toQIcon() const;

private:
    QString m_path;
};

/// What a button shows.
struct Info
{
    std::wstring text;
    std::wstring tip;
    std::wstring icon;
};

} // namespace zelt
