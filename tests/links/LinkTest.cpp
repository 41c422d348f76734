/*
 * Gives the link tests their shared steps: sending link messages to the add-in, answering the
 * filter box, and reading back what the document holds and draws. The senders return the reply's
 * status or text for the test to judge. Lookups by name return null for a missing proxy, while
 * helpers that need the object throw, which ends the test with a message. SetUp opens the ducts
 * work unit, and SaveAndReopen returns to the same one.
 */
#include "LinkTest.h"

#include <host/Window/Browser.h>
#include <tund/IDocumentManager.h>
#include <tund/IModelView.h>
#include <tund/ISelection.h>
#include <vesk/VeskRoxUtils.h>
#include <vesk/VeskTagFilted.h>

using namespace support;

namespace {

// Turns a null pointer into an exception that names what is missing, instead of a crash at its
// first use.
template <class T>
T& Required(T* found, const std::string& what)
{
    if (!found)
        throw std::runtime_error("There is no " + what);
    return *found;
}

std::vector<tund::Shape> Render(const tund::IDocument& document, const std::wstring& viewName)
{
    return tund::Canvas::Render(Required(FindByName<tund::IModelView>(document, viewName), "such view"));
}

} // namespace

void LinkTest::SetUp()
{
    AddinTest::SetUp();
    ASSERT_EQ(page.Open(demo::Ducts), replies::Ok);
    // Drops what opening the document recorded, so that a test sees the notices of its own
    // actions.
    record.Clear();
}

QString LinkTest::SendLink(const QString& datasetId, int version)
{
    // The dataset id also serves as the display name, so the filter box for version 2 of
    // unit-pipes is titled with "unit-pipes_V2". LinkFiltered builds its expected title in the
    // same way.
    return page.Send("linkworkunit", {{"datasetid", datasetId},
                                      {"version", version},
                                      {"linkedtypename", datasetId},
                                      {"datacodes", QJsonArray{"all"}},
                                      {"displayversion", QString("V%1").arg(version)}});
}

QString LinkTest::Update(const QString& datasetId, int version)
{
    return page.Send("updatelinkedworkunit", {{"datasetid", datasetId}, {"version", version}});
}

QString LinkTest::Ask(const QString& action, const QString& datasetId)
{
    return page.Send(action, {{"datasetid", datasetId}});
}

QString LinkTest::LinkFiltered(const QString& datasetId, const QStringList& unticked, int version)
{
    // Queued before the message, because the box opens while it is being handled. The handler
    // copies its arguments, unticks the named lines and confirms.
    prompts.Expect(QString("正在参照 \"%1_V%2\"").arg(datasetId).arg(version)).Do([=](QWidget& window) {
        for (const QString& name : unticked)
            FilterLine(window, name).setCheckState(0, Qt::Unchecked);
        Screenshot(window, "link-filter");
        EXPECT_TRUE(Press(window, "确定"));
    });
    return SendLink(datasetId, version);
}

QTreeWidgetItem& LinkTest::FilterLine(const QWidget& window, const QString& name)
{
    // Without further flags the whole text must match, at any depth of the tree. With no match
    // value(0) gives null and Required throws; with several the first is taken.
    return Required(window.findChild<QTreeWidget*>()->findItems(name, Qt::MatchRecursive).value(0), name.toStdString());
}

QJsonObject LinkTest::Listed()
{
    QJsonObject links;
    // Keyed by dataset id, so that a test can look a link up without regard to the order of the
    // reply. Two links with the same id would leave the later one.
    for (const QJsonValue link : DataOf(Ask("getlinkedworkunits", demo::Ducts)).value("linkedworkunits").toArray())
        links[link["datasetid"].toString()] = link;
    return links;
}

void LinkTest::SaveAndReopen()
{
    page.Save();
    // The jobs started by saving must be over before the document is closed, or the reopened one
    // might lack the changes.
    ASSERT_TRUE(WaitForJobs());
    tund::IDocumentManager::Get()->CloseCurrentDocument();
    ASSERT_EQ(page.Open(demo::Ducts), replies::Ok);
}

void LinkTest::PublishChanged(const QString& datasetId, const std::function<void(tund::IDocument&)>& change)
{
    // Needs at least one published version, as back() has no meaning on an empty list. The copy
    // keeps the other fields of the latest version, and only its bytes are replaced by those of
    // the changed document.
    rox::admin::Version version = rox::admin::GetVersions(datasetId).back();
    const auto document = tund::IDocument::FromBytes(version.bytes);
    change(*document);
    version.bytes = document->ToBytes();
    rox::admin::PutVersion(datasetId, version);
}

tund::ILinkDocumentElement* LinkTest::LinkTo(const QString& datasetId)
{
    return vesk::VeskRoxUtils::GetLinkDocumentElementByDatasetId(&Document(), datasetId.toStdWString());
}

tund::ILinkElementProxy* LinkTest::Proxy(const std::wstring& name)
{
    return FindByName<tund::ILinkElementProxy>(Document(), name);
}

tund::ElementId LinkTest::Tag(const std::wstring& proxyName)
{
    tund::ISelection::Get()->Set({Required(Proxy(proxyName), "such proxy").GetElementId()});
    Run(L"hostTagCmd");
    // Cleared so that a later command does not act on the proxy selected here.
    tund::ISelection::Get()->Clear();
    // The tag is found by the name of the proxy, which it shares; the type given to the search
    // tells the two apart.
    return Required(FindByName<tag::IIndependentTag>(Document(), proxyName), "tag").GetElementId();
}

QStringList LinkTest::Drawn(const std::wstring& viewName)
{
    QStringList names;
    for (const tund::Shape& shape : Render(Document(), viewName)) {
        const tund::IElement* element = Document().GetElement(shape.elementId);
        const bool isTag = element->GetCategory() == tag::IIndependentTag::Category;
        // A tag has the name of what it tags, so the prefix keeps "tag 给水泵" distinct from "给水泵".
        names << (isTag ? "tag " : "") + QString::fromStdWString(element->GetName());
    }
    // One element may be drawn as several shapes, but its name is wanted once, at its first place
    // in the drawing order.
    names.removeDuplicates();
    return names;
}

// Gives the first shape drawn for the proxy. A proxy that exists but is not drawn in this view,
// for example a hidden one, throws as well.
tund::Shape LinkTest::ShapeOf(const std::wstring& proxyName, const std::wstring& viewName)
{
    const tund::ElementId id = Required(Proxy(proxyName), "such proxy").GetElementId();
    for (const tund::Shape& shape : Render(Document(), viewName)) {
        if (shape.elementId == id)
            return shape;
    }
    throw std::runtime_error("The proxy is not drawn");
}

QStringList LinkTest::BrowserLines()
{
    QStringList lines;
    for (QTreeWidgetItemIterator item(MainWindow().findChild<host::Browser*>()); *item; ++item) {
        // Top-level lines have no parent and are left out; the others read as "parent/child".
        if ((*item)->parent())
            lines << (*item)->parent()->text(0) + "/" + (*item)->text(0);
    }
    return lines;
}

QStringList LinkTest::Contents()
{
    // The undo count comes first, so that a stray step shows even when the elements are unchanged.
    // Names and geometry are not listed, and a change to them can show only through that count.
    QStringList contents{QString("%1 steps").arg(Document().GetUndoNames().size())};
    for (const tund::IElement* element : Document().GetAllElements()) {
        contents << QString("%1 %2 %3")
                        .arg(element->GetElementId().AsInt64())
                        .arg(element->GetClassId())
                        .arg(element->GetStatus().IsVisible());
    }
    return contents;
}
