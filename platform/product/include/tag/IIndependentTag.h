#pragma once

#include <tund/IElement.h>

namespace tag {

/// A label on an element, drawn wherever that element is. It goes with an element of its own
/// document; on a linked element it goes with the link, and outlasts a version without its target.
class IIndependentTag : public tund::ElementOf<IIndependentTag>
{
public:
    static constexpr char ClassName[] = "IndependentTag";
    static inline const tund::UniIdentity Category{L"Tag"};

    static IIndependentTag* Create(const tund::IElement& target);

    explicit IIndependentTag(tund::ElementId targetId = {});

    tund::ElementId GetTargetId() const { return m_targetId; }

    /// Takes the text from the target's present name.
    void UpdateText();

    void Draw(tund::Canvas& canvas) const override;
    void Serialize(tund::Archive& archive) override;

private:
    tund::ElementId m_targetId;
};

} // namespace tag
