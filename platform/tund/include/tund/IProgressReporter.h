#pragma once

#include <tund/OwnerPtr.h>

#include <functional>
#include <string>

namespace tund {

/// Shows how far work on the UI thread has come. One that is released unfinished closes.
class IProgressReporter
{
public:
    using Factory = std::function<OwnerPtr<IProgressReporter>(const std::wstring& name)>;

    /// Null until the host has said how progress is shown.
    static OwnerPtr<IProgressReporter> CreateProgressReporter(const std::wstring& name);
    static void SetFactory(Factory factory);

    virtual ~IProgressReporter() = default;

    virtual void SetText(const std::wstring& text) = 0;
    virtual void SetValue(int percent) = 0;
    virtual void Finish() = 0;
};

} // namespace tund
