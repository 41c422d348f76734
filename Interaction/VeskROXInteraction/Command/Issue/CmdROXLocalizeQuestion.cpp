#include "Command/Issue/IssueCamera.h"
#include "Protocol/VeskJsonUtil.h"
#include "VeskCommandRegister.h"
#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <tund/IUiDocumentViewManager.h>
#include <tund/IUserTransaction.h>
#include <tund/StringUtil.h>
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

std::vector<tund::ElementId> GetElementIds(const LocatIssueInfo& issue)
{
    std::vector<tund::ElementId> ids;
    for (const IssueElementInfo& hitPoint : issue.hitPoints) {
        if (const tund::ElementId id(WStringToInt64(hitPoint.elementId).value_or(-1)); id.IsValid())
            ids.push_back(id);
    }
    return ids;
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

yel::IIssueView* MarkElements(tund::IDocument* document, const LocatIssueInfo& issue)
{
    const auto transaction = tund::IUserTransaction::Create(document, Tr(L"创建问题视图"));
    yel::IIssueView* view = FindOrCreateIssueView(document);
    if (!view)
        return nullptr;
    if (std::vector<tund::ElementId> ids = GetElementIds(issue); !ids.empty())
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

yel::IIssueView* Create3DViewForLocalizationIssue(const tund::IUiDocument* uiDocument, const LocatIssueInfo& issue)
{
    VESK_CHECK(uiDocument, "pUIDoc为空", return nullptr);
    yel::IIssueView* issueView = MarkElements(uiDocument->GetDocument(), issue);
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

/// Shows an issue in the document's one issue view: its elements marked, seen through its camera.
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
        VESK_CHECK_OR_FAIL(Create3DViewForLocalizationIssue(GetCurrentUIDoc(), issue), "pIssueView is nullptr",
                           return {});
        SetPanelResult(CmdExecuteResult::Success);
        return {};
    }

    bool ShouldPopExistingActionsBeforeExecution() const override { return false; }
};

VESK_REGISTER_COMMAND(CmdROXLocalizeQuestion);

} // namespace vesk
