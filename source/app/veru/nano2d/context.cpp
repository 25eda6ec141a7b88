#include "veru/nano2d/context.h"

#include "veru/exception/exception.h"
#include "veru/exception/interface_only.h"
#include "veru/nano2d/state.h"
#include "veru/nano2d/text_box.h"
#include "veru/string_array/string_array.h"

#include <cmath>
#include <cstdlib>


namespace nano2d
{


   namespace
   {


      // Source and destination factors of the composite operations 0 to 10; 9 and any other
      // value give (2, 1).
      struct composite_factors
      {
         int source;
         int destination;
      };


      composite_factors factors_of_operation(int iOperation)
      {

         static const composite_factors s_factors[] =
         {
            { 1, 128 }, { 256, 1 }, { 512, 1 }, { 256, 128 }, { 512, 2 }, { 1, 64 },
            { 1, 128 }, { 512, 64 }, { 2, 2 }, { 2, 1 }, { 512, 128 },
         };

         if (iOperation < 0 || iOperation > 10)
         {

            return { 2, 1 };

         }

         return s_factors[iOperation];

      }


      int floats_of_command(int iCode)
      {

         switch (iCode)
         {
         case 0:
         case 1:
            return 3;
         case 2:
            return 7;
         case 4:
            return 2;
         default:
            return 1;
         }

      }


   } // namespace


   context::context() = default;


   context::~context()
   {

      std::free(m_pfCommands);

   }


   ::nano2d::state * context::current_state()
   {

      return m_pstate.get();

   }


   void * context::parameter_block()
   {

      return &m_parameters;

   }


   void context::dump_path_cache()
   {

      int iCount = m_ppathcache ? m_ppathcache->count : 0;

      trace_information_format("Dumping %d cached paths\n", iCount);

      for (int i = 0; i < iCount; i++)
      {

         auto & cachedpath = m_ppathcache->paths[i];

         trace_information_format(" - Path %d\n", i);

         if (cachedpath.fill_count > 0)
         {

            trace_information_format("   - fill: %d\n", cachedpath.fill_count);

            for (int j = 0; j < cachedpath.fill_count; j++)
            {

               trace_information_format("%f\t%f\n", cachedpath.fill_vertices[j * 4], cachedpath.fill_vertices[j * 4 + 1]);

            }

         }

         if (cachedpath.stroke_count > 0)
         {

            trace_information_format("   - stroke: %d\n", cachedpath.stroke_count);

            for (int j = 0; j < cachedpath.stroke_count; j++)
            {

               trace_information_format("%f\t%f\n", cachedpath.stroke_vertices[j * 4], cachedpath.stroke_vertices[j * 4 + 1]);

            }

         }

      }

   }


   void context::measure_texts(float & fWidth, float & fHeight, const ::string_array & stra)
   {

      for (auto & str : stra)
      {

         if (str.is_empty())
         {

            continue;

         }

         float fa[4] = {};

         text_bounds(0.f, 0.f, str, fa);

         if (fa[2] - fa[0] > fWidth)
         {

            fWidth = fa[2] - fa[0];

         }

         if (fa[3] - fa[1] > fHeight)
         {

            fHeight = fa[3] - fa[1];

         }

      }

   }


   void context::reserved_a() {}
   void context::reserved_b() {}
   void context::reserved_c() {}


   void context::composite_operation(int iOperation)
   {

      auto factors = factors_of_operation(iOperation);

      composite_blend_function_separate(factors.source, factors.destination, factors.source, factors.destination);

   }


   void context::composite_blend_function(int iSource, int iDestination)
   {

      composite_blend_function_separate(iSource, iDestination, iSource, iDestination);

   }


   void context::composite_blend_function_separate(int iSourceRgb, int iDestinationRgb, int iSourceAlpha, int iDestinationAlpha)
   {

      m_pstate->source_rgb_factor = iSourceRgb;
      m_pstate->destination_rgb_factor = iDestinationRgb;
      m_pstate->source_alpha_factor = iSourceAlpha;
      m_pstate->destination_alpha_factor = iDestinationAlpha;

   }


