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

    SwitchDialog(const Form& form, bool checked, QWidget* parent);

    /// Called when the user saves, whether or not the box was changed.
    virtual void Apply(bool checked) = 0;

private:
    void OKButtonPushed();

    tund::OwnerPtr<Ui::VeskSwitchDialog> m_ui;
};

} // namespace vesk
