#pragma once

#include <string>

namespace tund {

class IDocument;

/// Where the temporary data of documents lies, below this application's data folder.
namespace DocumentPathUtils {

/// One folder for each cloud project, and with an empty id the one for all local documents.
std::wstring GetProjectDirectoryPath(const std::wstring& projectId);

/// The files of the families of a project's documents.
std::wstring GetFamilyDirectoryPath(const std::wstring& projectId);
std::wstring GetFamilyDirectoryPath(const IDocument* document);

} // namespace DocumentPathUtils
} // namespace tund
