#include "engine/nodes/KrImage.h"

void KrImage::HandleCommand(const std::string& command)
{
    if (command == "hide")
        SetVisible(false, KR_ALL_WINDOWS);
    else if (command == "show")
        SetVisible(true, KR_ALL_WINDOWS);
}
