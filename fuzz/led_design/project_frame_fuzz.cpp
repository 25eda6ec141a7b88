// A project or preset text read, its layers drawn and composed by the frame build on a small
// raster, and the frame exported as a PNG into memory: what a file can hold goes through
// every part that draws it. The drawing surface does not paint (there is no drawing back-end
// here); the frame build's own pixel work, compositions and the export's do.
#include "led_design/document/Global.h"
#include "led_design/format/layers_text.h"
#include "led_design/layer/app_layer.h"
#include "led_design/layer/picture_size.h"
#include "led_design/project/project.h"
#include "veru/draw2d/brush.h"
#include "veru/draw2d/graphics.h"
#include "veru/draw2d/path.h"
#include "veru/draw2d/pen.h"
#include "veru/exception/exception.h"
#include "veru/factory/factory.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/image/image_options.h"
#include "veru/image/straight_pixels.h"
#include "veru/memory/memory.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>


namespace
{


   // Strokes, clips and pictures are taken and not painted; a fill paints the box round its
   // path in its brush's alpha, so that the frame composes opaque, mixed and clear runs.
   class unpainted_graphics :
      public ::draw2d::graphics
   {
   public:


      bool fill_path(::draw2d::path * ppath) override
      {

         ::rectangle_type < double > rectangle;

         if (!m_pimage || !m_pimage->m_pimage32 || !ppath->get_bounding_box(rectangle))
         {

            return true;

         }

         const unsigned int uAlpha = m_pbrush ? m_pbrush->m_color.m_uchAlpha : 255u;

         const unsigned int uPixel = uAlpha << 24 | (uAlpha / 2) << 16 | (uAlpha / 3) << 8;

         const int xEnd = (int) std::clamp(rectangle.right, 0.0, (double) m_pimage->m_size.cx);

         const int yEnd = (int) std::clamp(rectangle.bottom, 0.0, (double) m_pimage->m_size.cy);

         for (int y = (int) std::clamp(rectangle.top, 0.0, (double) yEnd); y < yEnd; y++)
         {

            for (int x = (int) std::clamp(rectangle.left, 0.0, (double) xEnd); x < xEnd; x++)
            {

               *m_pimage->pixel_address(x, y) = uPixel;

            }

         }

         return true;

      }

      using ::draw2d::graphics::fill_path;

      bool update_clip() override { return true; }
      bool add_clip_polygon(const ::polygon_type < double > &) override { return true; }
      bool add_clip_ellipse(const ::ellipse_type < double > &) override { return true; }
      bool add_clip_rectangle(const ::rectangle_type < double > &) override { return true; }
      bool draw_polygon(const ::point_type < double > *, long long) override { return true; }
      bool fill_polygon(const ::point_type < double > *, long long) override { return true; }
      bool draw_rectangle(const ::rectangle_type < double > &, ::draw2d::pen *) override { return true; }
      void draw_image_raw(const ::image::image_drawing &) override {}


   };


   // A picture of plain pixels whose drawing surface is the unpainted one.
   class fuzz_image :
      public ::image::image
   {
   public:


      ::pointer < unpainted_graphics > m_pgraphicsUnpainted;


      ::draw2d::graphics * get_graphics_direct() override
      {

         if (!m_pgraphicsUnpainted)
         {

            m_pgraphicsUnpainted = ::pointer < unpainted_graphics >::adopt(new unpainted_graphics());

            m_pgraphicsUnpainted->initialize(this);

            m_pgraphicsUnpainted->m_pimage = this;

         }

         return m_pgraphicsUnpainted;

      }


   };


   void append_png(void * pcontext, void * pdata, int iSize)
   {

      ((::memory *) pcontext)->append(pdata, (memsize) iSize);

   }


