#include "draw2d_gdiplus/draw2d/draw2d.h"
#include "veru/draw2d/graphics.h"
#include "veru/factory/construct.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/platform/system.h"

#include <benchmark/benchmark.h>

#include <cstring>


void draw2d_gdiplus_factory(::factory::factory * pfactory);


namespace
{


   constexpr int g_iPictureWidth = 7680;
   constexpr int g_iPictureHeight = 4320;

   enum enum_picture_drawing : long long
   {
      e_picture_drawing_opaque = 0,
      e_picture_drawing_opacity = 1,
      e_picture_drawing_scaled = 2,
      // Scaled, through the copy kept after the first frame.
      e_picture_drawing_scaled_copy = 3,
      // Opaque 1:1 with nearest-neighbour interpolation, to see what resampling costs.
      e_picture_drawing_opaque_nearest = 4,
   };


   // Two 8K pictures: a gradient-ish source drawn onto a target.
   class picture_pair
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::draw2d::draw2d > m_pdraw2d;
      ::pointer < ::image::image > m_pimageSource;
      ::pointer < ::image::image > m_pimageTarget;


      picture_pair()
      {

         draw2d_gdiplus_factory(m_psystem->m_pfactoryProcess);

         make(m_pdraw2d);

         make(m_pimageSource);

         make(m_pimageTarget);

         m_pimageSource->create({ g_iPictureWidth, g_iPictureHeight });

         m_pimageTarget->create({ g_iPictureWidth, g_iPictureHeight });

         m_pimageSource->map();

         for (int y = 0; y < g_iPictureHeight; y++)
         {

            auto p = m_pimageSource->pixel_address(0, y);

            for (int x = 0; x < g_iPictureWidth; x++)
            {

               p[x] = 0xFF000000u | (unsigned int) ((x & 0xff) << 16) | (unsigned int) ((y & 0xff) << 8) | (unsigned int) ((x + y) & 0xff);

            }

         }

         m_pimageSource->unmap();

      }


      template < typename TYPE >
      void make(::pointer < TYPE > & p)
      {

         ::factory::__øconstruct(m_psystem.get(), m_psystem->factory_map(), p);

      }


      void draw(long long edrawing)
      {

         auto pgraphics = m_pimageTarget->get_graphics();

         ::image::image_drawing imagedrawing;

         imagedrawing.m_pimagesource = m_pimageSource;

         imagedrawing.m_rectangleTarget = { 0.0, 0.0, (double) g_iPictureWidth, (double) g_iPictureHeight };

         if (edrawing == e_picture_drawing_opacity)
         {

            imagedrawing.m_colorfilter.m_uOpacity = 128;

         }

         if (edrawing == e_picture_drawing_scaled || edrawing == e_picture_drawing_scaled_copy)
         {

            imagedrawing.m_rectangleTarget = { 0.0, 0.0, 1920.0, 1080.0 };

         }

         pgraphics->m_bResizedCopy = edrawing == e_picture_drawing_scaled_copy;

         pgraphics->set_interpolation_mode(edrawing == e_picture_drawing_opaque_nearest ? ::draw2d::e_interpolation_mode_nearest_neighbor : ::draw2d::e_interpolation_mode_low_quality);

         pgraphics->draw(imagedrawing);

         pgraphics->sync();

      }


      // The reference: the same bytes copied row by row.
      void copy_plainly()
      {

         m_pimageSource->map();

         m_pimageTarget->map();

         for (int y = 0; y < g_iPictureHeight; y++)
         {

            std::memcpy(m_pimageTarget->pixel_address(0, y), m_pimageSource->pixel_address(0, y), (size_t) g_iPictureWidth * 4);

         }

      }


   };


   picture_pair & pictures()
   {

      static picture_pair * s_ppictures = new picture_pair();

      return *s_ppictures;

   }


   // Argument: 0 opaque 1:1, 1 at opacity 128, 2 scaled to 1920 x 1080, 3 the same through the
   // kept copy, 4 opaque 1:1 with nearest-neighbour interpolation.
   void PictureDrawingGdiplus(benchmark::State & state)
   {

      auto & p = pictures();

      for (auto _ : state)
      {

         p.draw(state.range(0));

      }

   }


   void PictureCopyPlainLoop(benchmark::State & state)
   {

      auto & p = pictures();

      for (auto _ : state)
      {

         p.copy_plainly();

         benchmark::DoNotOptimize(p.m_pimageTarget->m_pimage32);

      }

   }


} // namespace


BENCHMARK(PictureDrawingGdiplus)->Arg(e_picture_drawing_opaque)->Arg(e_picture_drawing_opacity)->Arg(e_picture_drawing_scaled)->Arg(e_picture_drawing_scaled_copy)->Arg(e_picture_drawing_opaque_nearest)->Unit(benchmark::kMillisecond);
BENCHMARK(PictureCopyPlainLoop)->Unit(benchmark::kMillisecond);
