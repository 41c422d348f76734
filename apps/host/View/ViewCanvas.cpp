/*
 * Shows one UI view as a scene of shape items and turns mouse input into camera moves, input for
 * the running action, or a selection. The camera belongs to the view: LookAt sets it there, and
 * the host's camera event leads back to ApplyCamera, which adjusts the transform. The scene is
 * rebuilt late, by UpdateScene before painting, picking or fitting, and only when an event has
 * marked it outdated or the projection has turned. After Detach there is no view, and painting and
 * fitting on resize are skipped.
 */
#include "ViewCanvas.h"

#include <tund/HostEvents.h>
#include <tund/IAction.h>
#include <tund/ISelection.h>
#include <tund/IUiDocumentViewManager.h>

#include <QApplication>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScopedValueRollback>

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_set>

namespace host {
namespace {

constexpr double ClosestZoom = 200;
constexpr double FarthestZoom = 10'000'000;
constexpr double ZoomPerWheelStep = 0.8;
constexpr int PickRadius = 4;

// The zoom is the height of sheet that the viewport shows, so a smaller value is closer. Clamping
// cannot bring a NaN into range, so a value that is not finite gives way to the default camera's
// zoom.
double LimitZoom(double zoom)
{
    return std::isfinite(zoom) ? std::clamp(zoom, ClosestZoom, FarthestZoom) : tund::Camera().zoom;
}

/// With Ctrl, a click toggles its element and a band adds its own.
void Select(const std::vector<tund::ElementId>& hit, bool extend, bool toggle)
{
    std::vector<tund::ElementId> ids = extend ? tund::ISelection::Get()->GetElementIds() : decltype(ids)();
    std::unordered_set<tund::ElementId> held(ids.begin(), ids.end());
    // With 5 and 7 selected and Ctrl held, a click on 7 leaves 5, while a band over 7 and 9 gives
    // 5, 7 and 9.
    for (const tund::ElementId id : hit) {
        if (held.insert(id).second)
            ids.push_back(id);
        else if (toggle)
            ids.erase(std::find(ids.begin(), ids.end(), id));
    }
    tund::ISelection::Get()->Set(std::move(ids));
}

} // namespace

ViewCanvas::ViewCanvas(tund::IUiView& view)
    : m_view(&view)
    , m_band(new QRubberBand(QRubberBand::Rectangle, viewport()))
{
    setScene(new QGraphicsScene(this));
    scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
    // The items get no mouse events of their own; the handlers below do the picking.
    setInteractive(false);
    setFrameShape(NoFrame);
    setRenderHint(QPainter::Antialiasing);
    setViewportUpdateMode(FullViewportUpdate);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setMouseTracking(true);
    // Of finds the canvas as the parent of this window, so it must be the viewport that is
    // registered.
    view.SetWindow(viewport());
    FollowHostEvents();
    ApplyCamera();
}

ViewCanvas* ViewCanvas::Of(const tund::IUiView& view)
{
    return view.GetWindow() ? qobject_cast<ViewCanvas*>(view.GetWindow()->parentWidget()) : nullptr;
}

void ViewCanvas::FollowHostEvents()
{
    using Events = tund::HostEvents;
    connect(Events::Get(), &Events::documentChanged, this, &ViewCanvas::MarkOutdated);
    connect(Events::Get(), &Events::refreshRequested, this, &ViewCanvas::MarkOutdated);
    connect(Events::Get(), &Events::actionsChanged, this, &ViewCanvas::MarkOutdated);
    // A repaint is enough here, since paintEvent reads the selection anew and the items refer to
    // the result.
    connect(Events::Get(), &Events::selectionChanged, viewport(), qOverload<>(&QWidget::update));
    connect(Events::Get(), &Events::cameraChanged, this, [this](const tund::IUiView* view) {
        if (view != m_view)
            return;
        // Only a camera change made by the fit in resizeEvent, while m_fitting is set, lets the
        // automatic fitting go on. Any other move of this view's camera ends it.
        m_keepsFitting = m_keepsFitting && m_fitting;
        ApplyCamera();
    });
}

void ViewCanvas::Detach()
{
    m_view = nullptr;
    // A disabled widget handles no mouse or wheel input, and those handlers use the view without
    // testing it.
    setEnabled(false);
}

QPoint ViewCanvas::ToScreen(const tund::Vector3d& point) const
{
    return mapFromScene(m_view->GetCamera().Project(point));
}

tund::Vector3d ViewCanvas::ToModel(const QPoint& pixel) const
{
    return m_view->GetCamera().Unproject(mapToScene(pixel));
}

void ViewCanvas::MarkOutdated()
{
    // Only a mark, so several changes before the next paint cost one rebuild.
    m_outdated = true;
    viewport()->update();
}

void ViewCanvas::UpdateScene()
{
    const tund::Camera& camera = m_view->GetCamera();
    // Panning and zooming leave both vectors as they are, so the projected paths stay valid.
    const std::pair projection(camera.direction, camera.up);
    if (!m_outdated && projection == m_projection)
        return;
    m_outdated = false;
    m_projection = projection;

    // This deletes the items, so no pointer to one may be kept across a call.
    scene()->clear();
    if (!m_view->GetModelView())
        return;
    for (const tund::Shape& shape : tund::Canvas::Render(*m_view->GetModelView())) {
        // An item needs at least one point to be placed. It keeps a reference to m_emphasis, which
        // UpdateEmphasis therefore changes in place.
        if (!shape.points.empty())
            scene()->addItem(new ShapeItem(shape, camera, m_emphasis));
    }
}

void ViewCanvas::UpdateEmphasis()
{
    const auto& selected = tund::ISelection::Get()->GetElementIds();
    const auto& highlighted = tund::IHighlights::Get()->GetElementIds();
    m_emphasis = {{selected.begin(), selected.end()}, {highlighted.begin(), highlighted.end()}};
}

QPointF ViewCanvas::Centre() const
{
    return m_view->GetCamera().Project(m_view->GetCamera().GetTarget());
}

void ViewCanvas::ApplyCamera()
{
    // Pixels per sheet unit. A viewport of 800 by 500 at zoom 10000 has a scale of 0.05 and shows
    // 16000 by 10000 units. The lower bound of 1 keeps the scale above zero while the viewport has
    // no height.
    const double scale = std::max(viewport()->height(), 1) / LimitZoom(m_view->GetCamera().zoom);
    QRectF shown({}, QSizeF(viewport()->size()) / scale);
    shown.moveCenter(Centre());
    setTransform(QTransform::fromScale(scale, scale));
    setSceneRect(shown);
    viewport()->update();
}

void ViewCanvas::LookAt(const QPointF& centre, double zoom)
{
    tund::Camera camera = m_view->GetCamera();
    // Shifts the camera by the way from its present target to the wanted centre, without turning
    // it.
    camera.position = camera.position + (camera.Unproject(centre) - camera.GetTarget());
    camera.zoom = LimitZoom(zoom);
    m_view->SetCamera(camera);
}

void ViewCanvas::ZoomToFit()
{
    constexpr double Margin = 1.2;
    UpdateScene();
    // Labels keep their size on the screen, so the second round sees what they cover at the first round's zoom.
    for (int round = 0; round < 2; ++round) {
        QRectF all;
        for (const QGraphicsItem* item : scene()->items())
            all |= static_cast<const ShapeItem*>(item)->GetSheetRect(transform().m11());
        // With nothing to show, the camera stays where it is.
        if (all.isNull())
            return;
        // The width is converted to the height it needs at the widget's proportions. Content of
        // 3000 by 1000 in a widget of 800 by 400 needs 1500, and the margin makes it 1800.
        LookAt(all.center(), Margin * std::max(all.height(), all.width() * height() / std::max(width(), 1)));
    }
}

std::vector<tund::ElementId> ViewCanvas::ElementAt(const QPoint& pixel)
{
    UpdateScene();
    const QPoint reach(PickRadius, PickRadius);
    const QList<QGraphicsItem*> hit = items(QRect(pixel - reach, pixel + reach));
    if (hit.isEmpty())
        return {};
    // The hits come topmost first, in the order that the items' Z values set.
    return {static_cast<ShapeItem*>(hit.first())->GetElementId()};
}

std::vector<tund::ElementId> ViewCanvas::ElementsIn(const QRect& band)
{
    UpdateScene();
    const QRectF area = mapToScene(band).boundingRect();
    // An element may have several shapes under the band, and the set names it once.
    std::set<tund::ElementId> ids;
    for (const QGraphicsItem* hit : items(band)) {
        // A band that is drawn on a floor does not mean the floor.
        const auto* item = static_cast<const ShapeItem*>(hit);
        if (!item->IsBox() || !item->GetSheetRect(transform().m11()).contains(area))
            ids.insert(item->GetElementId());
    }
    return {ids.begin(), ids.end()};
}

void ViewCanvas::paintEvent(QPaintEvent* event)
{
    if (!m_view)
        return;
    UpdateScene();
    UpdateEmphasis();
    QGraphicsView::paintEvent(event);
}

void ViewCanvas::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    if (!m_view)
        return;
    ApplyCamera();
    if (m_keepsFitting && !viewport()->size().isEmpty()) {
        const QScopedValueRollback fitting(m_fitting, true);
        ZoomToFit();
    }
}

