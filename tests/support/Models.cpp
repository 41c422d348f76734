/*
 * Fills a document with pipes on a grid, each placed by its index. Both public functions create
 * through AddPipe, but only AddComponent wraps that in a committed transaction.
 */
#include "Models.h"

#include <tund/IUserTransaction.h>
#include <vesk/Component.h>

namespace support {
namespace {

tund::ElementId AddPipe(tund::IDocument& document, const std::wstring& name, int place)
{
    constexpr int PerRow = 300;
    // Place 301 gives row 1, column 1 and the corner (1200, 400, 2500). The steps exceed the box
    // size, so neighbours do not touch.
    const int row = place / PerRow;
    const tund::Vector3d corner{(place % PerRow) * 1'200.0, row * 400.0, 2'500};
    const tund::Box3d box{corner, corner + tund::Vector3d{1'000, 200, 200}};
    return document.CreateElement<vesk::Component>(tund::UniIdentity(L"Pipe"), name, box)->GetElementId();
}

} // namespace

void AddComponents(tund::IDocument& document, int count)
{
    for (int index = 0; index < count; ++index)
        AddPipe(document, L"管段" + std::to_wstring(index), index);
}

tund::ElementId AddComponent(tund::IDocument& document, const std::wstring& name)
{
    const auto transaction = tund::IUserTransaction::Create(&document, L"添加构件");
    const tund::ElementId id = AddPipe(document, name, 0);
    transaction->Commit();
    return id;
}

} // namespace support
