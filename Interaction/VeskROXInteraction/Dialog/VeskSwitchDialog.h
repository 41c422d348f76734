#pragma once

#include <tund/OwnerPtr.h>

#include <QDialog>

namespace Ui {
class VeskSwitchDialog;
}

namespace vesk {

/// A small dialog around one check box, for the settings that are a single switch.
class SwitchDialog : public QDialog
{
    Q_OBJECT

public:
    ~SwitchDialog() override;

protected:
    struct Form
    {
        const char* name;
        const char* checkBoxName;
        QString title;
        QString checkBoxText;
        QString hint;
    };

    /// Called when the user saves, whether or not the box was changed.
    using Apply = void (*)(bool checked);

    SwitchDialog(const Form& form, bool checked, Apply apply, QWidget* parent);

private:
    void InitUI(const Form& form);
    void OKButtonPushed();

    tund::OwnerPtr<Ui::VeskSwitchDialog> m_ui;
    Apply m_apply;
};

} // namespace vesk
