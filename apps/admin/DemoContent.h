#pragma once

#include "DemoFolder.h"

#include <rox/Admin.h>

// What the store only keeps as bytes and texts: documents, and the levels and grids of buildings.

/// Writes the level set and the grid set that the building's record names. The building exists.
void PutBuildingConfigs(const DemoFolder& demo, const QJsonObject& building);

/// Gives `version` the bytes of the document that the version's record describes, and what goes with them.
void FillVersionContent(const DemoFolder& demo, const QJsonObject& workUnit, const QJsonObject& record,
                        rox::admin::Version& version);

/// Writes a document that belongs to no building, such as a template.
void WriteDocument(const DemoFolder& demo, const QString& description, const QString& path);
