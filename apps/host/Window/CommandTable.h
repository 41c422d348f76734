#pragma once

#include <vector>

namespace host {

/// What has to be there before a command is even asked whether it is visible and enabled.
enum class Needs { Nothing, Document, Selection };

struct CommandEntry
{
    const wchar_t* id; ///< Null for a separator.
    const wchar_t* label;
    Needs needs;
    const char* shortcut;
};

struct CommandMenu
{
    const char* title;
    std::vector<CommandEntry> entries;
};

/// Every command that a person reaches through the window. The entries that need a selection also
/// make up the context panel. The other commands are the panel page's to run.
const std::vector<CommandMenu>& CommandTable();

} // namespace host
