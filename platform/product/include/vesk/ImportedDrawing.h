#pragma once

#include <tund/IElement.h>

#include <QByteArray>

namespace vesk {

/// A drawing file that lies flat in the model. It keeps the whole file, and shows its name and, of a
/// DXF text, the straight lines. Any other drawing is shown as an empty sheet.
class ImportedDrawing : public tund::ElementOf<ImportedDrawing>
{
public:
    static constexpr char ClassName[] = "ImportedDrawing";
    static inline const tund::UniIdentity Category{L"Drawing"};

    explicit ImportedDrawing(std::wstring name = {}, QByteArray content = {}, double elevation = 0);

    const QByteArray& GetContent() const { return m_content; }

    bool HasShape() const override { return true; }
    tund::Box3d GetBoundingBox() const override;
    void Draw(tund::Canvas& canvas) const override;
    void Serialize(tund::Archive& archive) override;

private:
    using Line = std::pair<tund::Vector3d, tund::Vector3d>;

    static std::vector<Line> ReadLines(const QByteArray& content);
    bool MoveBy(const tund::Vector3d& offset) override;

    QByteArray m_content;
    std::vector<Line> m_lines; ///< Relative to the origin.
    tund::Vector3d m_origin;
};

} // namespace vesk
