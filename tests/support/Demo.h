#pragma once

#include <QString>

/// What demo/ holds, by id.
namespace support::demo {

inline const QString Admin = "admin";
inline const QString Designer1 = "designer1";
inline const QString Designer2 = "designer2";
inline const QString Password = "vesk-demo";

inline const QString Project = "demo-project";
inline const QString SampleProject = "sample-project";

inline const QString Site = "building-site";
inline const QString Building1 = "building-1";
inline const QString Building2 = "building-2";
inline const QString Basement = "building-basement";

inline const QString ArchitectureTeam = "team-architecture";
inline const QString MepTeam = "team-mep";

inline const QString Architecture = "unit-architecture";
inline const QString Pipes = "unit-pipes";
inline const QString Ducts = "unit-ducts";
inline const QString Garage = "unit-garage"; ///< Of the basement, which is shifted and turned.
inline const QString SitePlan = "unit-site"; ///< Of the site; never opened.
inline const QString NeverOpened = "unit-new";
inline const QString Sample = "unit-sample";

} // namespace support::demo