   void context::save() {}
   void context::restore() {}


   void context::reset()
   {

      m_pstate->reset();

   }


   void context::shape_antialias(int iEnabled)
   {

      m_pstate->shape_antialias = iEnabled;

   }


   void context::stroke_color(const ::color::color &) {}
   void context::stroke_paint(const ::nano2d::paint &) {}
   void context::fill_color(const ::color::color &) {}
   void context::fill_paint(const ::nano2d::paint &) {}


   void context::miter_limit(float fLimit)
   {

      m_pstate->miter_limit = fLimit;

   }


   void context::stroke_width(float) {}


   void context::line_cap(int iCap)
   {

      m_pstate->line_cap = iCap;

   }


   void context::line_join(int iJoin)
   {

      m_pstate->line_join = iJoin;

   }


   void context::global_alpha(float) {}


   void context::reset_transform()
   {

      const float fIdentity[6] = { 1.f, 0.f, 0.f, 1.f, 0.f, 0.f };

      for (int i = 0; i < 6; i++)
      {

         m_pstate->transform[i] = fIdentity[i];

      }

   }


   void context::compose_transform(const float * s)
   {

      float * t = m_pstate->transform;

      const float t0 = t[0] * s[0] + t[2] * s[1];
      const float t1 = t[1] * s[0] + t[3] * s[1];
      const float t2 = t[0] * s[2] + t[2] * s[3];
      const float t3 = t[1] * s[2] + t[3] * s[3];
      const float t4 = t[0] * s[4] + t[2] * s[5] + t[4];
      const float t5 = t[1] * s[4] + t[3] * s[5] + t[5];

      t[0] = t0;
      t[1] = t1;
      t[2] = t2;
      t[3] = t3;
      t[4] = t4;
      t[5] = t5;

   }


   void context::transform(float a, float b, float c, float d, float e, float f)
   {

      const float s[6] = { a, b, c, d, e, f };

      compose_transform(s);

   }


   void context::translate(float, float) {}
   void context::rotate(float) {}


   void context::skew_x(float fAngle)
   {

      const float s[6] = { 1.f, 0.f, std::tan(fAngle), 1.f, 0.f, 0.f };

      compose_transform(s);

   }


   void context::skew_y(float fAngle)
   {

      const float s[6] = { 1.f, std::tan(fAngle), 0.f, 1.f, 0.f, 0.f };

      compose_transform(s);

   }


   void context::scale(float x, float y)
   {

      const float s[6] = { x, 0.f, 0.f, y, 0.f, 0.f };

      compose_transform(s);

   }


   void context::current_transform(float * pfTransform)
   {

      if (!pfTransform)
      {

         return;

      }

      for (int i = 0; i < 6; i++)
      {

         pfTransform[i] = m_pstate->transform[i];

      }

   }


   int context::create_image(const ::string &) { return -1; }
   int context::reserved_q() { return -1; }
   int context::create_image_rgba(int, int, int, const void *, int) { return -1; }
   void context::update_image(int, const void *) {}
   void context::image_size(int, int &, int &) {}
   void context::delete_image(int) {}
   void context::reserved_r(int) {}
   ::nano2d::paint context::linear_gradient(float, float, float, float, const ::color::color &, const ::color::color &) { return {}; }
   ::nano2d::paint context::box_gradient(float, float, float, float, float, float, const ::color::color &, const ::color::color &) { return {}; }
   ::nano2d::paint context::radial_gradient(float, float, float, float, const ::color::color &, const ::color::color &) { return {}; }
   ::nano2d::paint context::image_pattern(float, float, float, float, float, float, int) { return {}; }
   ::nano2d::paint context::image_pattern_from_image(float, float, float, float, float, float, ::image::image *) { return {}; }
   void context::scissor(float, float, float, float) {}
   void context::intersect_scissor(float, float, float, float) {}
   void context::reset_scissor() {}
   void context::begin_path() {}


