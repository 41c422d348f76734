#pragma once

#include "CommandTable.h"

#include <QAction>

namespace host {

/// Offers one command, in menus and on buttons. It is hidden while the command is not registered.
class CommandAction : public QAction
{
    Q_OBJECT

public:
    CommandAction(const CommandEntry& entry, QObject* parent);

    const CommandEntry& GetEntry() const { return m_entry; }
    bool HasWhatItNeeds() const;

    /// Asks the command whether it is visible and enabled.
    void Update();

private:
    void Run();

    CommandEntry m_entry;
};

} // namespace host
