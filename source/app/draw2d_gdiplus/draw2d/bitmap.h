#pragma once


#include "veru/draw2d/bitmap.h"
#include "veru/memory/memory.h"


namespace Gdiplus { class GpBitmap; }


namespace draw2d_gdiplus
{


   // Straight-alpha ARGB of a premultiplied pixel; the positions word holds the byte offsets
   // of alpha (bits 24-31), red, green and blue (bits 0-7). Alpha 0 gives 0.
   unsigned int unpremultiply_pixel(const unsigned char * pbSource, unsigned int uPositions);


   // A GDI+ bitmap over an image's pixels, over memory of its own, or with GDI+'s pixels.
   class bitmap :
      virtual public ::draw2d::bitmap
   {
   public:


      ::Gdiplus::GpBitmap * m_pbitmap = nullptr;
      ::memory m_memory;
      // The pixels the native bitmap was made over (its own memory or a pixmap's), else null.
      const unsigned int * m_pimage32Native = nullptr;


      bitmap();
      ~bitmap() override;


      bool create_bitmap(const ::size_type < int > & size) override;
      bool create_with_memory(const ::size_type < int > & size, void ** ppdata, int * piScan) override;
      bool create_from_pixmap(const ::image::pixmap & pixmap) override;
      void attach(void * posdata) override;
      void * detach() override;
      ::size_type < int > get_size() const override;

      // Whether GDI+ reaches every byte of rows of that scan: its strides and offsets are
      // 32-bit, and past them its drawing reads and writes outside the pixels.
      static bool reaches_rows(long long iScan, long long iRows);

      virtual void * get_hbitmap();
      virtual void release_hbitmap(void * hbitmap);

      void destroy_os_data() override;


   protected:


      void delete_native_bitmap();
      void set_native_bitmap(::Gdiplus::GpBitmap * pbitmap);


   };


} // namespace draw2d_gdiplus
