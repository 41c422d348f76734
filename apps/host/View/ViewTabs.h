#pragma once

#include <QTabWidget>

namespace tund {
class IUiView;
}

namespace host {

/// Mirrors the UI views of every document as tabs.
class ViewTabs : public QTabWidget
{
    Q_OBJECT

public:
    ViewTabs();

    void UpdateTitles();

private:
    void Add(tund::IUiView* view);
    void Remove(tund::IUiView* view);
    void Show(tund::IUiView* view);
    void RequestClose(int index);
    tund::IUiView* ViewAt(int index) const;

    bool m_mirroring = false;
};

} // namespace host