   // The base's formats and a PNG through the header-only writer; no picture decodes.
   class png_image_context :
      public ::image::image_context
   {
   public:


      void encode_image(::memory & memory, ::image::image * pimage, const ::image::save_options & saveoptions) override
      {

         if (saveoptions.format != e_image_format_png)
         {

            ::image::image_context::encode_image(memory, pimage, saveoptions);

            return;

         }

         pimage->map();

         const int w = pimage->m_size.cx;

         const int h = pimage->m_size.cy;

         std::vector < unsigned int > pixels((size_t) w * (size_t) h);

         for (int y = 0; y < h; y++)
         {

            ::image::straight_red_first_row(pixels.data() + (size_t) y * (size_t) w, pimage->pixel_address(0, y), w);

         }

         if (!stbi_write_png_to_func(&append_png, &memory, w, h, 4, pixels.data(), w * 4))
         {

            throw ::exception(::error_failed, "The PNG cannot be written.");

         }

      }


   };


   // Every frame is built on this raster, whatever the file asks for.
   constexpr int FRAME_WIDTH = 64;
   constexpr int FRAME_HEIGHT = 48;
   // The offscreens of all layers together stay this small, so that a run stays fast.
   constexpr long long LAYER_PIXELS = 256 * 1024;


   class frame_services
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::platform::application > m_papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());


      frame_services()
      {

         m_papplication->m_pcontext = m_papplication.m_p;

         m_psystem->set_application(::pointer < ::platform::application >(m_papplication));

         auto pfactory = m_psystem->m_pfactoryProcess;

         pfactory->add_factory_item < fuzz_image, ::image::image >();

         pfactory->add_factory_item < png_image_context, ::image::image_context >();

         pfactory->add_factory_item < ::draw2d::brush, ::draw2d::brush >();

         pfactory->add_factory_item < ::draw2d::pen, ::draw2d::pen >();

         pfactory->add_factory_item < ::draw2d::path, ::draw2d::path >();

      }


   };


   frame_services & services()
   {

      static frame_services s_services;

      return s_services;

   }


   bool within_the_bound(::project * pproject)
   {

      long long iPixels = 0;

      for (auto & player : pproject->m_layera)
      {

         iPixels += (long long) std::max(0, player->get_pixel_width()) * std::max(0, player->get_pixel_height());

      }

      return iPixels <= LAYER_PIXELS;

   }


   void read_build_and_export(const ::scoped_string & scopedstr, const char * pszPattern)
   {

      auto pglobal = ::pointer < ::Global >::adopt(new ::Global());

      pglobal->m_pcontext = services().m_papplication.m_p;

      auto pproject = ::pointer < ::project >::adopt(new ::project(pglobal));

      ::size_i32 size;

      pproject->m_layera = create_layers_from_string(pproject, size, scopedstr, pszPattern);

      pproject->m_iWidth = FRAME_WIDTH;

      pproject->m_iHeight = FRAME_HEIGHT;

      // What the reader told is one text per change, never an empty one.
      for (auto & strFinding : pproject->m_straReadFindings)
      {

         if (strFinding.is_empty())
         {

            std::abort();

         }

      }

      if (!within_the_bound(pproject))
      {

         return;

      }

      pglobal->m_pproject = pproject;

      pglobal->redraw_views();

      // Whatever the file holds, the frame is built: an exception from the build would leave
      // the canvas empty and the export unwritten, so it is a fault, not an answer.
      pglobal->defer_build_frame(nullptr);

      ::memory memory;

      // The export is a picture of the frame's size (a layer that reports an error stops the
      // build before there is a frame, as it should).
      int iWidth = 0;

      int iHeight = 0;

      if (pglobal->m_pimageFrame && (!pglobal->encode_frame_picture(memory, "png")
         || !png_picture_size(memory, iWidth, iHeight) || iWidth != FRAME_WIDTH || iHeight != FRAME_HEIGHT))
      {

         std::abort();

      }

      pglobal->m_pproject.release();

   }


} // namespace


extern "C" int LLVMFuzzerTestOneInput(const uint8_t * pData, size_t iSize)
{

   ::scoped_string scopedstr((const char *) pData, (long long) iSize);

   read_build_and_export(scopedstr, PROJECT_HEADER_PATTERN);

   read_build_and_export(scopedstr, PRESETS_HEADER_PATTERN);

   return 0;

}
