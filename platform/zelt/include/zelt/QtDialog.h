#pragma once

#include <QDialog>

namespace zelt {

/// A dialog that, also without a parent, opens over the main window and stays above it.
class QtDialog : public QDialog
{
    Q_OBJECT

public:
    explicit QtDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void setVisible(bool visible) override;
};

} // namespace zelt
