/*
 * Runs a frameless modal window made of title bar, content and button row. A footer button records
 * its index and goes through confirm, where the handler may refuse; the title bar's close button
 * and an Escape that the handler leaves alone reach the window's reject, which clears the index.
 * Both ways end in requestHide, and a handler, where one is set, must itself call hide to end the
 * modal loop. The outcome is read from the footer once show has returned.
 */
#include <zelt/Pallet.h>

#include <zelt/QtDialog.h>

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace zelt {

PalletHeader::PalletHeader(QWidget* parent)
    : RiTitleBar(parent)
{
    setCloseButtonVisible(false);
}

void PalletHeader::setTitle(const std::wstring& title)
{
    setText(QString::fromStdWString(title));
    window()->setWindowTitle(text());
}

void PalletHeader::addButton(const Info& info)
{
    // The header has a single button, so this dresses up the close button: a second call replaces
    // the first, and a click still asks to close.
    closeButton()->setIcon(Icon(info.icon).toQIcon());
    closeButton()->setAccessibleName(QString::fromStdWString(info.text));
    closeButton()->setToolTip(QString::fromStdWString(info.tip));
    setCloseButtonVisible(true);
}

PalletFooter::PalletFooter(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(11, 8, 11, 11);
    m_layout->setSpacing(9);
    m_layout->addStretch();
}

void PalletFooter::setButtons(const std::vector<std::wstring>& texts, int defaultIndex)
{
    // The old buttons are deleted at once, so this must not run from a click on one of them.
    qDeleteAll(findChildren<QPushButton*>());
    for (int index = 0; index < static_cast<int>(texts.size()); ++index) {
        // A doubled ampersand is shown as one, where a single one would turn the next letter into
        // a shortcut.
        auto* button = new QPushButton(QString::fromStdWString(texts[index]).replace("&", "&&"), this);
        if (index == defaultIndex) {
            button->setDefault(true);
            button->setProperty("role", "primary");
        }
        button->setMinimumWidth(std::max(72, button->sizeHint().width() + 8));
        connect(button, &QPushButton::clicked, this, [this, index] {
            m_pressedButton = index;
            emit buttonPressed();
        });
        m_layout->addWidget(button);
    }
}

/// Sends every way of closing the window through the pallet's handler.
class Pallet::Window : public QtDialog
{
public:
    explicit Window(Pallet& pallet)
        : QtDialog(nullptr, Qt::FramelessWindowHint)
        , m_pallet(pallet)
    {}

    void reject() override
    {
        // A press that the handler refused has left its index behind. Clearing it here keeps a
        // later close from being taken for that button.
        m_pallet.m_footer->m_pressedButton = PalletFooter::NoButton;
        m_pallet.requestHide();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && m_pallet.m_handler) {
            // The handler sees Escape first. If it consumed the key or hid the window itself, the
            // base class must not go on to reject.
            if (m_pallet.m_handler->onKeyEvent(&m_pallet, IPalletEventHandler::EKey::Escape) || !isVisible())
                return;
        }
        QtDialog::keyPressEvent(event);
    }

private:
    Pallet& m_pallet;
};

Pallet::Pallet()
    : m_window(std::make_unique<Window>(*this))
    , m_header(new PalletHeader(m_window.get()))
    , m_footer(new PalletFooter(m_window.get()))
    , m_layout(new QVBoxLayout(m_window.get()))
{
    m_layout->setContentsMargins({});
    m_layout->setSpacing(0);
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    m_layout->addWidget(m_header);
    m_layout->addWidget(m_footer);
    m_header->attachTo(m_window.get());
    QObject::connect(m_footer, &PalletFooter::buttonPressed, m_window.get(), [this] { confirm(); });
}

Pallet::~Pallet()
{
    // The content stays the caller's, so it is detached before the window deletes its children.
    if (m_content)
        m_content->setParent(nullptr);
}

void Pallet::setWantBorder(bool wanted)
{
    m_window->setProperty("use_nolt_title", wanted);
}

void Pallet::setQtContent(QWidget* content)
{
    if (m_content)
        m_content->setParent(nullptr);
    m_content = content;
    // Position 1 lies between the header at 0 and the footer.
    m_layout->insertWidget(1, content, 1);
}

void Pallet::show()
{
    // The same pallet can be shown again, and the index of the last run must not survive into this
    // one.
    m_footer->m_pressedButton = PalletFooter::NoButton;

    // Typing starts in the content's first field; where it has none, on the default button.
    for (QWidget* widget : m_content ? m_content->findChildren<QWidget*>() : QWidgetList()) {
        // The window is not on the screen yet, so isVisible would be false for every field;
        // isVisibleTo tells whether a field will show along with the content.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(m_content)) {
            widget->setFocus();
            break;
        }
    }
    m_window->exec();
}

void Pallet::hide()
{
    // The result code carries no meaning here, since show ignores it.
    m_window->done(QDialog::Rejected);
}

void Pallet::confirm()
{
    // Without a handler every button closes the window.
    if (!m_handler || m_handler->OnConfirm())
        requestHide();
}

void Pallet::requestHide()
{
    if (m_handler)
        m_handler->OnHide();
    else
        hide();
}

} // namespace zelt
