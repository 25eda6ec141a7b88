#include "led_design/layer/picture_size.h"

#include "veru/memory/memory.h"

#include <cstring>


namespace
{


   unsigned int big_endian_32(const unsigned char * p)
   {

      return (unsigned int) p[0] << 24 | (unsigned int) p[1] << 16 | (unsigned int) p[2] << 8 | p[3];

   }


} // namespace


bool png_picture_size(const ::memory & memory, int & iWidth, int & iHeight)
{

   // Signature, then the first chunk: length 13, "IHDR", width, height.
   static const unsigned char s_signature[] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A };

   auto p = (const unsigned char *) memory.data();

   if (memory.size() < 24 || std::memcmp(p, s_signature, 8) != 0 || big_endian_32(p + 8) != 13 || std::memcmp(p + 12, "IHDR", 4) != 0)
   {

      return false;

   }

   auto uWidth = big_endian_32(p + 16);

   auto uHeight = big_endian_32(p + 20);

   if (uWidth < 1 || uHeight < 1 || uWidth > MAXIMUM_PICTURE_SIDE || uHeight > MAXIMUM_PICTURE_SIDE
      || (long long) uWidth * uHeight > MAXIMUM_PICTURE_PIXELS)
   {

      return false;

   }

   iWidth = (int) uWidth;

   iHeight = (int) uHeight;

   return true;

}
