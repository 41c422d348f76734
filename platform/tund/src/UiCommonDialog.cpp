#include <tund/UiCommonDialog.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace tund {
namespace {

std::wstring ChooseFile(QFileDialog::AcceptMode mode, const std::wstring& title, const std::wstring& folder,
                        const std::wstring& filter, const std::wstring& proposedName)
{
    const bool opening = mode == QFileDialog::AcceptOpen;
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdWString(title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(QString::fromStdWString(folder));
    dialog.setNameFilter(QString::fromStdWString(filter).replace("*.*", "*"));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(opening ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::Accept, opening ? "打开" : "保存");
    dialog.setLabelText(QFileDialog::Reject, "取消");
    dialog.selectFile(QString::fromStdWString(proposedName));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0).toStdWString() : std::wstring();
}

} // namespace

void UiCommonDialog::ShowMessageBox(const std::wstring& title, const std::wstring& text)
{
    QMessageBox box(QMessageBox::Information, QString::fromStdWString(title), QString::fromStdWString(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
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
