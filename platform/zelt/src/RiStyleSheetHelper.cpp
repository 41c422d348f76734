/*
 * Hands out the complete style sheet through one shared instance, composed anew for the current
 * theme at each call.
 */
#include <zelt/RiStyleSheetHelper.h>

#include <zelt/StyleSheet.h>

RiStyleSheetHelper* RiStyleSheetHelper::Instance()
{
    static RiStyleSheetHelper instance;
    return &instance;
}

QString RiStyleSheetHelper::GetCurrentStyleData() const
{
    return zelt::StyleSheetComposer::complete().toString();
}
