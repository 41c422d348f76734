/*
 * Creates progress reporters through a factory that is set at run time; until then callers get
 * null.
 */
#include <tund/IProgressReporter.h>

namespace tund {
namespace {

IProgressReporter::Factory hostFactory;

} // namespace

OwnerPtr<IProgressReporter> IProgressReporter::CreateProgressReporter(const std::wstring& name)
{
    return hostFactory ? hostFactory(name) : nullptr;
}

void IProgressReporter::SetFactory(Factory factory)
{
    hostFactory = std::move(factory);
}

} // namespace tund
