#pragma once


#include "veru/color/color.h"


// Moves red, green and blue toward white by the fraction (its magnitude, at most 1); alpha stays.
::color::color lighten(const ::color::color & color, float fFraction);
