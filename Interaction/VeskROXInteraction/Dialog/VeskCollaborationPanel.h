#pragma once

#include "VeskExport.h"
#include "VeskPanelAccess.h"

#include <tund/IDocumentManager.h>
#include <tund/OwnerPtr.h>
#include <vesk/QtZeltCollaborationPanel.h>

namespace rox {
class ICollaborationChannel;
class ICollaborationUiWidget;
} // namespace rox

namespace vesk {

class VeskCollaborationPanelListener;

/// Shows the collaboration page and is the add-in's one outlet to it. It also keeps the result of the
/// command that runs for the page's request. It is used on the UI thread only.
class VESK_EXPORT CollaborationPanel : public QtZeltCollaborationPanel, public tund::IElementsChangeEventHandler
{
    Q_OBJECT
    Q_INTERFACES(tund::IElementsChangeEventHandler)

public:
    using CmdExecuteResult = vesk::CmdExecuteResult;

    CollaborationPanel();
    ~CollaborationPanel() override;

    /// Stores the code and the reply text that goes with it.
    void SetCmdExecuteResult(CmdExecuteResult result);
    CmdExecuteResult GetCmdExecuteResult() const { return m_result; }

    /// Stores a failure whose reason is known, where the client's last error would be another call's.
    void SetCmdExecuteFailure(int errorNumber, const std::wstring& message);

    /// For a command that answers with data of its own.
    void SetCmdExecuteResultJson(const std::string& reply) { m_reply = reply; }
    std::string GetCmdExecuteResultJson() const { return m_reply; }
    void ClearCmdExecuteResult();

    /// While true, what is stored becomes the reply to a request.
    bool IsHandlingRequest() const;

    /// Nothing is sent while a journal is replayed.
    void SendMessageToWeb(const std::string& message);
    void SendMessageToWeb(const std::string& action, const TextMembers& arguments);

    /// Pushes those of the two transfer lists that are not empty. False when there are no jobs.
    bool SendJobsMessage();
    void SendRefreshMessage();

    /// Refuses, and says why, during a transfer or while the current document is being edited.
    void LogOut();

    void onCheckNetwork() override;
    void onMinimizedChanged(bool minimized) override;
    void onReload() override;
    void onGeometryChanged() override;
    void onContentChanged(const std::string& content) override;
    void onThemeChanged(zelt::ETheme theme) override;

    /// Tells the page of the links that are deleted in the host.
    void On(const tund::IElementsChangeEvent& event) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Init();
    void UpdateTrayGeometry(bool visible);

    std::shared_ptr<rox::ICollaborationUiWidget> m_spWebWidget;
    std::shared_ptr<rox::ICollaborationChannel> m_spChannel;
    tund::OwnerPtr<VeskCollaborationPanelListener> m_listener;
    std::string m_reply;
    QWidget* m_tray = nullptr; ///< A frameless window that holds the web view over the panel's area.
    CmdExecuteResult m_result = CmdExecuteResult::None;
};

} // namespace vesk
