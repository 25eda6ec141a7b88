#pragma once


#include "veru/object/particle.h"
#include "veru/object/pointer.h"
#include "veru/string/string.h"

#include <iosfwd>
#include <vector>


namespace file { class path; }
namespace image { class image; }
class app_layer;


// Byte positions of red, green, blue and alpha in a pixel, from the lowest byte: red low.
constexpr unsigned int PSD_RGBA_CHANNEL_MAP = 0x03020100u;


// Writes a frame as a layered PSD (version 1, 8 bits, RGB, uncompressed): one layer per
// added picture, the frame itself as the merged image. Pixels are 32-bit numbers whose
// component positions the channel map gives (red in the low byte unless told otherwise);
// premultiplied pixels are written with straight colours, as the format has them. The
// layers' pixels are split into channels while the file is written, not kept in copies.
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
      const void * pixels = nullptr;
      int stride = 0;
      unsigned int channelmap = PSD_RGBA_CHANNEL_MAP;
      bool premultiplied = false;
      // Holds the picture the pixels belong to, when the layer came from one.
      ::pointer < ::image::image > image;
      ::string name;

      // The compression word 0 and width x height bytes.
      long long channel_length() const { return 2 + (long long) width * height; }
      // One channel as written (0 red, 1 green, 2 blue, 3 alpha).
      std::vector < unsigned char > channel(int iChannel) const;

   };


   std::vector < layinfo_desc_t > m_layinfoa;
   // The merged image keeps its transparency: a fourth channel, the colour composed over
   // white as readers expect it then. Off, its three colour channels are written as they are.
   bool m_bMergedTransparency = false;


   // The layer's own rendered picture at its offset; a turned layer's as the frame draws
   // it, over the pixels it covers. Nothing for a layer without one or whose picture is not
   // of the layer's size.
   void add_layer(::app_layer * player);

   // The top-left width x height pixels, which must stay until the document is written; a
   // negative size adds nothing.
   void add_layer_image(int iLeft, int iTop, int iWidth, int iHeight, const void * ppixels, int iStride, const ::scoped_string & scopedstrName, unsigned int uChannelMap = PSD_RGBA_CHANNEL_MAP, bool bPremultiplied = false);

   // Throws exception with a message, before anything is written, when the document is
   // past the format's limits; the old file stays when writing fails.
   void save(const void * ppixels, int iWidth, int iHeight, int iStride, const ::file::path & path, unsigned int uChannelMap = PSD_RGBA_CHANNEL_MAP, bool bPremultiplied = false);

   // The document's bytes, for a file or a check.
   void write(std::ostream & stream, const void * ppixels, int iWidth, int iHeight, int iStride, unsigned int uChannelMap = PSD_RGBA_CHANNEL_MAP, bool bPremultiplied = false) const;


};
