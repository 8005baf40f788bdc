/*
 * Picks a label's font: its own when set, otherwise the default for its fontStyle.
 */
#include "engine/ui/text.h"

namespace engine {

const Font& Text::ResolvedFont() const {
    return font ? *font : *Font::Default(fontStyle);
}

} // namespace engine
