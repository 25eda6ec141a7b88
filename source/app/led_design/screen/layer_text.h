#pragma once


#include <functional>


// Runs a layer's text drawing; a font that cannot be used leaves those texts out (and says
// so) while the rest of the layer still draws. False when the texts were left out.
bool draw_layer_text(const std::function < void() > & draw);
