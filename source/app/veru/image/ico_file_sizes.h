#pragma once


#include "veru/collection/array.h"
#include "veru/geometry/size_type.h"


namespace image
{


   // The sizes an icon file's directory lists, in its order: a PNG entry by its IHDR chunk, a
   // bitmap entry by its header (half the height, which counts the mask rows too). A file of
   // another type gives none; a header, an entry or entry data outside the bytes throws
   // exception "Could not get ico_file_sizes".
   ::array < ::size_type < int > > ico_file_sizes(const unsigned char * pData, long long iSize);


} // namespace image
