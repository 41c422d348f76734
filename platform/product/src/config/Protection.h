/*
 * Marks an element as not deletable and attaches the reason; one that already can't be deleted is
 * left unchanged.
 */
#pragma once

#include <tund/IElement.h>

namespace vesk {

/// The counterpart of ProjectConfigUtils::AllowDeletion.
inline void ForbidDeletion(tund::IGenericElement& element, const std::wstring& reason)
{
    if (!element.GetStatus().CanBeDeleted())
        return;
    element.GetStatus().SetCanBeDeleted(false);
    element.SetDeletionComponent({reason});
}

} // namespace vesk
