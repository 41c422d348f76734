/*
 * Provides the command that lists the project's components beside the versions loaded in the
 * document and, if the person agrees, updates the outdated families. ShowLibrary fills the list
 * from the wanted versions of the current product database and reports the choice. The command
 * then runs the update within a transaction of its own and announces the number updated.
 * Registration happens while static objects are initialised.
 */
#include "ComponentDatabase.h"

#include <tund/FileSystem.h>
#include <tund/ICommandManager.h>
#include <tund/IDocument.h>
#include <tund/IUserTransaction.h>
#include <vesk/VeskCommandBase.h>
#include <vesk/VeskDocumentFamilyUpdateUtils.h>
#include <vesk/VeskFilePathSettings.h>
#include <zelt/Announcement.h>
#include <zelt/Pallet.h>

#include <QHeaderView>
#include <QTreeWidget>

namespace vesk {
namespace {

namespace Families = VeskDocumentFamilyUpdateUtils;

/// A component keeps the symbol of its first version. The project's own comes before the installed one.
QIcon SymbolOf(const VeskComponent& component)
{
    const std::wstring name = VeskFilePathSettings::GetComponentFileName(component.id, 1) + L".svg";
    for (const std::wstring& folder :
         {VeskFilePathSettings::GetCurrentProduct2DFolderPath(), VeskFilePathSettings::DefaultProduct2DFolderPath()}) {
        if (const std::wstring path = tund::FilePath::Combine(folder, name); tund::FileInfo(path).IsFile())
            return QIcon(QString::fromStdWString(path));
    }
    return {};
}

void AddRow(QTreeWidget& list, const VeskComponent& component)
{
    int version = 0;
    std::wstring key;
    // The version is filled in just when a family is found, so the last column must test isLoaded
    // before showing it. The key is not used here.
    const bool isLoaded = Families::GetFamilyVersionInDocument(component.id, version, key);
    // Null for a component without a category, which leaves the column blank.
    const auto category = VeskCategoryInfoUtilsHandler::Get()->GetUtils()->GetCategoryInfo(component.category);
    // Passing the list to the constructor adds the row and makes the list its owner, so it is not
    // deleted here.
    auto* row = new QTreeWidgetItem(
        &list, {QString::fromStdWString(component.name.empty() ? component.id : component.name),
                category ? QString::fromStdWString(category->displayName) : QString(),
                QString("V%1").arg(component.version), isLoaded ? QString("V%1").arg(version) : "未载入"});
    row->setIcon(0, SymbolOf(component));
}

/// Lists the project's components beside the document's. True when the old ones are to be replaced.
bool ShowLibrary(bool offerUpdate)
{
    // Declared before the pallet that shows it, so it is destroyed after the pallet.
    QTreeWidget list;
    list.setHeaderLabels({"构件", "类别", "项目版本", "文档版本"});
    list.header()->setSectionResizeMode(QHeaderView::Stretch);
    list.setRootIsDecorated(false);
    list.setFixedSize(480, 260);
    // GetWanted returns a map by value, which the loop keeps alive after the temporary database
    // has closed.
    for (const auto& [id, component] :
         ComponentDatabase(VeskFilePathSettings::GetCurrentProductDBFilePath()).GetWanted())
        AddRow(list, component);

    zelt::Pallet pallet;
    pallet.header()->setTitle(L"项目构件库");
    pallet.header()->addButton({L"关闭", L"关闭", L":/images/Close"});
    // The update button has to stay first, because the return below tests for index 0.
    pallet.footer()->setButtons(offerUpdate ? std::vector<std::wstring>{L"更新并替换", L"关闭"}
                                            : std::vector<std::wstring>{L"关闭"});
    pallet.setWantBorder(true);
    pallet.setQtContent(&list);
    pallet.show();
    // Without an offer, index 0 is the close button, so the index alone would not do.
    return offerUpdate && pallet.footer()->pressedButton() == 0;
}

class ShowComponentServiceCommand : public VeskCommandBase
{
public:
    ShowComponentServiceCommand()
        : VeskCommandBase(L"showVeskLudMainWindowCommand")
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        tund::IDocument* document = GetCurrentDocument();
        // The library is shown in any case; the update is offered only for a writable document
        // with outdated families. A true answer therefore also means that the document is not
        // null.
        if (!ShowLibrary(document && !document->IsReadOnly() && Families::HasOldFamiliesInDocument()))
            return nullptr;

        // Opened before the update, which creates a further transaction for each family it
        // replaces.
        const auto transaction = tund::IUserTransaction::Create(document, L"更新并替换构件");
        const int updated = Families::UpdateAllOldFamiliesInDocument(nullptr);
        // Success is announced only once the outer transaction is committed, even if some families
        // were updated before.
        if (transaction->Commit())
            zelt::PostAnnouncement(L"已更新" + std::to_wstring(updated) + L"个构件", zelt::AnnouncementLevel::Success);
        return nullptr;
    }

private:
    bool IsEnabledImpl() const override { return GetCurrentDocument() != nullptr; }
};

// The constant exists for its initialiser, which registers the command without anybody calling it.
const bool registered =
    tund::ICommandManager::Get()->RegisterCommand(L"VeskProduct", tund::MakeOwner<ShowComponentServiceCommand>());

} // namespace
} // namespace vesk
