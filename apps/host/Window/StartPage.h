#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace vesk {
class VeskZeltMainWindow;
}

namespace host {

class CommandMenus;

/// What the window shows without a document: the login, the ways to begin and the recent list.
class StartPage : public QWidget
{
    Q_OBJECT

public:
    StartPage(vesk::VeskZeltMainWindow& window, const CommandMenus& commands);

protected:
    void showEvent(QShowEvent*) override { FillRecentList(); }

private:
    void FillRecentList();
    void OpenRecent(const QListWidgetItem* item);

    QListWidget* m_recent;
    QLabel* m_noRecent;
};

} // namespace host
