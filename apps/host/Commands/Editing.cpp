/*
 * Carries out the changes of the editing commands and works out the names and heights that their
 * forms propose. Apply wraps a change in a transaction and commits it only if the change gives no
 * reason against it; ApplyThrough does the same when a form is confirmed. The proposals take the
 * name of the highest storey or the last grid apart into a series and its number or letters, and
 * count on until a name is free.
 */
#include "Editing.h"

#include "HostCommand.h"

#include <tund/CmdStatusUtils.h>
#include <tund/IDocument.h>
#include <tund/ISelection.h>
#include <tund/IUserTransaction.h>

#include <QRegularExpression>

#include <optional>

namespace host {

bool CanEdit()
{
    return ShownDocument() && !ShownDocument()->IsReadOnly();
}

std::vector<tund::IElement*> SelectedElements()
{
    std::vector<tund::IElement*> elements;
    for (const tund::ElementId id : tund::ISelection::Get()->GetElementIds()) {
        // An id that finds no element is dropped, so the result can be shorter than the selection.
        if (tund::IElement* element = ShownDocument() ? ShownDocument()->GetElement(id) : nullptr)
            elements.push_back(element);
    }
    return elements;
}

std::wstring Apply(const std::wstring& stepName, const Change& change)
{
    const auto transaction = tund::IUserTransaction::Create(ShownDocument(), stepName);
    // Leaving here without Commit is what drops the change: the transaction ends with this scope.
    if (std::wstring reason = change(*ShownDocument()); !reason.empty())
        return reason;
    return transaction->Commit() ? std::wstring() : stepName + L"失败";
}

void ApplyThrough(Form& form, const std::wstring& stepName, const Change& change)
{
    // Lives until Run returns. The callback refers to this call's arguments, so it must not be
    // called later than that.
    const tund::IEditMode editMode(*ShownDocument());
    form.Run([&] { return Apply(stepName, change); });
}

namespace {

/// A name taken apart around its number: "F09" is "F", 9 in two digits and "". The index is that of its level.
struct NumberedName
{
    size_t index = 0;
    QString prefix;
    int number = 0;
    int digits = 1;
    QString suffix;

    std::wstring WithNumber(int other) const
    {
        // The width is a minimum: 7 in two digits gives 07, and 99 goes on to 100.
        return (prefix + QString("%1").arg(other, digits, 10, QChar('0')) + suffix).toStdWString();
    }
};

std::optional<NumberedName> ReadNumber(const std::wstring& name)
{
    // Matches names with a single run of digits: A09 gives A, 09 and nothing, while 1-2 has two
    // runs and gives no number.
    static const QRegularExpression numbered(R"(^(\D*?)(\d+)(\D*)$)");
    const QRegularExpressionMatch match = numbered.match(QString::fromStdWString(name));
    if (!match.hasMatch())
        return std::nullopt;
    return NumberedName{0, match.captured(1), match.captured(2).toInt(), match.capturedLength(2), match.captured(3)};
}

/// The highest level whose name counts as a storey.
std::optional<NumberedName> FindHighestStorey(const std::vector<std::wstring>& namesFromLowToHigh)
{
    static const QRegularExpression basement(R"(^(B|b|-|地下))");
    // Tests before it decrements, so the unsigned index stops after 0 and an empty list is never
    // entered.
    for (size_t index = namesFromLowToHigh.size(); index-- > 0;) {
        std::optional<NumberedName> storey = ReadNumber(namesFromLowToHigh[index]);
        if (storey && !basement.match(storey->prefix).hasMatch()) {
            storey->index = index;
            return storey;
        }
    }
    return std::nullopt;
}

bool IsTaken(const std::vector<std::wstring>& names, const std::wstring& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

/// The letter after this one, as grids count them: I, O and Z are left out, so as not to be read as 1, 0 and 2,
/// and after Y comes AA.
QString NextLetters(QString letters)
{
    // Counts like an odometer from the right: AH gives AJ, and AY resets its last letter and
    // carries to BA.
    for (int position = letters.size() - 1; position >= 0; --position) {
        const QChar letter = letters[position];
        const bool lower = letter.isLower();
        QChar next(letter.unicode() + 1);
        while (QString("IOZioz").contains(next))
            next = QChar(next.unicode() + 1);
        if (next.toUpper() <= 'Y') {
            letters[position] = next;
            return letters;
        }
        letters[position] = lower ? 'a' : 'A';
    }
    // Reached when the carry ran off the left end: Y has become A and gets another A in front.
    return (letters.isEmpty() || letters[0].isUpper() ? "A" : "a") + letters;
}

} // namespace

std::wstring NextStoreyName(const std::vector<std::wstring>& levelNamesFromLowToHigh)
{
    // With 0 as the starting number, the first pass below gives 1F.
    NumberedName highest = FindHighestStorey(levelNamesFromLowToHigh).value_or(NumberedName{0, "", 0, 1, "F"});
    std::wstring proposed;
    do {
        proposed = highest.WithNumber(++highest.number);
    } while (IsTaken(levelNamesFromLowToHigh, proposed));
    return proposed;
}

double NextStoreyElevation(const std::vector<Storey>& levelsFromLowToHigh)
{
    std::vector<std::wstring> names;
    for (const Storey& level : levelsFromLowToHigh)
        names.push_back(level.name);
    const std::optional<NumberedName> highest = FindHighestStorey(names);
    // With B1 at -3600 as the only level, the proposal is 0.
    if (!highest)
        return levelsFromLowToHigh.empty() ? 0 : levelsFromLowToHigh.back().elevation + StoreyHeight;

    const double top = levelsFromLowToHigh[highest->index].elevation;
    const auto below = std::find(names.begin(), names.end(), highest->WithNumber(highest->number - 1));
    const double height = below == names.end() ? 0 : top - levelsFromLowToHigh[below - names.begin()].elevation;
    // A storey missing below, or one at the same height, leaves no usable difference: 1F alone at
    // 0 gives 3600.
    return top + (height > 0 ? height : StoreyHeight);
}

std::wstring NextGridName(const std::vector<std::wstring>& gridNames)
{
    static const QRegularExpression lettered(R"(^(.*?)([A-Za-z]+)$)");
    const std::optional<NumberedName> numbered = gridNames.empty() ? std::nullopt : ReadNumber(gridNames.back());
    const QRegularExpressionMatch letters =
        gridNames.empty() ? QRegularExpressionMatch() : lettered.match(QString::fromStdWString(gridNames.back()));

    std::wstring proposed;
    // Letters go before the number because 1/A also reads as the number 1 with a suffix, which
    // would give 2/A rather than 1/B.
    if (letters.hasMatch()) {
        for (QString last = letters.captured(2); proposed.empty() || IsTaken(gridNames, proposed);) {
            last = NextLetters(last);
            proposed = (letters.captured(1) + last).toStdWString();
        }
    } else if (numbered) {
        for (int number = numbered->number + 1; proposed.empty() || IsTaken(gridNames, proposed); ++number)
            proposed = numbered->WithNumber(number);
    } else {
        for (size_t number = gridNames.size() + 1; proposed.empty() || IsTaken(gridNames, proposed); ++number)
            proposed = std::to_wstring(number);
    }
    return proposed;
}

} // namespace host
