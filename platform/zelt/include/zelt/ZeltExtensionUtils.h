#pragma once

namespace zelt {
namespace ZeltExtensionUtils {

/// While the application is silent, documents come and go that are not the user's business.
bool isApplicationSilent();
void setApplicationSilent(bool silent);

} // namespace ZeltExtensionUtils

/// Makes the application silent for a scope.
class ScopedSilence
{
public:
    ScopedSilence() { ZeltExtensionUtils::setApplicationSilent(true); }
    ScopedSilence(const ScopedSilence&) = delete;
    ScopedSilence& operator=(const ScopedSilence&) = delete;
    ~ScopedSilence() { ZeltExtensionUtils::setApplicationSilent(m_wasSilent); }

private:
    bool m_wasSilent = ZeltExtensionUtils::isApplicationSilent();
};

} // namespace zelt
