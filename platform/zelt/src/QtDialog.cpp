/*
 * Centres a dialog without a parent over the active modal widget, or else over the main window,
 * whenever it goes from hidden to shown, and makes it transient for that window.
 */
#include <zelt/QtDialog.h>

#include <zelt/ZeltMainWindow.h>

#include <QApplication>
#include <QLayout>
#include <QWindow>

namespace zelt {

QtDialog::QtDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{}

void QtDialog::setVisible(bool visible)
{
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : ZeltMainWindow::get();
    if (visible && !isVisible() && !parentWidget() && owner) {
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        move(owner->geometry().center() - rect().center());
        // The native window must exist before windowHandle() can be given a transient parent.
        create();
        windowHandle()->setTransientParent(owner->windowHandle());
    }
    QDialog::setVisible(visible);
}

} // namespace zelt
