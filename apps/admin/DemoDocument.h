#pragma once

#include "DemoFolder.h"

#include <tund/IDocument.h>

/// Adds to the document what a file like those in demo/documents describes (docs/project-configuration.md).
/// What the file's "base" describes comes first, so its elements have the same ids in both versions.
void AddDescribedElements(const DemoFolder& demo, const QString& path, tund::IDocument& document);
