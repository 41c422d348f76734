#include "Editing.h"

#include "HostCommand.h"

#include <tund/CmdStatusUtils.h>
#include <tund/IDocument.h>
#include <tund/ISelection.h>
#include <tund/IUserTransaction.h>

namespace host {

bool CanEdit()
{
    return ShownDocument() && !ShownDocument()->IsReadOnly();
}

std::vector<tund::IElement*> SelectedElements()
{
    std::vector<tund::IElement*> elements;
    for (const tund::ElementId id : tund::ISelection::Get()->GetElementIds()) {
        if (tund::IElement* element = ShownDocument() ? ShownDocument()->GetElement(id) : nullptr)
            elements.push_back(element);
    }
    return elements;
}

std::wstring Apply(const std::wstring& stepName, const Change& change)
{
    const auto transaction = tund::IUserTransaction::Create(ShownDocument(), stepName);
    if (std::wstring reason = change(*ShownDocument()); !reason.empty())
        return reason;
    return transaction->Commit() ? std::wstring() : stepName + L"失败";
}

void ApplyThrough(Form& form, const std::wstring& stepName, const Change& change)
{
    const tund::IEditMode editMode(*ShownDocument());
    form.Run([&] { return Apply(stepName, change); });
}

} // namespace host
