#pragma once
// The bars' shared look: vertical two-colour glosses and the rounded, bordered buttons on them.
#include <string>

#include "platform/graphics/Geometry.h"
#include "platform/graphics/UIColor.h"

class CGContext;

// A fill from `top` to `bottom`, with a brighter upper half as the bars' gloss.
void drawGloss(CGContext& context, const CGRect& rect, const UIColor& top, const UIColor& bottom);
// A bar button: a darker rounded body in `tint`, a pointed left end for the way back, and the title
// in white with a dark shadow.
void drawBarButton(CGContext& context, const CGRect& rect, const UIColor& tint, const std::string& title,
                   bool pointedLeft, bool pressed);
