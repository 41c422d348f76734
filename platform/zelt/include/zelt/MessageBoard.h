#pragma once

#include <zelt/Pallet.h>

class QLabel;

namespace zelt {

/// A modal message with buttons. Its texts are shown as plain text.
class MessageBoard
{
public:
    /// What popup gives when the board was closed without a button.
    static constexpr int Closed = -2;

    MessageBoard(const std::wstring& title, const std::wstring& text, const std::vector<std::wstring>& buttons,
                 int defaultButton = 0);

    Pallet* pallet() { return &m_pallet; }
    void addFrontIcon(const std::wstring& icon);
    void setAuxiliaryText(const std::wstring& text);

    /// The index of the pressed button, or Closed.
    int popup();

private:
    QWidget m_content;
    QLabel* m_icon;
    QWidget* m_texts;
    QLabel* m_auxiliaryText;
    Pallet m_pallet;
};

/// A board opens over the window that is in front, so it needs no owner.
struct MsgBoardParams
{
    std::wstring title;
    std::wstring text;
    std::wstring auxiliaryText;
    std::wstring icon;
    std::vector<std::wstring> buttons;
};

/// The index of the pressed button, or MessageBoard::Closed.
int ShowMessageBoardIndirect(const MsgBoardParams& params);

enum class MsgBoardButtons { Ok = 0, OkCancel = 1 };
enum class MsgBoardReturnValue { Ok = 1, Cancel = 2 };

MsgBoardReturnValue ShowMessageBoard(const std::wstring& text, const std::wstring& title,
                                     MsgBoardButtons buttons = MsgBoardButtons::Ok);

} // namespace zelt
