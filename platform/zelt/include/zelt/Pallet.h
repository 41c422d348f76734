#pragma once

#include <zelt/Icon.h>
#include <zelt/RiTitleBar.h>

#include <QPointer>

#include <memory>
#include <vector>

class QBoxLayout;

namespace zelt {

class Pallet;

/// What a pallet asks of the dialog that it frames.
class IPalletEventHandler
{
public:
    enum class EKey { Escape = 0 };

    virtual ~IPalletEventHandler() = default;

    /// The pallet is to go. The handler answers with Pallet::hide.
    virtual void OnHide() = 0;

    /// A footer button was pressed, see PalletFooter::pressedButton. False keeps the pallet open.
    virtual bool OnConfirm() = 0;

    /// True keeps the pallet from handling the key as well: Escape would close it.
    virtual bool onKeyEvent(Pallet*, EKey) { return false; }
};

class PalletHeader : public RiTitleBar
{
    Q_OBJECT

public:
    explicit PalletHeader(QWidget* parent);

    void setTitle(const std::wstring& title);

    /// Gives the header its button, which closes the pallet.
    void addButton(const Info& info);
};

class PalletFooter : public QWidget
{
    Q_OBJECT

public:
    static constexpr int NoButton = -1;

    explicit PalletFooter(QWidget* parent);

    /// The buttons from left to right. Return presses the default one.
    void setButtons(const std::vector<std::wstring>& texts, int defaultIndex = 0);

    /// The index of the button that was pressed last since the pallet was shown.
    int pressedButton() const { return m_pressedButton; }

signals:
    void buttonPressed();

private:
    friend class Pallet;

    QBoxLayout* m_layout;
    int m_pressedButton = NoButton;
};

/// A modal frame with a header and footer buttons. It only borrows its content, which may own it.
class Pallet
{
public:
    Pallet();
    ~Pallet();

    PalletHeader* header() const { return m_header; }
    PalletFooter* footer() const { return m_footer; }

    void setWantBorder(bool wanted);
    void setQtContent(QWidget* content);

    /// Without a handler, every footer button closes the pallet.
    void setEventHander(IPalletEventHandler* handler) { m_handler = handler; }

    /// Returns when the pallet has been hidden.
    void show();
    void hide();

private:
    class Window;

    void confirm();
    void requestHide();

    std::unique_ptr<Window> m_window;
    PalletHeader* m_header;
    PalletFooter* m_footer;
    QBoxLayout* m_layout;
    QPointer<QWidget> m_content;
    IPalletEventHandler* m_handler = nullptr;
};

} // namespace zelt
