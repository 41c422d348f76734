#pragma once

#include <QString>

#include <string>

namespace vesk {

/// Unpacks the folder's archives of test runs, each named by a work unit's GUID, beside them. The
/// report lists the problems met, then the runs' debug warnings by source and by work unit.
QString AnalyzeJournalLogs(const std::wstring& folder);

} // namespace vesk
