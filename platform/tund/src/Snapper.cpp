/*
 * Rounds points to a grid whose step follows the zoom.
 */
#include <tund/Snapper.h>

#include <tund/IUiDocumentViewManager.h>

#include <cmath>

namespace tund {

ISnapContext UiSnapUtils::InitSnapContextFromUiView(const IUiView& view)
{
    constexpr double FewestStepsInView = 100;
    const double step = std::max(1.0, view.GetCamera().zoom / FewestStepsInView);
    // Rounds down to a power of ten: zoom 5000 gives a step of 50 and so an increment of 10.
    return {{}, std::pow(10, std::floor(std::log10(step)))};
}

Vector3d Snapper::Snap(const ISnapContext& context)
{
    // A zero increment would divide by zero below, so it switches snapping off.
    if (context.increment <= 0)
        return context.inputPoint;
    const auto snap = [&](double value) { return std::round(value / context.increment) * context.increment; };
    return {snap(context.inputPoint.x), snap(context.inputPoint.y), snap(context.inputPoint.z)};
}

ISnapRender* ISnapRender::Get()
{
    static ISnapRender render;
    return &render;
}

} // namespace tund
