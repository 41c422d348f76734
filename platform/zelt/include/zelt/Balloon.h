#pragma once

#include <QFrame>

#include <string>

class QLabel;

namespace zelt {

/// A tip beside a rectangle of the screen.
class Balloon : public QFrame
{
    Q_OBJECT

public:
    enum class Placement { Below = 1, Right = 2 };

    explicit Balloon(QWidget* parent = nullptr);

    /// The main window's balloon; null without a main window.
    static Balloon* get();

    /// The rectangle that the tip belongs to, in screen coordinates.
    void setBase(int x, int y, int width, int height) { m_base = {x, y, width, height}; }
    void setPlacement(Placement placement) { m_placement = placement; }

    QString caption() const;
    void setCaption(const std::wstring& caption);

    void setVisible(bool visible) override;

private:
    QLabel* m_caption;
    QRect m_base;
    Placement m_placement = Placement::Below;
};

} // namespace zelt
