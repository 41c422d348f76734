#pragma once

#include <tund/IAction.h>
#include <tund/Snapper.h>

namespace vesk {

/// The base of the product's actions. However one ends, it leaves no temporary graphics.
class VeskActionBase : public tund::ActionBase
{
public:
    ~VeskActionBase() override { CleanupTempGraphicsShape(); }

protected:
    static void CleanupTempGraphicsShape() { tund::ISnapRender::Get()->Clear(); }
};

} // namespace vesk
