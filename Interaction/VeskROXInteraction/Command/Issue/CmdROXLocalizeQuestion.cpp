#include "Command/Issue/IssueCamera.h"
#include "Dialog/VeskCollaborationPanel.h"
#include "Protocol/VeskJsonUtil.h"
#include "VeskCommandRegister.h"
#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <tund/IDataset.h>
#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <tund/StringUtil.h>
#include <vesk/CollaborationMessageBox.h>
#include <vesk/VeskCommandBase.h>
#include <yel/IIssueView.h>
#include <yel/ILevel.h>
#include <yel/NoltModelViewUtil.h>

#include <sstream>

namespace vesk {
namespace {

constexpr wchar_t IssueViewName[] = L"问题视口";

/// The number at the start of the text, whatever follows it.
std::optional<std::int64_t> WStringToInt64(const std::wstring& text)
{
    std::wistringstream stream(tund::StringUtil::TrimSpace(text));
    std::int64_t number = 0;
    return stream >> number ? std::optional(number) : std::nullopt;
}

/// The elements of the issue that this document holds. Element numbers mean nothing outside their own
/// document, so only the hit points of its own work unit count, and of those only elements that are still there.
struct IssueElements
{
    std::vector<tund::ElementId> ids;
    bool isOwnWorkUnit = false; ///< Some hit point was raised in this work unit.
    std::wstring otherWorkUnit; ///< The name of a work unit that holds a hit point, if the page gave one.
};

IssueElements FindIssueElements(const tund::IDocument& document, const LocatIssueInfo& issue)
{
    const tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(&document);
    IssueElements found;
    for (const IssueElementInfo& hitPoint : issue.hitPoints) {
        if (!dataset || hitPoint.datasetId != dataset->GetId()) {
            if (found.otherWorkUnit.empty())
                found.otherWorkUnit = hitPoint.datasetName;
            continue;
        }
        found.isOwnWorkUnit = true;
        const tund::ElementId id(WStringToInt64(hitPoint.elementId).value_or(-1));
        if (id.IsValid() && document.GetElement(id))
            found.ids.push_back(id);
    }
    return found;
}

/// Why nothing of the issue can be shown here, for the person and for the page.
std::wstring GetNothingHereText(const IssueElements& found)
{
    if (found.isOwnWorkUnit)
        return Tr(L"问题所在的构件已不存在，无法定位");
    if (found.otherWorkUnit.empty())
        return Tr(L"问题不在当前工作单元中，请打开问题所在的工作单元后再定位");
    return Tr(L"问题在工作单元“" + found.otherWorkUnit + L"”中，请打开该工作单元后再定位");
}

void TellNothingHere(const std::wstring& text)
{
    CollaborationMessageBox::ShowWeak(text, zelt::AnnouncementLevel::Warning);
    if (CollaborationPanel* panel = FindPanel())
        panel->SetCmdExecuteFailure(0, text);
    else
        VESK_WARN("pDlg is nullptr");
}

yel::IIssueView* FindOrCreateIssueView(tund::IDocument* document)
{
    yel::IIssueView* view = nullptr;
    if (tund::IModelView* found =
            yel::NoltModelViewUtil::FindViewByName(document, yel::IIssueView::TypeName, IssueViewName)) {
        view = dynamic_cast<yel::IIssueView*>(found);
    } else {
        const std::vector<yel::ILevel*> levels = yel::LevelUtils::GetLevelsFromLowToHigh(document);
        VESK_CHECK(!levels.empty(), "levels为空", return nullptr);
        view = yel::IIssueView::Create({document, IssueViewName, levels.front()->GetElementId()});
    }
    VESK_CHECK(view, "pIssueView为空", return nullptr);
    return view;
}

yel::IIssueView* MarkElements(tund::IDocument* document, std::vector<tund::ElementId> ids)
{
    const auto transaction = tund::IUserTransaction::Create(document, Tr(L"创建问题视图"));
    yel::IIssueView* view = FindOrCreateIssueView(document);
    if (!view)
        return nullptr;
    view->SetElementIds(std::move(ids));
    return transaction->Commit() ? view : nullptr;
}

tund::IUiView* FindOrCreateUiView(const tund::IUiDocument& uiDocument, tund::ElementId modelViewId)
{
    for (tund::IUiView* view : uiDocument.GetAllUiViews()) {
        if (view->GetModelViewId() == modelViewId)
            return view;
    }
    return tund::IUiDocumentViewManager::Get()->CreateUiView(uiDocument.GetId(), modelViewId);
}

yel::IIssueView* Create3DViewForLocalizationIssue(const tund::IUiDocument* uiDocument, const LocatIssueInfo& issue,
                                                  std::vector<tund::ElementId> ids)
{
    VESK_CHECK(uiDocument, "pUIDoc为空", return nullptr);
    yel::IIssueView* issueView = MarkElements(uiDocument->GetDocument(), std::move(ids));
    if (!issueView)
        return nullptr;

    tund::IUiView* uiView = FindOrCreateUiView(*uiDocument, issueView->GetElementId());
    VESK_CHECK(uiView, "pIssueUiView为空", return nullptr);
    tund::Camera camera = uiView->GetCamera();
    SetCameraParam(camera, issue.cameraInfo);
    uiView->SetCamera(camera);
    tund::IUiDocumentViewManager::Get()->SetCurrentUiView(uiView);
    return issueView;
}

} // namespace

/// Shows an issue in the document's one issue view: its elements marked, seen through its camera. An issue
/// with nothing in this document is told as such, and shows nothing.
/// "quilmarIssueInfo" holds the page's whole request.
class CmdROXLocalizeQuestion : public VeskCommandBase
{
public:
    CmdROXLocalizeQuestion()
        : VeskCommandBase(L"questionLocalizationCmd")
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters& parameters) override
    {
        VESK_CHECK_OR_FAIL(GetCurrentDocument(), "pDocument为空", return {});
        const auto request = parameters.find(L"quilmarIssueInfo");
        VESK_CHECK_OR_FAIL(request != parameters.end(), "locateIssueInfoParam 为空", return {});

        LocatIssueInfo issue;
        VESK_CHECK_OR_FAIL(JsonUtil::GetLocatIssueInfo(tund::StringUtil::ToString(request->second.AsWString()), issue),
                           "解析问题定位内容失败", return {});
        IssueElements found = FindIssueElements(*GetCurrentDocument(), issue);
        if (found.ids.empty()) {
            TellNothingHere(GetNothingHereText(found));
            return {};
        }
        VESK_CHECK_OR_FAIL(Create3DViewForLocalizationIssue(GetCurrentUIDoc(), issue, std::move(found.ids)),
                           "pIssueView is nullptr", return {});
        SetPanelResult(CmdExecuteResult::Success);
        return {};
    }

    bool ShouldPopExistingActionsBeforeExecution() const override { return false; }
};

VESK_REGISTER_COMMAND(CmdROXLocalizeQuestion);

} // namespace vesk
