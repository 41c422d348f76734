/*
 * Two test commands on the selected elements, built on one shared run. UnderlayTestCommandBase
 * finds the document and the view, opens a transaction and calls Handle for each element in turn;
 * after the last one it commits and calls Finish. One subclass only reads the elements, the other
 * changes the underlay of the view.
 */
#include "VeskCollaborationCommandBase.h"
#include "VeskCommandRegister.h"
#include "VeskGuard.h"
#include "VeskTranslate.h"

#include <tund/IDocument.h>
#include <tund/IModelView.h>
#include <tund/ISelection.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <tund/LogManager.h>
#include <vesk/CollaborationMessageBox.h>

namespace vesk {
namespace {

// The %f format gives six decimals: minPoint at (1, 2.5, 0) is logged as
// minPoint:{x=1.000000,y=2.500000,z=0.000000}.
void DumpPoint(const char* name, const tund::Vector3d& point)
{
    const QString line = QString::asprintf("%s:{x=%f,y=%f,z=%f}", name, point.x, point.y, point.z);
    tund::LogManager::Get()->DumpLine(line.toStdWString());
}

} // namespace

/// Handles every selected element in one transaction. An element that fails stops the run.
class UnderlayTestCommandBase : public VeskCollaborationCommandBase
{
protected:
    using VeskCollaborationCommandBase::VeskCollaborationCommandBase;

    // Returning false ends the run before the commit and Finish, so the elements handled earlier
    // are not committed either.
    virtual bool Handle(const tund::IElement& element, tund::IModelView& view) = 0;
    // Called once, after the commit, and also when nothing was selected, since the loop is then
    // simply skipped.
    virtual void Finish() = 0;

private:
    tund::OwnerPtr<tund::IAction> ExecuteCommandImpl(const tund::CommandParameters&) override
    {
        tund::IDocument* document = GetCurrentDocument();
        VESK_CHECK(document, "pDoc is null", return {});
        tund::IModelView* view = GetCurrentModelView();
        VESK_CHECK(view, "pModelView is null", return {});

        const auto transaction = tund::IUserTransaction::Create(document, L"将Element加入当前视图的底图元素集");
        for (tund::ElementId id : tund::ISelection::Get()->GetElementIds()) {
            const tund::IElement* element = document->GetElement(id);
            // A selected id without an element behind it ends the run just as a failing Handle
            // does.
            VESK_CHECK(element, "pElement 返回空指针", return {});
            if (!Handle(*element, *view))
                return {};
        }
        transaction->Commit();
        Finish();
        return {};
    }
};

/// Despite its name it adds nothing: it logs the boxes of the selected elements.
class AddLinkViewToUnderlayCommand : public UnderlayTestCommandBase
{
public:
    AddLinkViewToUnderlayCommand()
        : UnderlayTestCommandBase(L"veskAddLinkViewToUnderlayCommand")
    {}

private:
    bool Handle(const tund::IElement& element, tund::IModelView&) override
    {
        // An element without a shape has no box to log, so it stops the run. Lines written for the
        // elements before it stay in the log.
        VESK_CHECK(element.HasShape(), "pElementModelShape为空", return false);
        const tund::Box3d box = element.GetBoundingBox();
        tund::LogManager::Get()->DumpLine(L"ElementId: " + std::to_wstring(element.GetElementId().AsInt64()));
        DumpPoint("minPoint", box.min);
        DumpPoint("maxPoint", box.max);
        return true;
    }

    void Finish() override { CollaborationMessageBox::ShowWeak(Tr(L"打印成功"), zelt::AnnouncementLevel::Success); }
};

class RemoveLinkViewToUnderlayCommand : public UnderlayTestCommandBase
{
public:
    RemoveLinkViewToUnderlayCommand()
        : UnderlayTestCommandBase(L"veskRemoveLinkViewToUnderlayCommand")
    {}

private:
    bool Handle(const tund::IElement& element, tund::IModelView& view) override
    {
        // The outcome of the removal is not looked at, so the run goes on to the next element.
        view.RemoveFromUnderlay(element.GetElementId());
        return true;
    }

    // One refresh after the commit serves all the elements, instead of one for each removal.
    void Finish() override { GetCurrentUIDoc()->Refresh(); }
};

VESK_REGISTER_COMMAND(AddLinkViewToUnderlayCommand);
VESK_REGISTER_COMMAND(RemoveLinkViewToUnderlayCommand);

} // namespace vesk
