/*
 * Creates or opens a local document by running the host's own commands as children. Only the
 * template command adds a step: it compares the current document before and after the host
 * command, and goes on to the family update when a different document has become current.
 */
#include "VeskCommandRegister.h"

#include <tund/IDocument.h>
#include <vesk/VeskCommandBase.h>

namespace vesk {

class NewLocalDocumentCommand : public VeskCommandBase
{
public:
    NewLocalDocumentCommand()
        : VeskCommandBase(L"NewLocalDocumentCommand")
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        RunChildCommand(L"joNewProjectCmd", {{L"NewWhat", L"Project"}});
        return {};
    }
};

class NewLocalDocumentFromTemplateCommand : public VeskCommandBase
{
public:
    NewLocalDocumentFromTemplateCommand()
        : VeskCommandBase(L"NewLocalDocumentFromTemplateCommand")
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        // Must be read before the child command runs, since that command can change the current
        // document. If the document with id 3 was open and the person cancels, both ids are 3 and
        // the update is skipped.
        const std::optional<int> earlierDocument = GetCurrentDocumentId();
        RunChildCommand(L"veksNewFileUseTemplateCmd"); // The host spells it so.

        // After a cancel, the update would rewrite the families of the document that was open already.
        if (GetCurrentDocument() && GetCurrentDocumentId() != earlierDocument)
            RunChildCommand(L"veskUpdateTemplateFamilyIdCmd");
        return {};
    }

private:
    bool IsDocumentIndependent() const override { return true; }

    // Gives nullopt when no document is open, which compares unequal to a real id, so the first
    // document of a session still gets its update.
    static std::optional<int> GetCurrentDocumentId()
    {
        const tund::IDocument* document = GetCurrentDocument();
        return document ? std::optional(document->GetRuntimeId()) : std::nullopt;
    }
};

class OpenLocalDocumentCommand : public VeskCommandBase
{
public:
    OpenLocalDocumentCommand()
        : VeskCommandBase(L"OpenLocalDocumentCommand")
    {}

    tund::OwnerPtr<tund::IAction> ExecuteCommand(const tund::CommandParameters&) override
    {
        RunChildCommand(L"joOpenProjectCmd");
        return {};
    }
};

VESK_REGISTER_COMMAND(NewLocalDocumentCommand);
VESK_REGISTER_COMMAND(NewLocalDocumentFromTemplateCommand);
VESK_REGISTER_COMMAND(OpenLocalDocumentCommand);

} // namespace vesk
