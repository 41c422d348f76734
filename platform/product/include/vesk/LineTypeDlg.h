#pragma once

#include <QDialog>

class QListWidget;

/// Asks for one of the host's line types. It starts at the given one, or else at the first.
class LineTypeDlg : public QDialog
{
    Q_OBJECT

public:
    explicit LineTypeDlg(const QString& name, QWidget* parent = nullptr);

    QString GetSelectLineTypeName() const;

private:
    QListWidget* m_list;
};
