/*
 * Measures how much longer one mouse move takes while grids are dragged by a handle, when the
 * document holds 100,000 elements and not 1,000. Each measurement builds its own document, selects
 * 50 grids, starts the batch adjustment command and then times the moves alone.
 */
#include <support/Figure.h>
#include <support/Models.h>

#include "VeskAddinEntry.h"

#include <tund/ICommandManager.h>
#include <tund/IDocumentManager.h>
#include <tund/IElementShapeHandle.h>
#include <tund/ISelection.h>
#include <tund/IUiDocumentViewManager.h>
#include <yel/IGridNew.h>
#include <yel/ILevel.h>

namespace {

double MouseMoveSeconds(int elements)
{
    const auto document = tund::IDocument::Create();
    yel::LevelUtils::CreateLevelWithPlanView(document.get(), L"1F", 0);
    support::AddComponents(*document, elements);
    tund::IUiDocumentViewManager::Get()->OpenUiDocument(tund::IDocumentManager::Get()->OpenDocument(document));
    for (int index = 0; index < 50; ++index) {
        // The grids are parallel, 1,000 apart and 12,000 long: number 3 runs from (3000, 0) to
        // (3000, 12000).
        const yel::Datum::Ends ends{{index * 1'000.0, 0}, {index * 1'000.0, 12'000}};
        tund::ISelection::Get()->Add(
            document->CreateElement<yel::IGridNew>(std::to_wstring(index), ends)->GetElementId());
    }

    // Sent after all grids are selected and before a handle is looked up and pressed, so the drag
    // starts with the command already running.
    tund::ICommandManager::Get()->SendCommand(L"riGridBatchAdjustmentCmd");
    tund::Vector3d mouse = tund::IElementShapeHandle::GetAll(*document).at(3)->GetPosition();
    tund::ActionStack::Get()->LButtonDown(mouse);
    const double seconds = bench::Seconds(9, 500, [&] {
        // Each move goes one unit further, so no run repeats the position of the one before.
        mouse.y += 1;
        bench::Require(tund::ActionStack::Get()->MovePoint(mouse), "dragging");
    });
    tund::IDocumentManager::Get()->CloseAllDocuments();
    return seconds;
}

const bench::Figure dragGrowth("drag-growth", 2, [] {
    InitializeAddin();
    return MouseMoveSeconds(100'000) / MouseMoveSeconds(1'000);
});

} // namespace
