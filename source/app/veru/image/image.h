#pragma once


#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/memory/memory.h"
#include "veru/object/object.h"


namespace draw2d { class bitmap; class graphics; }


namespace image
{


   class pixmap;


   // The 32-bit picture: premultiplied blue, green, red, alpha in memory, rows top-down.
   // This holds the pixel buffer's core; a drawing back-end lays its surface over the pixels.
   class image :
      virtual public ::object
   {
   public:


      // Byte positions of red, green, blue and alpha within a pixel, from the lowest byte.
      static constexpr unsigned int s_uChannelMap = 0x03000102u;


      ::pointer < ::draw2d::bitmap > m_pbitmap;
      ::pointer < ::draw2d::graphics > m_pgraphics;
      ::size_type < int > m_size;
      ::size_type < int > m_sizeRaw;
      unsigned int * m_pimage32 = nullptr;
      unsigned int * m_pimage32Raw = nullptr;
      int m_iScan = 0;
      bool m_bMapped = false;
      unsigned int m_uChannelMap = s_uChannelMap;
      ::point_type < int > m_point;
      // Pixels this base allocated itself, when no back-end surface holds them.
      ::memory m_memory;


      image();
      ~image() override;


      virtual ::draw2d::graphics * get_graphics();
      virtual ::pointer < ::draw2d::bitmap > get_bitmap();
      virtual ::pointer < ::draw2d::bitmap > detach_bitmap();

      virtual bool create(const ::size_type < int > & size, unsigned long long eflagCreate = 0, bool bPreserve = false);
      virtual bool create_from_pixmap(const ::image::pixmap & pixmap);
      // Copies rows straight between mapped images; answers false when either is not mapped.
      virtual bool copy_from(const ::rectangle_type < int > & rectangleTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource);
      // Lets go of the pixels, the surface and its context; the image stays usable.
      virtual void release_pixels();

      virtual void map();
      virtual void unmap();
      bool is_ok() override;
      bool is_inside(int x, int y) const;
      unsigned int * pixel_address(int x, int y) const;
      virtual void clear(unsigned int uPixel);

      // EXIF orientation 1 to 8; other values leave the pixels as they are.
      virtual void apply_orientation(int iOrientation);


   protected:


      virtual void _map();
      virtual void _unmap();
      void set_pixels(const ::size_type < int > & size, unsigned int * pimage32, int iScan);


   };


} // namespace image
