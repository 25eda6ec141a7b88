#pragma once


#include "veru/color/color.h"


// The colour of port k when every port has its own: twenty colours, then again.
::color::color port_palette_color(long long iPort);
