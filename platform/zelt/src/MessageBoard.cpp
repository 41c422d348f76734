/*
 * Builds a modal message window around a Pallet and returns the index of the button that ended it.
 * The constructor assembles icon, texts and buttons; popup then measures the texts at a fixed
 * width, sizes the scroll area to them and blocks until the window closes. The free functions at
 * the end fill a board from parameters and run it.
 */
#include <zelt/MessageBoard.h>

#include <zelt/Labels.h>

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>

namespace zelt {
namespace {

constexpr int TextWidth = 330;
constexpr int MinimumTextHeight = 32;
constexpr int MaximumTextHeight = 360;
/// What the scroll area's frame takes of its height.
constexpr int FrameHeight = 4;
constexpr int IconSize = 24;

// The column must already have its layout, which takes the label in.
QLabel* addText(QWidget* column, const std::wstring& text, LabelRole role)
{
    QLabel* label = createLabel(QString::fromStdWString(text), column, role);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->layout()->addWidget(label);
    return label;
}

} // namespace

MessageBoard::MessageBoard(const std::wstring& title, const std::wstring& text,
                           const std::vector<std::wstring>& buttons, int defaultButton)
    : m_icon(new QLabel(&m_content))
    , m_texts(new QWidget)
{
    auto* column = new QVBoxLayout(m_texts);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(8);
    addText(m_texts, text, LabelRole::Normal);
    m_auxiliaryText = addText(m_texts, {}, LabelRole::Hint);
    m_auxiliaryText->hide();
    column->addStretch();
    m_icon->hide();

    // A very long text scrolls, so that the buttons stay on the screen.
    auto* scroller = new QScrollArea(&m_content);
    scroller->setFrameShape(QFrame::NoFrame);
    // Pallet::show focuses the first widget that accepts the Tab key. Without this line that would
    // be the scroll area, and the default button would not get the focus.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    scroller->setWidget(m_texts);

    auto* row = new QHBoxLayout(&m_content);
    row->setContentsMargins(18, 18, 18, 8);
    row->setSpacing(12);
    row->addWidget(m_icon, 0, Qt::AlignTop);
    row->addWidget(scroller, 1, Qt::AlignLeft);

    m_pallet.header()->setTitle(title);
    m_pallet.header()->setCloseButtonVisible(true);
    m_pallet.footer()->setButtons(buttons, defaultButton);
    m_pallet.setQtContent(&m_content);
}

void MessageBoard::addFrontIcon(const std::wstring& icon)
{
    m_icon->setPixmap(Icon(icon).get(IconSize));
    // An empty name hides the icon, which gives its place in the row to the text.
    m_icon->setVisible(!icon.empty());
}

void MessageBoard::setAuxiliaryText(const std::wstring& text)
{
    m_auxiliaryText->setText(QString::fromStdWString(text));
    m_auxiliaryText->setVisible(!text.empty());
}

int MessageBoard::popup()
{
    // Style sheet fonts have to be in effect before the text is measured, or the height would be
    // computed for another font.
    m_content.ensurePolished();
    const int height = m_texts->heightForWidth(TextWidth) + FrameHeight;
    auto* scroller = m_content.findChild<QScrollArea*>();
    // Decided here, not as needed: a bar that once showed would narrow the text, wrap it once more and so stay.
    scroller->setVerticalScrollBarPolicy(height > MaximumTextHeight ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // With the frame's 4 pixels included, a text of 100 gives 104, one of 20 gives 24 and is
    // raised to 32, and one of 500 gives 504, is cut to 360 and scrolls.
    scroller->setFixedSize(TextWidth, std::clamp(height, MinimumTextHeight, MaximumTextHeight));

    m_pallet.show();
    const int button = m_pallet.footer()->pressedButton();
    // Closing the window without a button leaves NoButton in the footer, which callers get as
    // Closed.
    return button == PalletFooter::NoButton ? Closed : button;
}

int ShowMessageBoardIndirect(const MsgBoardParams& params)
{
    MessageBoard board(params.title, params.text, params.buttons);
    board.setAuxiliaryText(params.auxiliaryText);
    board.addFrontIcon(params.icon);
    return board.popup();
}

MsgBoardReturnValue ShowMessageBoard(const std::wstring& text, const std::wstring& title, MsgBoardButtons buttons)
{
    MsgBoardParams params{title, text, {}, L":/images/Announcement/Info", {L"确定"}};
    if (buttons == MsgBoardButtons::OkCancel)
        params.buttons.push_back(L"取消");
    // The confirming button stands first in the list, so index 0 means Ok and every other result
    // counts as Cancel.
    return ShowMessageBoardIndirect(params) == 0 ? MsgBoardReturnValue::Ok : MsgBoardReturnValue::Cancel;
}

} // namespace zelt
