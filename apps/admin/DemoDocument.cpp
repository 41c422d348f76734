/*
 * Builds a document's elements from a JSON description that may extend another one.
 * AddDescribedElements first applies the base by calling itself, then makes its removals, and then
 * adds levels, sections, families, components and link views. That order matters, because later
 * records name earlier elements, and Named looks them up in the document rather than in the JSON.
 * A component can therefore stand on a level that came from the base.
 */
#include "DemoDocument.h"

#include <rox/Admin.h>
#include <tund/IDataset.h>
#include <tund/IFamily.h>
#include <tund/ILinkModelView.h>
#include <tund/IModelView.h>
#include <vesk/Component.h>
#include <yel/ILevel.h>

#include <QJsonArray>

namespace {

constexpr int FirstVersion = 1;

std::wstring Text(const QJsonValue& value)
{
    return value.toString().toStdWString();
}

// Missing coordinates count as 0: [1, 2] becomes (1, 2, 0), and an absent value the origin.
tund::Vector3d Point(const QJsonValue& value)
{
    return {value[0].toDouble(), value[1].toDouble(), value[2].toDouble()};
}

// Returns the first element that has both the name and the type, so a view and a level may share a
// name. With IElement as T, the name alone decides. The element stays the document's, and the
// reference must not be used after it is deleted.
template <class T>
T& Named(const tund::IDocument& document, const QJsonValue& name)
{
    for (tund::IElement* element : document.GetAllElements()) {
        if (auto* typed = dynamic_cast<T*>(element); typed && typed->GetName() == Text(name))
            return *typed;
    }
    throw rox::admin::Error("The document has no fitting element named " + name.toString().toStdString());
}

/// Its box is given from its level.
void AddComponent(tund::IDocument& document, const QJsonObject& record)
{
    const auto& level = Named<yel::ILevel>(document, record["level"]);
    // Only z is shifted: on a level at elevation 3, a box from z 0 to 2.5 ends up between 3 and
    // 5.5.
    const tund::Vector3d lift{0, 0, level.GetElevation()};
    auto* component = document.CreateElement<vesk::Component>(
        tund::UniIdentity(Text(record["category"])), Text(record["name"]),
        tund::Box3d{Point(record["min"]) + lift, Point(record["max"]) + lift}, level.GetElementId());

    component->SetParameter(vesk::StandardCodeParameter, Text(record["code"]));
    if (record.contains("system"))
        component->SetParameter(vesk::SystemTypeParameter, Text(record["system"]));
    // The family is looked up in the document, so it has to be created before the component that
    // names it.
    if (record.contains("family"))
        component->SetOwnerIds({level.GetElementId(), Named<tund::IFamily>(document, record["family"]).GetElementId()});
}

} // namespace

void AddDescribedElements(const DemoFolder& demo, const QString& path, tund::IDocument& document)
{
    const QJsonObject description = demo.ReadJson(path).object();
    // The path is relative to the demo folder, not to this description. Bases may have bases of
    // their own, but the chain has to end.
    if (description.contains("base"))
        AddDescribedElements(demo, description["base"].toString(), document);
    // Removing before adding lets a description replace an element of its base under the same
    // name. A name that is not there throws.
    for (const QJsonValue name : description["remove"].toArray())
        document.DeleteElement(Named<tund::IElement>(document, name).GetElementId());

    for (const QJsonObject& level : Records(description["levels"]))
        yel::LevelUtils::CreateLevelWithPlanView(&document, Text(level["name"]), level["elevation"].toDouble());
    // Runs once for each description in the chain, so a document with one base passes through here
    // twice.
    tund::NewNoltProjectDocumentInitializer().Initialize(document);
    for (const QJsonObject& section : Records(description["sections"])) {
        document.CreateElement<tund::IModelView>(
            tund::ViewTypeNames::Section, Text(section["name"]),
            tund::Camera::Looking(Point(section["direction"]), {0, 0, 1}, Point(section["target"])));
    }
    for (const QJsonObject& family : Records(description["families"])) {
        document.CreateElement<tund::IFamily>(
            Text(family["name"]),
            tund::IFamily::Component{family["component"].toInt(), FirstVersion, Text(family["category"])});
    }
    for (const QJsonObject& component : Records(description["components"]))
        AddComponent(document, component);
    // Comes last so that the sections created above can be named here too.
    for (const QJsonValue name : description["linkViews"].toArray())
        tund::ILinkModelViewManager(document).CreateLinkModelView(
            Named<tund::IModelView>(document, name).GetElementId());
}
