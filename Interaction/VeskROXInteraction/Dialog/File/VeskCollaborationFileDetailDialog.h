#pragma once

#include <tund/OwnerPtr.h>
#include <zelt/QtDialog.h>

#include <string>
#include <vector>

class QTableView;

namespace Ui {
class CollaborationDwgFileDetailDialog;
}

namespace vesk {

/// One version of a project file, as the page describes it.
struct FileVersionInfo
{
    int fileVersion = 1;
    std::string displayVersion;
    std::string creationTime;
    std::string fileUri;
};

/// Lists the versions of a project file, to be opened or downloaded, and takes a new one. For a drawing
/// it also shows the work units that are related to the version under the pointer. It stays open after
/// each command.
class CollaborationFileDetailDialog : public zelt::QtDialog
{
    Q_OBJECT

public:
    /// The versions are given oldest first and shown newest first.
    CollaborationFileDetailDialog(const std::string& projectId, const std::string& folderId,
                                  const std::string& fileName, const std::string& fileId,
                                  const std::vector<FileVersionInfo>& versions, QWidget* parent = nullptr);
    ~CollaborationFileDetailDialog() override;

private:
    /// Builds either form, and sets up what the two have in common.
    template <class Form>
    void Init(Form& form, int timeColumnWidth);
    void InitDwg();
    void FillVersions(int timeColumnWidth);

    void OnHoverIndexChanged(const QModelIndex& index);
    void OnHoverIndexChangedDwg(const QModelIndex& index);
    void OnUploadNewVersionClick();
    void Fetch(int row, bool open);

    const std::wstring m_projectId;
    const std::wstring m_folderId;
    const std::wstring m_fileId;
    const std::wstring m_fileName;
    const std::vector<FileVersionInfo> m_versions;
    QTableView* m_versionTable = nullptr;
    tund::OwnerPtr<Ui::CollaborationDwgFileDetailDialog> m_dwg_ui;
};

} // namespace vesk
