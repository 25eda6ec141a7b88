#pragma once


#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/image/image_drawer.h"
#include "veru/image/image_source_interface.h"
#include "veru/memory/memory.h"
#include "veru/object/object.h"


namespace draw2d { class bitmap; class graphics; }


namespace image
{


   class image_drawing;
   class image_extension;
   class pixmap;


   // The 32-bit picture: premultiplied blue, green, red, alpha in memory, rows top-down.
   // This holds the platform-neutral pixel buffer; a drawing back-end lays its surface over
   // the pixels.
   class image :
      virtual public ::object,
      virtual public ::image::image_drawer,
      virtual public ::image::image_source_interface
   {
   public:


      // Byte positions of red, green, blue and alpha within a pixel, from the lowest byte.
      static constexpr unsigned int s_uChannelMap = 0x03000102u;


      ::pointer < ::draw2d::bitmap > m_pbitmap;
      ::pointer < ::draw2d::graphics > m_pgraphics;
      ::size_type < int > m_size;
      // The size of the pixel memory.
      ::size_type < int > m_sizeRaw;
      // The copy of the size the back-end keeps.
      ::size_type < int > m_sizeStored;
      // The first visible pixel, valid while mapped.
      unsigned int * m_pimage32 = nullptr;
      // The pixel memory as created.
      unsigned int * m_pimage32Raw = nullptr;
      // Bytes from one row to the next; may exceed the width times 4.
      int m_iScan = 0;
      // Where the visible area starts inside the pixel memory.
      ::point_type < int > m_pointMap;
      bool m_bMapped = false;
      unsigned int m_uChannelMap = s_uChannelMap;
      // Added to destination coordinates by the rectangle blends.
      ::point_type < int > m_point;
      double m_dMipScale = 1.0;
      double m_dDrawingFactor = 1.0;
      int m_iOrientation = 0;
      // Counts every creation and every hand-out of the pixels for writing; resized copies
      // made at an older count are stale.
      long long m_iChange = 0;
      ::pointer < ::image::image_extension > m_pextension;
      // Pixels this base allocated itself, when no back-end surface holds them.
      ::memory m_memory;
      // Handed over by a load before decoding.
      bool m_bCreateHelperMaps = false;


      image();
      ~image() override;


      void initialize(::particle * pparticleOwner) override;
      long long finalize() override;

      // The back-end's context, after unmapping.
      virtual ::draw2d::graphics * get_graphics();
      virtual ::draw2d::graphics * get_graphics_direct();
      virtual ::pointer < ::draw2d::bitmap > get_bitmap();
      virtual ::pointer < ::draw2d::bitmap > detach_bitmap();

      // The allocation: the base keeps its own memory, a back-end lays its surface over its
      // own; source pixels are copied in row by row (the source scan, or width × 4 when 0 or less).
      virtual bool create(const ::size_type < int > & size, const unsigned int * pimage32Source, int iScanSource, unsigned long long eflagCreate, bool bPreserve);
      bool create(const ::size_type < int > & size, unsigned long long eflagCreate = ::e_flag_success, bool bPreserve = false);
      bool create(const ::size_type < int > & size, const unsigned int * pimage32Source, int iScanSource, unsigned long long eflagCreate);
      // Over pixels that someone else owns, through the factory's bitmap and context.
      virtual bool create_over(const ::image::pixmap * ppixmap);
      virtual bool create_from_pixmap(const ::image::pixmap & pixmap);
      virtual bool create_from_graphics(::draw2d::graphics * pgraphics);
      // Copies rows straight between mapped images; answers false when either is not mapped.
      virtual bool copy_from(const ::rectangle_type < int > & rectangleTarget, ::image::image * pimageSource, const ::point_type < int > & pointSource);
      // Lets go of the pixels, the surface and its context; the image stays usable.
      virtual void release_pixels();

      virtual void map();
      virtual void map_pixels();
      virtual void unmap();
      virtual void on_map();
      virtual void on_unmap();
      virtual void clear_mapped();
      virtual void set_origin(const ::point_type < int > & point);
      virtual void set_drawing_factor(double dDrawingFactor);

      virtual ::collection::count frame_count();
      virtual ::pointer < ::particle > get_frame(::collection::index iFrame);
      virtual void update_from_source();

      virtual bool hook_a();
      virtual void hook_b(long long iA);
      virtual void hook_c();
      virtual bool hook_d(long long iA, long long iB, long long iC);
      virtual bool run_hooks(long long iA, long long iB, long long iC);
      virtual void reserved_1();
      virtual void reserved_2();
      virtual void reserved_3(long long iA, long long iB);
      virtual void reserved_4();
      virtual void render_from(::image::image * pimageSource, int cx, int cy);

      bool is_ok() override;
      bool is_inside(int x, int y) const;
      unsigned int * pixel_address(int x, int y) const;
      virtual void clear(unsigned int uPixel);

      // EXIF orientation 1 to 8; other values leave the pixels as they are.
      virtual void apply_orientation(int iOrientation);

      // SVG text (it need not end with a NUL): load_svg sizes the image to the drawing at the
      // DPI (96 when 0 or less) and answers false when no image could be made; render_svg draws
      // at 300 DPI into the present size. Text that does not parse throws.
      virtual bool load_svg(const char * pszText, long long iLength, double dDpi);
      virtual void render_svg(const char * pszText, long long iLength);

      // A new image of the factory's class, initialised with this one.
      ::pointer < ::image::image > create_image();
      ::pointer < ::subparticle > clone() override;
      ::image::image_extension * get_extension();
      void reset_frames(::image::image * pimageOwner);

      // As a drawer: requests go to this image's context.
      ::size_type < int > image_drawer_size() override;
      bool draw(const ::image::image_drawing & imagedrawing) override;
      // As a source: itself, whatever the size asked for.
      ::pointer < ::image::image > image_source_image(const ::size_type < int > & size) override;
      ::size_type < int > image_source_size() override;
      using ::image::image_source_interface::image_source_size;


   protected:


      void set_pixels(const ::size_type < int > & size, unsigned int * pimage32, int iScan);
      void copy_rows_in(const unsigned int * pimage32Source, int iScanSource);


   };


} // namespace image
