/*
 * Registers a ColorBlock's two colours with the field list, each under its member's own name.
 */
#include "game/ui/ButtonTypes.h"

#include "engine/reflect/FieldList.h"

namespace CorvaneSDKSlim {

void ColorBlock::Fields(engine::FieldList<ColorBlock>& f) {
    f.Add("normalColor", &ColorBlock::normalColor);
    f.Add("disabledColor", &ColorBlock::disabledColor);
}

} // namespace CorvaneSDKSlim
