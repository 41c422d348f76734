#include <vesk/SpecialtySettings.h>

#include <os/Settings.h>
#include <tund/Archive.h>
#include <tund/IDocument.h>
#include <vesk/Component.h>

namespace vesk {
namespace {

const tund::UniIdentity Category(L"SpecialtySettings");

SpecialtySettings* Find(const tund::IDocument* document)
{
    const auto found = document->GetElementsByCategory<SpecialtySettings>(Category);
    return found.empty() ? nullptr : found.front();
}

std::optional<tund::Color> LookUp(const SpecialtySettings::Colors& colors, const std::wstring& key)
{
    const auto entry = colors.find(key);
    return entry == colors.end() ? std::nullopt : std::optional(entry->second);
}

} // namespace

TUND_REGISTER_ELEMENT(SpecialtySettings);

bool SpecialtySettings::Values::operator==(const Values& other) const
{
    return std::tie(lists, systemTypes, objectStyles, filterSystemTypes, contourLines) ==
           std::tie(other.lists, other.systemTypes, other.objectStyles, other.filterSystemTypes, other.contourLines);
}

const SpecialtySettings* SpecialtySettings::Get(const tund::IDocument* document)
{
    return document ? Find(document) : nullptr;
}

SpecialtySettings::Values SpecialtySettings::Read(const tund::IDocument* document)
{
    const SpecialtySettings* settings = Get(document);
    return settings ? settings->m_values : Values();
}

void SpecialtySettings::Write(tund::IDocument* document, const Values& values)
{
    if (!document || values == Read(document))
        return;
    SpecialtySettings* settings = Find(document);
    if (!settings)
        settings = document->CreateElement<SpecialtySettings>();
    settings->Touch();
    settings->m_values = values;
}

SpecialtySettings::SpecialtySettings()
    : ElementOf(Category, L"专业设置")
{}

std::optional<tund::Color> SpecialtySettings::GetColorOf(const tund::IElement& element) const
{
    const auto ofSystem = LookUp(m_values.systemTypes, element.GetParameter(SystemTypeParameter).value_or(L""));
    return ofSystem ? ofSystem : LookUp(m_values.objectStyles, element.GetCategory().GetGuidString());
}

void SpecialtySettings::Serialize(tund::Archive& archive)
{
    IElement::Serialize(archive);
    archive(m_values.lists, m_values.systemTypes, m_values.objectStyles, m_values.filterSystemTypes,
            m_values.contourLines);
}

std::set<std::wstring> MepSystemUtils::GetInstantiatedSystemTypes(const tund::IDocument* document)
{
    const std::wstring key = SystemTypeParameter;
    std::set<std::wstring> types;
    for (const tund::IElement* element : document->GetAllElements()) {
        if (auto type = element->GetParameter(key); type && dynamic_cast<const Component*>(element))
            types.insert(std::move(*type));
    }
    return types;
}

bool VeskGraphicsUtils::SetContorLineByConfig(tund::IDocument* document)
{
    SpecialtySettings::Values values = SpecialtySettings::Read(document);
    values.contourLines = os::GetSetting("graphics/contourLines", true).toBool();
    SpecialtySettings::Write(document, values);
    return document != nullptr;
}

} // namespace vesk