void ViewCanvas::wheelEvent(QWheelEvent* event)
{
    const double zoom = LimitZoom(m_view->GetCamera().zoom);
    const double newZoom = LimitZoom(zoom * std::pow(ZoomPerWheelStep, event->angleDelta().y() / 120.0));
    const QPointF anchor = mapToScene(event->position().toPoint());
    // Keeps the point under the pointer in place. With the centre at 0, the pointer at 100 and a
    // ratio of 0.8, the new centre is 20: the point is then 80 units away instead of 100, at a
    // scale larger by 1 / 0.8.
    LookAt(anchor + (Centre() - anchor) * (newZoom / zoom), newZoom);
}

void ViewCanvas::mousePressEvent(QMouseEvent* event)
{
    m_lastPixel = event->pos();
    if (event->button() != Qt::LeftButton)
        return;
    // Who gets the press is decided here, and a set m_selectionStart tells the move and the
    // release that it began a selection.
    if (tund::ActionStack::Get()->IsEmpty())
        m_selectionStart = event->pos();
    else
        tund::ActionStack::Get()->LButtonDown(ToModel(event->pos()));
}

void ViewCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint last = std::exchange(m_lastPixel, event->pos());
    if (event->buttons() & (Qt::MiddleButton | Qt::RightButton)) {
        // The centre moves against the pointer, so the sheet seems to be dragged along.
        LookAt(Centre() + mapToScene(last) - mapToScene(event->pos()), m_view->GetCamera().zoom);
    } else if (m_selectionStart) {
        m_band->setGeometry(QRect(*m_selectionStart, event->pos()).normalized());
        m_band->show();
    } else if (!tund::ActionStack::Get()->IsEmpty()) {
        tund::ActionStack::Get()->MovePoint(ToModel(event->pos()));
    }
}

void ViewCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Taken and cleared in one step, so that the next move does not bring the band back.
    const std::optional<QPoint> start = std::exchange(m_selectionStart, std::nullopt);
    if (!start) {
        tund::ActionStack::Get()->LButtonUp(ToModel(event->pos()));
        return;
    }

    m_band->hide();
    // A hand that trembles less than the drag distance still clicks, at the place where the button
    // went down.
    const bool isClick = (event->pos() - *start).manhattanLength() < QApplication::startDragDistance();
    Select(isClick ? ElementAt(*start) : ElementsIn(QRect(*start, event->pos()).normalized()),
           event->modifiers() & Qt::ControlModifier, isClick);
}

} // namespace host
