#pragma once

#include <string>

/// Where the product keeps its components and settings. The defaults are installed beside the
/// executable. The current ones belong to the working project and work unit, and can be made again
/// from the defaults and the cloud.
namespace VeskFilePathSettings {

std::wstring DefaultProductFolderPath();
std::wstring DefaultProduct2DFolderPath();
std::wstring DefaultProductDBFilePath();
std::wstring DefaultDatasetFilePath();

std::wstring GetCurrentProductFolderPath();
std::wstring GetCurrentProduct2DFolderPath();

/// A project that has no database yet is given a copy of the default one. Where that cannot be made, the path
/// names no file and `reason` says why.
std::wstring GetProjectProductDBFilePath(const std::wstring& projectId, std::wstring* reason = nullptr);
std::wstring GetCurrentProductDBFilePath(std::wstring* reason = nullptr);

/// The specialty settings of the working work unit.
std::wstring GetCurrentDatasetFilePath();

/// Where single components wait until they replace a document's families.
std::wstring GetTemporaryProjectDBFilePath(const std::wstring& projectId);
std::wstring GetTemporaryProjectProduct3DFolderPath(const std::wstring& projectId);

std::wstring GetProjectProductFolderPath(const std::wstring& projectId);

/// The name, without an extension, of a component's files in the product folders.
std::wstring GetComponentFileName(const std::wstring& componentId, int version);

} // namespace VeskFilePathSettings
