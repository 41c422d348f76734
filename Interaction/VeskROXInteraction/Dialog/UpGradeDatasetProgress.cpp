#include "Dialog/UpGradeDatasetProgress.h"

#include "Command/WorkUnit/WorkUnitCommandUtils.h"
#include "ProjectConfig/VeskCollaborationCommandUtils.h"
#include "VeskPanelAccess.h"
#include "VeskTranslate.h"

#include <tund/IDataset.h>
#include <tund/IUiDocumentViewManager.h>
#include <vesk/ElementCloudStandardContentPublisher.h>

namespace vesk {

UpgradeDatasetProgress::UpgradeDatasetProgress()
    : m_bar({Tr(L"升级工作单元"), Tr(L"正在处理，请稍后...")})
{}

void UpgradeDatasetProgress::Start()
{
    m_bar.start();
}

void UpgradeDatasetProgress::Update(int percent, const std::wstring& text)
{
    m_bar.setValue(percent);
    m_bar.setMessage(Tr(L"正在处理:") + text);
}

void UpgradeDatasetProgress::Finish(const std::wstring& text)
{
    m_bar.setMessage(text);
    m_bar.setResultText(text); // The window closes at once, so nobody could read the text there.
    m_bar.finish();
}

bool UpgradeDatasetProgress::DoSaveDataset()
{
    const tund::IDocument* document = tund::UiDocumentViewUtils::GetCurrentDocument();
    VESK_CHECK(document, "pDoc为空", return false);
    tund::IDataset* dataset = tund::IDatasetManager::Get()->GetDataset(document);
    VESK_CHECK(dataset, "pDataset为空", return false);

    std::string errorText;
    const tund::IDataset::Future saved = dataset->Save(ElementCloudStandardContentPublisher::Get(),
                                                       CollaborationCommandUtils::GetMvdOption(), errorText);
    return CheckHandOver(errorText, Tr(L"保存失败")) && FollowJobsOnPage() && saved.get().succeeded;
}

} // namespace vesk
