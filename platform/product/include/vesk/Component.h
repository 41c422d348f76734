#pragma once

#include <tund/IElement.h>

namespace vesk {

/// The parameter that holds an element's standard code.
inline constexpr wchar_t StandardCodeParameter[] = L"43111117";

/// The parameter that names the system type of a pipe, a duct or a piece of equipment.
inline constexpr wchar_t SystemTypeParameter[] = L"SystemType";

/// A thing in the building, such as a wall or a pipe, reduced to its box. Its level owns it.
class Component : public tund::ElementOf<Component, tund::IGenericElement>
{
public:
    static constexpr char ClassName[] = "Component";

    Component();
    Component(tund::UniIdentity category, std::wstring name, const tund::Box3d& box, tund::ElementId levelId = {});

    bool HasShape() const override { return true; }
    tund::Box3d GetBoundingBox() const override { return m_box; }
    void Draw(tund::Canvas& canvas) const override;
    void Serialize(tund::Archive& archive) override;

private:
    bool MoveBy(const tund::Vector3d& offset) override;

    tund::Box3d m_box;
};

} // namespace vesk
