/*
 * Hands out one shared setting object, made on first use.
 */
#include <vesk/CollaborationProjectSettingForPS.h>

namespace vesk {

CollaborationProjectSettingForPS* CollaborationProjectSettingForPS::Instance()
{
    static CollaborationProjectSettingForPS setting;
    return &setting;
}

} // namespace vesk
