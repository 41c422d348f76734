#pragma once

#include <tund/Color.h>
#include <tund/IElement.h>

#include <set>

namespace vesk {

/// The specialty settings that were loaded into a document. There is at most one such element.
class SpecialtySettings : public tund::ElementOf<SpecialtySettings>
{
public:
    static constexpr char ClassName[] = "SpecialtySettings";

    using Colors = std::map<std::wstring, tund::Color>;

    struct Values
    {
        std::map<std::wstring, std::vector<std::wstring>> lists;
        Colors systemTypes;
        Colors objectStyles;                      ///< By category.
        std::set<std::wstring> filterSystemTypes; ///< Those that the display and pick filter offers.
        bool contourLines = true;

        bool operator==(const Values& other) const;
    };

    /// Null until settings were loaded.
    static const SpecialtySettings* Get(const tund::IDocument* document);
    static Values Read(const tund::IDocument* document);

    /// Leaves the document untouched when it has these values.
    static void Write(tund::IDocument* document, const Values& values);

    SpecialtySettings();

    const Values& GetValues() const { return m_values; }

    /// The colour of the element's system type, or else of its category.
    std::optional<tund::Color> GetColorOf(const tund::IElement& element) const;

    void Serialize(tund::Archive& archive) override;

private:
    Values m_values;
};

namespace MepSystemUtils {
/// The system types that the document's own components use.
std::set<std::wstring> GetInstantiatedSystemTypes(const tund::IDocument* document);
} // namespace MepSystemUtils

namespace VeskGraphicsUtils {
/// Gives the document the setting "graphics/contourLines". False without a document.
bool SetContorLineByConfig(tund::IDocument* document);
} // namespace VeskGraphicsUtils

} // namespace vesk
