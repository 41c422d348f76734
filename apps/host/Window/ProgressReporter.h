#pragma once

#include <tund/IProgressReporter.h>
#include <zelt/ZeltProgressBar.h>

namespace host {

/// Shows the model layer's progress in the window's progress bar.
class ProgressReporter : public tund::IProgressReporter
{
public:
    ProgressReporter() { m_bar.start(); }

    void SetText(const std::wstring& text) override { m_bar.setMessage(text); }
    void SetValue(int percent) override { m_bar.setValue(percent); }
    void Finish() override { m_bar.finish(); }

private:
    zelt::ZeltProgressBar m_bar;
};

} // namespace host
