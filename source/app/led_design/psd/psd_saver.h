#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"

#include <iosfwd>
#include <vector>


namespace file { class path; }
class app_layer;


// Byte positions of red, green, blue and alpha in a pixel, from the lowest byte: red low.
constexpr unsigned int PSD_RGBA_CHANNEL_MAP = 0x03020100u;


// Writes a frame as a layered PSD (version 1, 8 bits, RGB, uncompressed): one layer per
// added picture, the frame itself as the merged image. Pixels are 32-bit numbers whose
// component positions the channel map gives (red in the low byte unless told otherwise).
class PSDSaver :
   virtual public ::particle
{
public:


   class layinfo_desc_t
   {
   public:

      int left = 0;
      int top = 0;
      int width = 0;
      int height = 0;
      // Each a compression word 0, then width x height bytes row by row.
      std::vector < unsigned char > red;
      std::vector < unsigned char > green;
      std::vector < unsigned char > blue;
      std::vector < unsigned char > alpha;
      ::string name;

   };


   std::vector < layinfo_desc_t > m_layinfoa;


   // The layer's own rendered picture at its offset, unrotated; nothing for a layer without
   // one or whose picture is not of the layer's size.
   void add_layer(::app_layer * player);

   // The top-left width x height pixels; a negative size adds nothing.
   void add_layer_image(int iLeft, int iTop, int iWidth, int iHeight, const void * ppixels, int iStride, const ::scoped_string & scopedstrName, unsigned int uChannelMap = PSD_RGBA_CHANNEL_MAP);

   // Throws exception with a message, before anything is written, when the document is
   // past the format's limits; the old file stays when writing fails.
   void save(const void * ppixels, int iWidth, int iHeight, int iStride, const ::file::path & path, unsigned int uChannelMap = PSD_RGBA_CHANNEL_MAP);

   // The document's bytes, for a file or a check.
   void write(std::ostream & stream, const void * ppixels, int iWidth, int iHeight, int iStride, unsigned int uChannelMap = PSD_RGBA_CHANNEL_MAP) const;


};
