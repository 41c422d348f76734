#pragma once

#include <QFrame>

class QDialog;
class QLabel;
class QToolButton;

/// The title bar of a frameless dialog: a text and a close button. Dragging it asks for a move.
class RiTitleBar : public QFrame
{
    Q_OBJECT

public:
    explicit RiTitleBar(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    void setCloseButtonVisible(bool visible);

    /// Makes this the dialog's title bar: the dialog gets the property "use_nolt_title" and with it
    /// a border, closing rejects it, and dragging moves it.
    void attachTo(QDialog* dialog);

signals:
    void closeRequested();
    void moveRequested(const QPoint& offset);

protected:
    QToolButton* closeButton() const { return m_closeButton; }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QLabel* m_text;
    QToolButton* m_closeButton;
    QPoint m_dragPosition;
};
