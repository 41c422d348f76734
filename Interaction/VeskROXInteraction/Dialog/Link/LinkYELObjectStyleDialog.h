#pragma once

#include "Link/VeskLinkObjectStyleUtils.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QPushButton;

namespace Ui {
class LinkYELObjectStyleDialog;
}

/// One row for each link style. Every change goes into the holder's record at once, and stays there
/// also when the dialog is cancelled.
class LinkYELObjectStyleDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LinkYELObjectStyleDialog(vesk::IVeskLinkObjectStyleData& holder);
    ~LinkYELObjectStyleDialog() override;

private:
    void InitHeader();
    void AddRow(vesk::VeskLinkObjectStyleData& record);

    // The editors of the cells. Each shows the value and writes to it.
    QWidget* CreateLineWidthEditor(int& width);
    QWidget* CreateColorEditor(tund::Color& color, tund::Color* twin = nullptr);
    QWidget* CreateLineTypeEditor(std::wstring& lineType);
    QWidget* CreatePatternEditor(std::wstring& pattern);

    QComboBox* CreateList(const QStringList& entries, int current, const std::function<void(int)>& onChosen);
    QPushButton* CreateButton();

    std::unique_ptr<Ui::LinkYELObjectStyleDialog> m_ui;
};
