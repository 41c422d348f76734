#pragma once

#include <yel/Datum.h>

namespace yel {

/// A named axis of the plan: a straight line, or an arc through its two ends.
class IGridNew : public tund::ElementOf<IGridNew, Datum>
{
public:
    static constexpr char ClassName[] = "Grid";

    /// Null when the id names no grid of the document itself.
    static IGridNew* GetGrid(const tund::IDocument* document, tund::ElementId id);
    static std::vector<IGridNew*> GetGrids(const tund::IDocument* document);

    /// The polyline that a grid of this geometry is drawn as.
    static std::vector<tund::Vector3d> Trace(const Ends& ends, double sagitta);

    explicit IGridNew(std::wstring name = {}, const Ends& ends = {}, double sagitta = 0);

    /// How far the middle of an arc lies to the left of its chord; 0 for a straight grid.
    double GetSagitta() const { return m_sagitta; }
    void SetSagitta(double sagitta);
    bool IsStraight() const { return m_sagitta == 0; }

    Line GetLine(const tund::IModelView& view) const override;
    void ExtendEnd(const tund::IModelView& view, End which, double distance) override;
    void Draw(tund::Canvas& canvas) const override;
    void Serialize(tund::Archive& archive) override;

private:
    double m_sagitta;
};

namespace GridNewUtils {
/// False for null, and for the proxy of a linked grid.
bool IsGrid(const tund::IElement* element);

/// Zero when the id names no grid.
tund::Vector3d GetGridProjectLineDirectionInCurrentView(const tund::IDocument* document, const tund::IModelView* view,
                                                        tund::ElementId gridId);
bool AllOfGridsAreLocalInCurrentView(const tund::IDocument* document, tund::ElementId viewId,
                                     const std::vector<tund::ElementId>& ids);

/// False when the view or a grid is missing, or the view allows no local grids.
bool SwitchGridsToLocal(tund::IDocument* document, tund::ElementId viewId, const std::vector<tund::ElementId>& ids);
bool SwitchGridsToGlobal(tund::IDocument* document, tund::ElementId viewId, const std::vector<tund::ElementId>& ids);
} // namespace GridNewUtils

} // namespace yel
