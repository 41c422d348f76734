#pragma once

#include "ShapeItem.h"

#include <QGraphicsView>

#include <optional>

class QRubberBand;

namespace tund {
class IUiView;
}

namespace host {

/// Paints one UI view, whose window is this widget's viewport. The left button goes to the running
/// action or else selects; the other buttons pan and the wheel zooms, both through the view's camera.
class ViewCanvas : public QGraphicsView
{
    Q_OBJECT

public:
    explicit ViewCanvas(tund::IUiView& view);

    static ViewCanvas* Of(const tund::IUiView& view);

    /// Null once the view has closed, which may happen within one of the canvas's own events.
    tund::IUiView* GetView() const { return m_view; }
    void Detach();

    /// Between the model and the pixels of the viewport.
    QPoint ToScreen(const tund::Vector3d& point) const;
    tund::Vector3d ToModel(const QPoint& pixel) const;

    void ZoomToFit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FollowHostEvents();
    void MarkOutdated();
    void UpdateScene();
    void UpdateEmphasis();
    void ApplyCamera();
    void LookAt(const QPointF& centre, double zoom);
    QPointF Centre() const;

    std::vector<tund::ElementId> ElementAt(const QPoint& pixel);
    std::vector<tund::ElementId> ElementsIn(const QRect& band);

    tund::IUiView* m_view;
    Emphasis m_emphasis;
    bool m_outdated = true;
    std::pair<tund::Vector3d, tund::Vector3d> m_projection; ///< The direction and up that the scene was made for.
    QRubberBand* m_band;
    std::optional<QPoint> m_selectionStart;
    QPoint m_lastPixel;
    /// A view opens showing all that it holds, and keeps doing so as it is sized until its camera is moved.
    bool m_keepsFitting = true;
    bool m_fitting = false;
};

} // namespace host
