#pragma once

#include <yel/Datum.h>

namespace vesk {

/// The discipline that a level belongs to.
enum class MajorType { Architecture = 0, Structure = 1 };

} // namespace vesk

namespace yel {

/// A named height. It owns its plan views and the components on it.
class ILevel : public tund::ElementOf<ILevel, Datum>
{
public:
    static constexpr char ClassName[] = "Level";
    static constexpr int NoStorey = -1;

    explicit ILevel(std::wstring name = {}, double elevation = 0, vesk::MajorType major = vesk::MajorType::Architecture,
                    int storeyId = 0);

    double GetElevation() const { return GetEnds().start.z; }
    void SetElevation(double elevation);
    vesk::MajorType GetMajorType() const { return m_major; }
    void SetMajorType(vesk::MajorType major);

    /// Negative for an auxiliary level, which belongs to no storey.
    int GetStoreyId() const { return m_storeyId; }

    Line GetLine(const tund::IModelView& view) const override;
    void Draw(tund::Canvas& canvas) const override;
    void Serialize(tund::Archive& archive) override;

private:
    bool MoveBy(const tund::Vector3d& offset) override;

    vesk::MajorType m_major;
    int m_storeyId;
};

namespace LevelUtils {
/// The document's own levels, not those of links.
std::vector<ILevel*> GetLevels(const tund::IDocument* document);
std::vector<ILevel*> GetLevelsFromLowToHigh(const tund::IDocument* document);
ILevel* GetLevelById(const tund::IDocument* document, tund::ElementId id);

/// A storey level together with a plan view of the same name.
ILevel* CreateLevelWithPlanView(tund::IDocument* document, const std::wstring& name, double elevation,
                                vesk::MajorType major = vesk::MajorType::Architecture);

/// False for null, and for the proxy of a linked level.
bool IsLevel(const tund::IElement* element);
bool AllOfLevelsAreLocalInCurrentView(const tund::IDocument* document, tund::ElementId viewId,
                                      const std::vector<tund::ElementId>& ids);

/// False when the view or a level is missing.
bool SwitchLevelsToLocal(tund::IDocument* document, tund::ElementId viewId, const std::vector<tund::ElementId>& ids);
bool SwitchLevelsToGlobal(tund::IDocument* document, tund::ElementId viewId, const std::vector<tund::ElementId>& ids);
} // namespace LevelUtils

} // namespace yel
