#pragma once

#include <QWidget>

class QBoxLayout;

namespace zelt {

/// Holds the start page or the documents' views.
class ArrangementArea : public QWidget
{
    Q_OBJECT

public:
    explicit ArrangementArea(QWidget* parent);

    void setContent(QWidget* content);

    /// A masked area is greyed and takes no input.
    bool isMasked() const { return !isEnabled(); }
    void setMasked(bool masked);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_mask;
};

/// The middle of the main window: the arrangement area, and side areas to its left.
class ArrangementAreaContent : public QWidget
{
    Q_OBJECT

public:
    explicit ArrangementAreaContent(QWidget* parent);

    ArrangementArea* arrangementArea() const { return m_area; }
    void addSideArea(QWidget* area);

private:
    QBoxLayout* m_layout;
    ArrangementArea* m_area;
};

} // namespace zelt
