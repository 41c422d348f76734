#pragma once

#include <tund/UniIdentity.h>

#include <QString>

#include <vector>

namespace host {

/// A kind of component that the host's tool can add.
struct ComponentKind
{
    const wchar_t* category;
    const char* label;
};

const std::vector<ComponentKind>& ComponentKinds();

/// What a person calls the category.
QString LabelOf(const tund::UniIdentity& category);

} // namespace host
