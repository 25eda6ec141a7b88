#pragma once


#include "led_design/layer/app_layer.h"
#include "veru/memory/memory.h"


// A picture placed on the raster, stretched to its display size. The picture travels in the
// project text as PNG bytes, which the layer keeps beside the decoded picture so that saving
// neither re-encodes nor loses it; where no image services decode, or the bytes are no
// picture, the bytes alone are kept.
class image_layer :
   public ::app_layer
{
public:


   ::pointer < ::image::image > m_pimage;
   ::memory m_memoryPng;
   // A "Data" text that is no hexadecimal bytes, kept as the file has it: saving writes it
   // back unchanged instead of bytes it was never made of.
   ::string m_strUnreadData;
   int m_iDisplayWidth = 0;
   int m_iDisplayHeight = 0;
   int m_iImageWidth = 0;
   int m_iImageHeight = 0;
   float m_fAspectRatio = 1.0f;
   bool m_bKeepAspectRatio = true;
   // The display size's numbers as the text being read has them, for what reading tells of
   // them: a number beyond 32 bits is held saturated. Empty outside reading.
   ::string m_strReadWidth;
   ::string m_strReadHeight;


   image_layer();
   ~image_layer() override;


   int get_width() override;
   int get_height() override;
   int get_pixel_width() override;
   int get_pixel_height() override;
   int get_type() override;
   bool read_key(const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrValue) override;
   ::property_set write_keys() override;
   void after_load() override;
   ::pointer < ::subparticle > clone() override;
   void draw(::nano2d::context * pcontext, const ::layer_error_callback & callbackError) override;


   void set_width(int iWidth);
   void set_height(int iHeight);

   // The picture's own size from the picture (0 by 0 without one), with its ratio.
   void update_picture_size();
   void set_picture_size(int iWidth, int iHeight);
   // A display size read that cannot be drawn (negative, or larger than an offscreen can be)
   // becomes the picture's own size or the largest that fits, keeping the proportions.
   void bound_display_size();
   // Hexadecimal digits of either case; no byte keeps what the layer had, bytes that are no
   // picture, or a text that is no bytes, leave the layer without one, keeping the bytes (the
   // text) and the display size.
   void set_picture_data(const ::scoped_string & scopedstrHex);
   // What was read is no picture: none is shown, and the user is told.
   void refuse_picture();
   // A decoded picture becomes the layer's, with its PNG bytes for the project text.
   void set_picture(::image::image * pimage, const ::memory & memoryPng);
   // The PNG bytes the project text keeps of a picture; throws ::exception when the image
   // services cannot encode it.
   static ::memory png_bytes(::particle * pparticle, ::image::image * pimage);


};
