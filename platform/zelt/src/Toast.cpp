#include "Toast.h"

#include <zelt/Icon.h>
#include <zelt/Labels.h>

#include <QBoxLayout>
#include <QLabel>
#include <QTimer>

namespace zelt {
namespace {

constexpr int LifetimeMs = 4500;
constexpr int MaximumCount = 5;
constexpr int MaximumTextWidth = 560;

} // namespace

Toast::Toast(QWidget* window, const std::wstring& icon, const QString& text)
    : QFrame(window, Qt::ToolTip | Qt::WindowTransparentForInput)
{
    setObjectName("toast");
    auto* picture = new QLabel(this);
    picture->setPixmap(Icon(icon).get(16));
    QLabel* label = createLabel(text, this);
    if (label->sizeHint().width() > MaximumTextWidth) {
        label->setWordWrap(true);
        label->setFixedWidth(MaximumTextWidth);
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 9, 16, 9);
    layout->addWidget(picture);
    layout->addWidget(label);
    adjustSize();

    QTimer::singleShot(LifetimeMs, this, [this, window] {
        hide();
        deleteLater();
        stack(window);
    });
}

void Toast::popup(QWidget* window, const std::wstring& icon, const QString& text)
{
    if (const auto toasts = window->findChildren<Toast*>(); toasts.size() >= MaximumCount)
        delete toasts.first();

    auto* toast = new Toast(window, icon, text);
    toast->move(window->geometry().center());
    toast->show();
    stack(window);
}

void Toast::stack(QWidget* window)
{
    int y = 24;
    for (Toast* toast : window->findChildren<Toast*>()) {
        if (!toast->isVisible())
            continue;
        toast->move(window->mapToGlobal({(window->width() - toast->width()) / 2, y}));
        y += toast->height() + 6;
    }
}

} // namespace zelt
