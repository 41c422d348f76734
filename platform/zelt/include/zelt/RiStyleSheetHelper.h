#pragma once

#include <QString>

/// The common style of the small frameless dialogs.
class RiStyleSheetHelper
{
public:
    static RiStyleSheetHelper* Instance();

    /// The whole style sheet in the current theme.
    QString GetCurrentStyleData() const;
};
