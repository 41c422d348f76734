#pragma once

#include <QUuid>

#include <string>

namespace tund::GuidUtils {

QUuid Generate();

/// Lower case with hyphens, without braces.
std::wstring ToString(const QUuid& guid);

} // namespace tund::GuidUtils
