#pragma once

#include <zelt/WorkBench.h>

#include <QMainWindow>

namespace zelt {

/// The application's one main window.
class ZeltMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    ZeltMainWindow();
    ~ZeltMainWindow() override;

    /// Null while there is none.
    static ZeltMainWindow* get();

    WorkBench* workBench() { return &m_workBench; }

protected:
    /// Asks the handlers of PreCloseApplicationEventArgs. False keeps the window open.
    virtual bool confirmClose();

    void closeEvent(QCloseEvent* event) override;

private:
    WorkBench m_workBench;
};

} // namespace zelt
