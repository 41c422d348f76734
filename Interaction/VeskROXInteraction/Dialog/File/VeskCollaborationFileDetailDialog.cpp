/*
 * Shows the versions of one project file in a frameless dialog and sends commands for what the
 * user picks. The constructor chooses between two forms by file name, and both pass through Init,
 * which must store the form's table in m_versionTable before FillVersions uses it. A table row is
 * also an index into m_versions, and the hover and fetch code relies on that. Hovering puts the
 * open and download buttons on a row and, for a drawing, also queries and lists the related work
 * units.
 */
#include "Dialog/File/VeskCollaborationFileDetailDialog.h"
#include "ui_VeskDwgFileDetailForm.h"
#include "ui_VeskFileDetailForm.h"

#include "Dialog/File/FileDetailLook.h"

#include <rox/IFileManager.h>
#include <tund/ICommandManager.h>
#include <tund/StringUtil.h>
#include <zelt/Icon.h>

#include <QStandardItemModel>

namespace vesk {
namespace {

namespace look = FileDetailLook;
using tund::StringUtil::ToWString;

// The order must match the captions that FillVersions passes to SupportJournal, because these
// values serve as column indexes.
enum VersionColumn { VersionText, CreationTime, OpenButton, DownloadButton };
enum RelatedColumn { WorkUnitName, WorkUnitVersion };

/// Gives the table an empty model of that size. The headers are hidden; their descriptions let the
/// host's journal tell the cells apart.
QStandardItemModel* SupportJournal(QTableView* table, const std::vector<std::wstring>& columns, size_t rowCount)
{
    // Later calls find the model of the first call and empty it. The related table is refilled on
    // hover, so a new model for each call would pile up under the table.
    auto* model = qobject_cast<QStandardItemModel*>(table->model());
    if (!model) {
        model = new QStandardItemModel(table);
        table->setModel(model);
    }
    // clear() also drops the headers and both counts, so the sizes and descriptions have to be set
    // after it.
    model->clear();
    model->setColumnCount(static_cast<int>(columns.size()));
    model->setRowCount(static_cast<int>(rowCount));
    for (int column = 0; column < model->columnCount(); ++column)
        model->setHeaderData(column, Qt::Horizontal, QTr(columns[column]), Qt::AccessibleDescriptionRole);
    for (int row = 0; row < model->rowCount(); ++row)
        model->setHeaderData(row, Qt::Vertical, QString::number(row), Qt::AccessibleDescriptionRole);
    return model;
}

// Makes a read-only cell. The item has no owner until the caller passes it to setItem, which gives
// it to the model.
QStandardItem* CreateItem(const QString& text, Qt::Alignment horizontal)
{
    auto* item = new QStandardItem(text);
    item->setTextAlignment(horizontal | Qt::AlignVCenter);
    item->setEditable(false);
    return item;
}

/// The version's number is what follows the first character of "V3". A failed query gives none.
std::vector<rox::RelatedDatasetInfo> QueryRelated(const std::wstring& fileId, const std::string& displayVersion)
{
    bool isNumber = false;
    // "V3" gives 3 and "V 12" gives 12, since the blank is trimmed. An empty text, a lone "V" or
    // "V1.2" is not an integer, so no query is sent and the result stays empty.
    const int version = QString::fromStdString(displayVersion).mid(1).trimmed().toInt(&isNumber);
    std::vector<rox::RelatedDatasetInfo> related;
    rox::ErrorCode error;
    if (isNumber)
        rox::IFileManager::QueryFileRelatedDatasets(tund::StringUtil::ToString(fileId), version, related, error);
    return related;
}

} // namespace

// The reverse iterators copy the versions back to front: V1, V2, V3 are stored as V3, V2, V1, so
// row 0 is V3. The vector is const, so a row number held by a button stays valid as long as the
// dialog lives.
CollaborationFileDetailDialog::CollaborationFileDetailDialog(const std::string& projectId, const std::string& folderId,
                                                             const std::string& fileName, const std::string& fileId,
                                                             const std::vector<FileVersionInfo>& versions,
                                                             QWidget* parent)
    : QtDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_projectId(ToWString(projectId))
    , m_folderId(ToWString(folderId))
    , m_fileId(ToWString(fileId))
    , m_fileName(ToWString(fileName))
    , m_versions(versions.rbegin(), versions.rend())
{
    if (look::IsDrawing(m_fileName)) {
        InitDwg();
    } else {
        // This form can be a local: setupUi makes the widgets children of the dialog, and the form
        // merely points to them. The drawing's form is kept in m_dwg_ui because its hover handler
        // needs the labels and the second table later.
        Ui::CollaborationFileDetailDialog form;
        Init(form, 190);
    }
}

// Defined here because the header only declares the Ui class that m_dwg_ui owns, while deleting it
// needs the complete type.
CollaborationFileDetailDialog::~CollaborationFileDetailDialog() = default;

// A template, because the two generated forms share member names but no common base that declares
// them.
template <class Form>
void CollaborationFileDetailDialog::Init(Form& form, int timeColumnWidth)
{
    form.setupUi(this);
    form.nolt_title->setText("文件详情");
    form.nolt_title->attachTo(this);
    form.lab_FileIcon->setPixmap(zelt::Icon(look::GetFileIconPath(m_fileName)).get(look::IconSize));
    form.lab_FileName->setText(look::ShortenFileName(m_fileName));
    form.btn_UploadNewVersion->setProperty("role", "primary");
    m_versionTable = form.tableView;
    look::SetStyleSheet(*this);
    FillVersions(timeColumnWidth);

    using Self = CollaborationFileDetailDialog;
    connect(m_versionTable, &QTableView::entered, this, &Self::OnHoverIndexChanged);
    connect(form.btn_UploadNewVersion, &QPushButton::clicked, this, &Self::OnUploadNewVersionClick);
    connect(form.btn_Close, &QPushButton::clicked, this, &QDialog::reject);
}

void CollaborationFileDetailDialog::InitDwg()
{
    m_dwg_ui = tund::MakeOwner<Ui::CollaborationDwgFileDetailDialog>();
    // Must come before the lines below: the labels do not exist until Init has called setupUi.
    Init(*m_dwg_ui, 170);
    m_dwg_ui->lab_InfoIcon->setPixmap(zelt::Icon(L":/images/Announcement/Info").get(look::IconSize));
    // Brings the label in front of its sibling widgets, so that none of them covers it when it is
    // visible.
    m_dwg_ui->lab_NoDataset->raise();
    // A second handler on the same signal. Init connected OnHoverIndexChanged first, so for a
    // drawing the buttons move before the related work units are queried.
    connect(m_versionTable, &QTableView::entered, this, &CollaborationFileDetailDialog::OnHoverIndexChangedDwg);
}

// Fills the two text columns. The button columns get no items here; their widgets come from
// OnHoverIndexChanged.
void CollaborationFileDetailDialog::FillVersions(int timeColumnWidth)
{
    QStandardItemModel* model = SupportJournal(m_versionTable, {L"版本", L"时间", L"打开", L"下载"}, m_versions.size());
    for (int row = 0; row < model->rowCount(); ++row) {
        const FileVersionInfo& version = m_versions[row];
        model->setItem(row, VersionText, CreateItem(QString::fromStdString(version.displayVersion), Qt::AlignHCenter));
        model->setItem(row, CreationTime, CreateItem(QString::fromStdString(version.creationTime), Qt::AlignHCenter));
    }
    m_versionTable->setColumnWidth(VersionText, 50);
    m_versionTable->setColumnWidth(CreationTime, timeColumnWidth);
    m_versionTable->setColumnWidth(OpenButton, 40);
    m_versionTable->setColumnWidth(DownloadButton, 40);
}

/// Moves the two buttons to the row under the pointer.
void CollaborationFileDetailDialog::OnHoverIndexChanged(const QModelIndex& index)
{
    if (!index.isValid())
        return;

    for (const VersionColumn column : {OpenButton, DownloadButton}) {
        // The row that last had the buttons is not remembered, so all rows are searched.
        for (int row = 0; row < index.model()->rowCount(); ++row) {
            // The table deletes a button only later, and would leave it in sight until then.
            if (QWidget* former = m_versionTable->indexWidget(index.sibling(row, column))) {
                m_versionTable->setIndexWidget(index.sibling(row, column), nullptr);
                former->hide();
            }
        }

        const bool open = column == OpenButton;
        QPushButton* button = look::CreateButton(index.row(), open ? L"open" : L"download");
        // The row is captured by value, as the index is a reference that may not outlive this
        // call.
        connect(button, &QPushButton::clicked, this, [this, row = index.row(), open] { Fetch(row, open); });
        m_versionTable->setIndexWidget(index.siblingAtColumn(column), button);
    }
}

void CollaborationFileDetailDialog::OnHoverIndexChangedDwg(const QModelIndex& index)
{
    if (!index.isValid())
        return;

    // The result is not kept: the query runs again whenever the pointer enters another cell, even
    // in the same row.
    const auto related = QueryRelated(m_fileId, m_versions[index.row()].displayVersion);
    m_dwg_ui->lab_NoDataset->setVisible(related.empty());
    // Three related work units show as "(3)"; with none the count is blank and lab_NoDataset is
    // visible instead.
    m_dwg_ui->lab_DsCount->setText(related.empty() ? QString() : QString("(%1)").arg(related.size()));

    QTableView* table = m_dwg_ui->tableView_2;
    QStandardItemModel* model = SupportJournal(table, {L"工作单元名字", L"工作单元版本"}, related.size());
    for (int row = 0; row < model->rowCount(); ++row) {
        model->setItem(row, WorkUnitName, CreateItem(look::ShortenWorkUnitName(related[row].name), Qt::AlignLeft));
        model->setItem(row, WorkUnitVersion, CreateItem(QString::fromStdWString(related[row].version), Qt::AlignLeft));
    }
    // The widths are set again on each call, because SupportJournal has removed and recreated the
    // columns.
    table->setColumnWidth(WorkUnitName, 240);
    table->setColumnWidth(WorkUnitVersion, 50);
}

void CollaborationFileDetailDialog::OnUploadNewVersionClick()
{
    tund::ICommandManager::Get()->SendCommand(L"yelUploadFileCommand", {{L"remoteFileId", m_fileId},
                                                                        {L"remoteFileName", m_fileName},
                                                                        {L"remoteFolderId", m_folderId},
                                                                        {L"projectId", m_projectId}});
}

// Both buttons send the same command, and isOpenFile tells them apart. The address and the version
// number come from the row, while the name and project are those of the dialog.
void CollaborationFileDetailDialog::Fetch(int row, bool open)
{
    const FileVersionInfo& version = m_versions[row];
    tund::ICommandManager::Get()->SendCommand(L"yelDownLoadFileCommand",
                                              {{L"projectId", m_projectId},
                                               {L"remoteFileName", m_fileName},
                                               {L"remoteFileUrl", ToWString(version.fileUri)},
                                               {L"fileVersion", version.fileVersion},
                                               {L"isOpenFile", open}});
}

} // namespace vesk
