#pragma once

#include <memory>
#include <string>

namespace tund {

class IDocument;

/// While it exists, its document is in an edit mode: a change is under way and not yet complete.
class IEditMode
{
public:
    static const IEditMode* GetTopActiveEditMode(const IDocument* document);

    explicit IEditMode(const IDocument& document);
    IEditMode(const IEditMode&) = delete;
    IEditMode& operator=(const IEditMode&) = delete;
    ~IEditMode();

private:
    int m_documentId;
};

/// What the enabled and visible tests of commands ask about the host.
namespace CmdStatusUtils {
/// A document is shown.
bool IsInDocumentEnvironment();

/// The shown document is a project, as every document of this host is.
bool IsInProjectEnvironment();
bool IsInEditMode();
} // namespace CmdStatusUtils

} // namespace tund
