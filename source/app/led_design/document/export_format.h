#pragma once


#include "veru/string/string_fwd.h"


namespace image { class save_options; }


// The picture save options a frame export's filter extension names, compared exactly:
// "png" or none PNG, "tga", "bmp", "jpg" (quality 90); false for any other extension.
bool export_save_options(const ::scoped_string & scopedstrExtension, ::image::save_options & saveoptions);
