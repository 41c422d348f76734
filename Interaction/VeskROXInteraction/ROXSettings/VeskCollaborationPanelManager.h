#pragma once

#include "VeskExport.h"

#include <rox/AppVersion.h>
#include <tund/IDocumentManager.h>
#include <zelt/NotificationCenter.h>

namespace tund {
class IDataset;
}

namespace vesk {

class CollaborationPanel;

/// Starts and ends the collaboration client, and leads to the panel. It tells the page of work units
/// that open and close, and keeps the application from closing during a transfer.
class VESK_EXPORT CollaborationPanelManager : public tund::IDocumentEventHandler,
                                              public zelt::INotificationCenterEventHandler
{
public:
    static bool Initialize(const std::wstring& appName, const AppVersion& version);

    /// Must be called while the application object still exists.
    static void Destroy();

    static CollaborationPanelManager* Get();
    static const AppVersion& GetAppVersion();

    /// Whether that work unit, or with null anything, has an unfinished job.
    static bool IsDatasetUploading(const tund::IDataset* dataset);

    ~CollaborationPanelManager() override;

    /// Null while the host has no panel.
    CollaborationPanel* GetDatasetDlg() const;

    void On(const tund::DocumentEvent& event) override;
    void OnNotificationEvent(zelt::INotificationCenterEventArgs* args) override;

private:
    CollaborationPanelManager();
};

} // namespace vesk

// Initialize and Destroy for a host that loads the library at run time.
extern "C" {
VESK_EXPORT bool InitializeCollaborationPanel(const wchar_t* appName, const vesk::AppVersion* version);
VESK_EXPORT void DestroyCollaborationPanel();
}
