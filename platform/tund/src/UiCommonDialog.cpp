#include <tund/UiCommonDialog.h>

#include <tund/FileSystem.h>

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QMainWindow>
#include <QMessageBox>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace tund {
namespace {

/// The window that asked, so that the window manager places the dialog over it: an open modal
/// window, or else the main window. The panel beside it is a window of its own, too narrow to centre on.
QWidget* Owner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto main = std::find_if(windows.begin(), windows.end(), [](const QWidget* window) {
        return window->isVisible() && qobject_cast<const QMainWindow*>(window);
    });
    return main == windows.end() ? QApplication::activeWindow() : *main;
}

/// Sizes, types and dates are shown whole; the name takes the rest of the width.
void ShowColumnsWhole(QFileDialog& dialog)
{
    constexpr QSize ReadableSize(820, 500);
    dialog.resize(dialog.size().expandedTo(ReadableSize));
    auto* details = dialog.findChild<QTreeView*>("treeView");
    if (!details)
        return;
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
}

/// The places of the side bar are shown whole, up to a third of the dialog's width, and never scroll sideways.
void ShowPlacesWhole(QFileDialog& dialog)
{
    auto* places = dialog.findChild<QListView*>("sidebar");
    if (!places)
        return;
    places->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    places->setTextElideMode(Qt::ElideMiddle);
    const int widest = places->sizeHintForColumn(0) + 2 * places->frameWidth() +
                       places->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + places->spacing() * 2;
    places->setMinimumWidth(std::min(widest, dialog.width() / 3));
}

std::wstring ChooseFile(QFileDialog::AcceptMode mode, const std::wstring& title, const std::wstring& folder,
                        const std::wstring& filter, const std::wstring& proposedName)
{
    const bool opening = mode == QFileDialog::AcceptOpen;
    QFileDialog dialog(Owner(), QString::fromStdWString(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(QString::fromStdWString(folder));
    dialog.setNameFilter(QString::fromStdWString(filter).replace("*.*", "*"));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(opening ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::Accept, opening ? "打开" : "保存");
    dialog.setLabelText(QFileDialog::Reject, "取消");
    dialog.selectFile(QString::fromStdWString(proposedName));
    ShowColumnsWhole(dialog);
    ShowPlacesWhole(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty())
        return {};
    FileSystem::SetWorkingDirPath(QFileInfo(path).absolutePath().toStdWString());
    return path.toStdWString();
}

} // namespace

void UiCommonDialog::ShowMessageBox(const std::wstring& title, const std::wstring& text)
{
    QMessageBox box(QMessageBox::Information, QString::fromStdWString(title), QString::fromStdWString(text),
                    QMessageBox::NoButton, Owner());
    box.setTextFormat(Qt::PlainText);
    box.addButton("确定", QMessageBox::AcceptRole);
    box.exec();
}

std::wstring UiCommonDialog::ShowOpenFileDialog(const std::wstring& title, const std::wstring& folder,
                                                const std::wstring& filter)
{
    return ChooseFile(QFileDialog::AcceptOpen, title, folder, filter, {});
}

std::wstring UiCommonDialog::ShowSaveFileDialog(const std::wstring& title, const std::wstring& folder,
                                                const std::wstring& filter, const std::wstring& proposedName)
{
    return ChooseFile(QFileDialog::AcceptSave, title, folder, filter, proposedName);
}

} // namespace tund
