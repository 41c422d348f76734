#pragma once

#include <vesk/SpecialtyType.h>

namespace tund {
class ILinkDocumentElement;
}

namespace vesk {

/// The part of the host's window that lists the links by specialty.
class ZeltDisplayAndPickFilterBoard
{
public:
    virtual ~ZeltDisplayAndPickFilterBoard() = default;

    /// Lists the links anew, and brings that link or, without one, the specialty into view.
    virtual void RefreshLinkTree(const tund::ILinkDocumentElement* link, SpecialtyType specialty) = 0;
};

class ZeltExplorer
{
public:
    static ZeltExplorer* Get();

    /// Null while the host has no window.
    ZeltDisplayAndPickFilterBoard* displayFilterBoard() const { return m_board; }
    void setDisplayFilterBoard(ZeltDisplayAndPickFilterBoard* board) { m_board = board; }

private:
    ZeltDisplayAndPickFilterBoard* m_board = nullptr;
};

} // namespace vesk
