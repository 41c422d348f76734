#pragma once

#include "support/AddinTest.h"

#include <tund/Canvas.h>
#include <tund/ILinkDocument.h>

class QTreeWidgetItem;

/// The work unit of the ducts, open for editing, and what tests of its links ask about.
class LinkTest : public support::AddinTest
{
protected:
    void SetUp() override;

    // The page's requests; they give the reply.
    QString SendLink(const QString& datasetId, int version = 1);
    QString Update(const QString& datasetId, int version);
    QString Ask(const QString& action, const QString& datasetId);

    /// Links a work unit that is no MEP one, with these lines of the model filter unticked.
    QString LinkFiltered(const QString& datasetId, const QStringList& unticked = {}, int version = 1);
    static QTreeWidgetItem& FilterLine(const QWidget& window, const QString& name);

    /// The page's list of links, by work unit.
    QJsonObject Listed();

    /// Saves the document to the cloud, closes it and opens it again.
    void SaveAndReopen();

    /// Publishes the work unit's latest version again, after the change.
    static void PublishChanged(const QString& datasetId, const std::function<void(tund::IDocument&)>& change);

    static tund::ILinkDocumentElement* LinkTo(const QString& datasetId);
    static tund::ILinkElementProxy* Proxy(const std::wstring& name);
    static tund::ElementId Tag(const std::wstring& proxyName);

    /// The names of the elements that a view draws, and how it draws one of them.
    static QStringList Drawn(const std::wstring& viewName = L"三维视图");
    static tund::Shape ShapeOf(const std::wstring& proxyName, const std::wstring& viewName = L"三维视图");

    /// The lines of the host's browser, each as "group/line".
    static QStringList BrowserLines();

    /// All that a failed step must leave as it was.
    static QStringList Contents();
};
