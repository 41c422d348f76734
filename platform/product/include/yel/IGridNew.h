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

    explicit IGridNew(std::wstring name = {}, const Ends& ends = {}, double sagitta = 0);

    /// How far the middle of an arc lies to the left of its chord; 0 for a straight grid.
    double GetSagitta() const { return m_sagitta; }
    void SetSagitta(double sagitta);
    bool IsStraight() const { return m_sagitta == 0; }

    void Draw(tund::Canvas& canvas) const override;
    void Serialize(tund::Archive& archive) override;

private:
    double m_sagitta;
};

} // namespace yel
