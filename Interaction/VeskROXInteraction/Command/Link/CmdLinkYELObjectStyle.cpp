/*
 * Runs a command that edits the shared list of link style records in a dialog and then applies the
 * list to the loaded links of the current document. The list belongs to a singleton, so it is read
 * from XML only while it is empty, and later runs start from what is already in memory. The
 * document is changed in one transaction, which is opened only after the dialog is accepted, and
 * the display is refreshed after the commit.
 */
#include "Dialog/Link/LinkYELObjectStyleDialog.h"
#include "VeskCommandRegister.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <tund/IDocument.h>
#include <tund/ILinkDocument.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <vesk/VeskCommandBase.h>

namespace vesk {

/// Lets the user edit the styles of linked objects, and applies them to every linked work unit.
class CmdLinkYELObjectStyle : public VeskCommandBase
{
public:
    CmdLinkYELObjectStyle()
        : VeskCommandBase(L"loadLinkYelStyleCmd", true)
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK(document, "pDoc为空", return {});
        VESK_CHECK(GetCurrentUIView(), "无效的当前视图", return {});

        IVeskLinkObjectStyleData& holder = IVeskLinkObjectStyleData::GetInstance();
        // A reference and not a copy: ApplyToLinks must see the list as it stands after the dialog
        // has worked on the holder.
        std::vector<VeskLinkObjectStyleData>& records = holder.GetVeskLinkObjectStyleData();
        if (records.empty())
            VeskLinkObjectStyleUtils::ReadXMLData(records);
        if (LinkYELObjectStyleDialog(holder).exec() != QDialog::Accepted)
            return {};

        const auto transaction = tund::IUserTransaction::Create(document, Tr(L"加载链接建筑或结构样式"));
        ApplyToLinks(*document, records);
        transaction->Commit();
        if (tund::IUiDocument* shown = GetCurrentUIDoc())
            shown->Refresh();
        return {};
    }

private:
    static void ApplyToLinks(tund::IDocument& document, const std::vector<VeskLinkObjectStyleData>& records)
    {
        for (const auto* link : document.GetElementsByCategory<tund::ILinkDocumentElement>(
                 tund::BuiltInCategoryUniIdentities::BICU_LINK_DOCUMENT_ELEMENT)) {
            const tund::ILinkDocumentType* type = link->GetElementType();
            VESK_CHECK(type, "pLinkElementType为空", continue);
            if (!type->IsLoaded())
                continue;
            // Every record goes to each loaded link in list order, so 2 loaded links and 3 records
            // make 6 calls.
            for (const VeskLinkObjectStyleData& record : records)
                VeskLinkObjectStyleUtils::LinkYelStyleTest(&document, link, record);
        }
    }
};

VESK_REGISTER_COMMAND(CmdLinkYELObjectStyle);

} // namespace vesk
