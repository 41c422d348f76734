#include <vesk/ImportedDrawing.h>

#include <tund/Archive.h>
#include <tund/Canvas.h>

#include <QBuffer>

#include <cmath>

namespace vesk {
namespace {

constexpr tund::Vector3d EmptySheetSize{8410, 5940, 0};

/// A box without height would belong to no plan.
constexpr tund::Vector3d Thickness{0, 0, 1};

enum GroupCode { Entity = 0, StartX = 10, EndX = 11, StartY = 20, EndY = 21 };

} // namespace

TUND_REGISTER_ELEMENT(ImportedDrawing);

ImportedDrawing::ImportedDrawing(std::wstring name, QByteArray content, double elevation)
    : ElementOf(Category, std::move(name))
    , m_content(std::move(content))
    , m_lines(ReadLines(m_content))
    , m_origin{0, 0, elevation}
{}

/// A DXF text is a list of pairs of lines: a group code, then its value.
std::vector<ImportedDrawing::Line> ImportedDrawing::ReadLines(const QByteArray& content)
{
    QBuffer text;
    text.setData(content);
    text.open(QIODevice::ReadOnly);

    std::vector<Line> lines;
    bool inLine = false;
    while (!text.atEnd()) {
        bool isCode = false;
        const int code = text.readLine().trimmed().toInt(&isCode);
        const QByteArray value = text.readLine().trimmed();
        if (!isCode)
            break;

        if (code == Entity) {
            inLine = value == "LINE";
            if (inLine)
                lines.emplace_back();
        } else if (const double number = value.toDouble(); inLine && std::isfinite(number)) {
            tund::Vector3d& point = code == StartX || code == StartY ? lines.back().first : lines.back().second;
            if (code == StartX || code == EndX)
                point.x = number;
            else if (code == StartY || code == EndY)
                point.y = number;
        }
    }
    return lines;
}

tund::Box3d ImportedDrawing::GetBoundingBox() const
{
    if (m_lines.empty())
        return {m_origin, m_origin + EmptySheetSize + Thickness};

    tund::Box3d box;
    for (const auto& [start, end] : m_lines) {
        box.Add(m_origin + start);
        box.Add(m_origin + end + Thickness);
    }
    return box;
}

void ImportedDrawing::Draw(tund::Canvas& canvas) const
{
    const tund::Box3d box = GetBoundingBox();
    if (m_lines.empty())
        canvas.AddBox(box);
    for (const auto& [start, end] : m_lines)
        canvas.Add(tund::Shape::Kind::Polyline, {m_origin + start, m_origin + end});
    canvas.Add(tund::Shape::Kind::Label, {box.GetCenter()}, GetName());
}

bool ImportedDrawing::MoveBy(const tund::Vector3d& offset)
{
    Touch();
    m_origin = m_origin + offset;
    return true;
}

void ImportedDrawing::Serialize(tund::Archive& archive)
{
    IElement::Serialize(archive);
    archive(m_content, m_lines, m_origin);
}

} // namespace vesk
