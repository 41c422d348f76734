#pragma once

#include <QTreeWidget>

namespace host {

/// Shows what the selected element is and where, or else the document.
class PropertyPanel : public QTreeWidget
{
    Q_OBJECT

public:
    PropertyPanel();

    void Update();

private:
    void FitToRows();
};

} // namespace host
