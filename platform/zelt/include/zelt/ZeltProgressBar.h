#pragma once

#include <memory>
#include <string>

class QLabel;
class QProgressBar;
class QWidget;

namespace zelt {

/// A modal progress window for work that runs on the UI thread. Each change is painted at once,
/// without running the event loop. Destroying an unfinished bar closes it.
class ZeltProgressBar
{
public:
    struct Parameters
    {
        std::wstring title;
        std::wstring message;
        int minimum = 0;
        int maximum = 100;
    };

    /// A bar from 0 to 100 without texts of its own.
    ZeltProgressBar();
    explicit ZeltProgressBar(const Parameters& parameters);
    ~ZeltProgressBar();

    void start();
    int value() const;
    void setValue(int value);
    void setMessage(const std::wstring& message);

    /// The notice that finish leaves behind, as an announcement.
    void setResultIcon(const std::wstring& icon) { m_resultIcon = icon; }
    void setResultText(const std::wstring& text) { m_resultText = text; }

    void finish();

private:
    void paint();

    std::unique_ptr<QWidget> m_window;
    QLabel* m_message;
    QProgressBar* m_bar;
    std::wstring m_resultIcon;
    std::wstring m_resultText;
};

} // namespace zelt