   void context::move_to_point(const ::point_type < float > & point)
   {

      move_to(point.x, point.y);

   }


   void context::move_to(float x, float y)
   {

      move_to_point({ x, y });

   }


   void context::line_to_point(const ::point_type < float > & point)
   {

      line_to(point.x, point.y);

   }


   void context::line_to(float x, float y)
   {

      line_to_point({ x, y });

   }


   void context::reserved_s() {}
   void context::reserved_t() {}
   void context::reserved_u() {}
   void context::close_path() {}
   void context::path_winding(int) {}
   void context::arc(float, float, float, float, float, int) {}
   void context::rect(float, float, float, float) {}
   void context::reserved_w(float, float, float, float, const ::color::color &, float) {}
   void context::rounded_rect(float, float, float, float, float) {}
   void context::reserved_d() {}
   void context::ellipse(float, float, float, float) {}


   void context::circle(float cx, float cy, float r)
   {

      ellipse(cx, cy, r, r);

   }


   void context::fill() {}
   void context::stroke() {}
   int context::reserved_e() { return -1; }
   int context::reserved_f() { return -1; }
   int context::reserved_g() { return -1; }
   int context::reserved_h() { return -1; }
   int context::reserved_i() { return -1; }
   int context::reserved_j() { return -1; }
   void context::reserved_k() {}
   void context::reserved_l() {}
   void context::font_size(float) {}
   void context::reserved_m() {}


   void context::reserved_n()
   {

      throw ::exception(::error_failed);

   }


   void context::reserved_o() {}
   void context::text_align(int) {}


   void context::reserved_p()
   {

      throw ::exception(::error_failed);

   }


   void context::font_face(const ::string &) {}
   void context::state_switch(bool) {}
   ::rectangle_type < float > context::text(float, float, const ::string &) { return {}; }
   float context::text_bounds(float, float, const ::string &, float *) { return 0.f; }


   void context::text_character_offsets(::numeric_array < double > &, ::numeric_array < double > &, const ::string &, int, int)
   {

      throw ::interface_only();

   }


   int context::text_glyph_positions(float, float, const ::string &, ::nano2d::glyph_position *, int) { return 0; }
   void context::text_metrics(float *, float *, float *) {}


   void context::append_commands(float * pfCommands, int iCount)
   {

      if (iCount <= 0)
      {

         return;

      }

      if (m_iCommandsCapacity < m_iCommandCount + iCount)
      {

         const int iCapacity = m_iCommandCount + iCount + m_iCommandsCapacity / 2;

         auto pfGrown = (float *) std::realloc(m_pfCommands, sizeof(float) * (size_t) iCapacity);

         if (!pfGrown)
         {

            return;

         }

         m_pfCommands = pfGrown;

         m_iCommandsCapacity = iCapacity;

      }

      const int iFirstCode = (int) pfCommands[0];

      if (iFirstCode != 3 && iFirstCode != 4 && iCount >= 2)
      {

         m_fCommandX = pfCommands[iCount - 2];

         m_fCommandY = pfCommands[iCount - 1];

      }

      const float * t = m_pstate->transform;

      for (int i = 0; i < iCount;)
      {

         const int iCode = (int) pfCommands[i];

         const int iFloats = floats_of_command(iCode);

         if (iCode == 0 || iCode == 1 || iCode == 2)
         {

            for (int j = i + 1; j + 1 < i + iFloats && j + 1 < iCount; j += 2)
            {

               const float x = pfCommands[j];
               const float y = pfCommands[j + 1];
               pfCommands[j] = x * t[0] + y * t[2] + t[4];
               pfCommands[j + 1] = x * t[1] + y * t[3] + t[5];

            }

         }

         i += iFloats;

      }

      for (int i = 0; i < iCount; i++)
      {

         m_pfCommands[m_iCommandCount + i] = pfCommands[i];

      }

      m_iCommandCount += iCount;

   }


   void context::draw_image(float, float, float, float, ::image::image *) {}


} // namespace nano2d
