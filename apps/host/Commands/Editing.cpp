#include "Editing.h"

#include "HostCommand.h"

#include <tund/CmdStatusUtils.h>
#include <tund/IDocument.h>
#include <tund/ISelection.h>
#include <tund/IUserTransaction.h>

#include <QRegularExpression>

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

std::wstring NextStoreyName(const std::vector<std::wstring>& levelNamesFromLowToHigh)
{
    static const QRegularExpression storey(R"(^(\D*?)(\d+)(\D*)$)");
    static const QRegularExpression basement(R"(^(B|b|-|地下))");

    QString prefix;
    QString suffix = "F";
    int number = 0;
    int digits = 1;
    for (auto name = levelNamesFromLowToHigh.rbegin(); name != levelNamesFromLowToHigh.rend(); ++name) {
        const QRegularExpressionMatch match = storey.match(QString::fromStdWString(*name));
        if (!match.hasMatch() || basement.match(match.captured(1)).hasMatch())
            continue;
        prefix = match.captured(1);
        suffix = match.captured(3);
        number = match.captured(2).toInt();
        digits = match.capturedLength(2);
        break;
    }

    const auto& names = levelNamesFromLowToHigh;
    std::wstring proposed;
    do {
        proposed = (prefix + QString("%1").arg(++number, digits, 10, QChar('0')) + suffix).toStdWString();
    } while (std::find(names.begin(), names.end(), proposed) != names.end());
    return proposed;
}

} // namespace host
