#include "engine/widgets/KrScheme.h"

KrScheme::KrScheme(KrFontResource* font)
    : primary(170, 170, 170, 255),
      cursor(255, 255, 255, 255),
      font(font)
{
    secondary.Set(200, 0, 255, 0, 200, 0, 255);
}
