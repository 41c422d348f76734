/*
 * Floats short notices over a window and piles them downwards, clear of the controls where there
 * is room. popup() drops the oldest notice if there are too many, adds the new one and calls
 * stack(), which gives the visible ones their places again. A timer in each notice hides it after
 * its lifetime and calls stack() too, so that those below move up. No list is kept: the notices
 * are the window's Toast children, found oldest first.
 */
#include "Toast.h"

#include <zelt/Icon.h>
#include <zelt/Labels.h>
#include <zelt/WorkBench.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <vector>

namespace zelt {
namespace {

constexpr int LifetimeMs = 4500;
constexpr int MaximumCount = 5;
constexpr int MaximumTextWidth = 560;
constexpr int Margin = 8;
constexpr int Spacing = 6;

bool IsControl(const QWidget& widget)
{
    // Labels, frames and other plain widgets do not count, so a notice may cover them.
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QAbstractItemView*>(&widget) ||
           qobject_cast<const QAbstractSlider*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QTabBar*>(&widget) || qobject_cast<const QMenuBar*>(&widget) ||
           qobject_cast<const QToolBar*>(&widget);
}

/// Where the window's visible controls are, in global coordinates.
std::vector<QRect> FindControls(const QWidget& window)
{
    std::vector<QRect> controls;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Windows that belong to this one are left out, but the controls inside them are still
        // found, as findChildren() goes down the whole tree.
        if (!widget->isWindow() && widget->isVisible() && IsControl(*widget))
            controls.emplace_back(widget->mapToGlobal(QPoint()), widget->size());
    }
    return controls;
}

/// The room in which notices stand: the middle of the window, where the start page or the views are.
QRect FindRoom(QWidget* window)
{
    const WorkBench* workBench = WorkBench::get();
    const QWidget* area = workBench && workBench->desktop()->arrangementArea()->isVisible()
                              ? workBench->desktop()->arrangementArea()
                              : window;
    return {area->mapToGlobal(QPoint()), area->size()};
}

/// The highest place in the room, from the top down, where the notice covers no control. Without one, the top.
QPoint FindPlace(const QRect& room, const QSize& size, int top, const std::vector<QRect>& controls)
{
    const int x = room.center().x() - size.width() / 2;
    // QRect::bottom() is top + height - 1. With a room from 0 to 99, a notice 40 high and top 8,
    // the places tried are 8, 10 and so on to 58, as 60 + 40 exceeds 99.
    for (int y = top; y + size.height() <= room.bottom(); y += 2) {
        const QRect place(QPoint(x, y), size);
        const auto covers = [&](const QRect& control) { return control.intersects(place); };
        if (std::none_of(controls.begin(), controls.end(), covers))
            return place.topLeft();
    }
    return {x, top};
}

} // namespace

Toast::Toast(QWidget* window, const std::wstring& icon, const QString& text)
    : QFrame(window, Qt::ToolTip | Qt::WindowTransparentForInput)
{
    setObjectName("toast");
    auto* picture = new QLabel(this);
    picture->setPixmap(Icon(icon).get(16));
    QLabel* label = createLabel(text, this);
    // Shorter text keeps its natural width; longer text wraps at the fixed width, so the notice
    // grows in height instead.
    if (label->sizeHint().width() > MaximumTextWidth) {
        label->setWordWrap(true);
        label->setFixedWidth(MaximumTextWidth);
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 9, 16, 9);
    layout->addWidget(picture);
    layout->addWidget(label);
    // stack() works with size(), so the notice needs its final size before it is placed.
    adjustSize();

    // With this as context, the timer dies with a notice that popup() deletes early. The notice
    // must be hidden before stack() runs: deleteLater() leaves it among the children for now, and
    // stack() passes over hidden ones.
    QTimer::singleShot(LifetimeMs, this, [this, window] {
        hide();
        deleteLater();
        stack(window);
    });
}

void Toast::popup(QWidget* window, const std::wstring& icon, const QString& text)
{
    // Deleted at once rather than later, so that it is gone from the children when stack() looks
    // for them.
    if (const auto toasts = window->findChildren<Toast*>(); toasts.size() >= MaximumCount)
        delete toasts.first();

    auto* toast = new Toast(window, icon, text);
    toast->move(window->geometry().center());
    toast->show();
    // Has to follow show(), because stack() skips hidden notices and would leave this one at the
    // centre.
    stack(window);
}

void Toast::stack(QWidget* window)
{
    const QRect room = FindRoom(window);
    const std::vector<QRect> controls = FindControls(*window);
    int top = room.top() + Margin;
    for (Toast* toast : window->findChildren<Toast*>()) {
        if (!toast->isVisible())
            continue;
        toast->move(FindPlace(room, toast->size(), top, controls));
        // The next search starts below where this notice landed, which keeps the order and
        // prevents overlap. A notice 36 high placed at 108 makes the next one start at 108 + 36 +
        // 6 = 150.
        top = toast->y() + toast->height() + Spacing;
    }
}

} // namespace zelt
