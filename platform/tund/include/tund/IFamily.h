#pragma once

#include <tund/IElement.h>

namespace tund {

/// A kind of component, loaded into a document from the component library. It owns its instances.
class IFamily : public ElementOf<IFamily>
{
public:
    static constexpr char ClassName[] = "Family";
    static constexpr std::int64_t NoComponent = -1;

    /// The library entry that a family was loaded from.
    struct Component
    {
        std::int64_t id = NoComponent;
        int version = 0;
        std::wstring categoryKey;
    };

    static std::vector<IFamily*> GetAllFamilies(const IDocument* document);

    IFamily();
    IFamily(std::wstring name, Component component);

    const Component& GetComponent() const { return m_component; }
    void SetComponent(Component component);

    void Serialize(Archive& archive) override;

private:
    Component m_component;
};

} // namespace tund
