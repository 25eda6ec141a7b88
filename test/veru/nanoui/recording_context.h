#pragma once


#include "veru/nano2d/context.h"
#include "veru/nano2d/paint.h"
#include "veru/nano2d/state.h"
#include "veru/nano2d/text_box.h"
#include "veru/nano2d/utf8_walk.h"

#include <cstdio>
#include <string>
#include <vector>


namespace nanoui_test
{


   // A vector context that writes its drawing calls as lines and measures every character
   // 10 wide and 20 high (left-aligned at the point, centred with alignment bit 2).
   class recording_context :
      public ::nano2d::context
   {
   public:


      std::vector < std::string > m_calla;
      unsigned int m_uFill = 0;


      recording_context()
      {
         m_pstate = ::pointer < ::nano2d::state >::adopt(new ::nano2d::state());
         m_pstate->reset();
      }


      static std::string hex(const ::color::color & color)
      {
         char sz[16];
         std::snprintf(sz, sizeof(sz), "%08x", ::nano2d::argb_of(color));
         return sz;
      }


      static std::string numbers(std::initializer_list < float > list)
      {
         std::string str;
         for (float f : list)
         {
            char sz[32];
            std::snprintf(sz, sizeof(sz), " %g", f);
            str += sz;
         }
         return str;
      }


      static int characters(const ::string & str)
      {
         int n = 0;
         for (long long i = 0; i < str.length(); i += ::nano2d::utf8_character_length((unsigned char) str.begin()[i])) n++;
         return n;
      }


      void log(const std::string & str) { m_calla.push_back(str); }

      // The calls that begin with the prefix.
      std::vector < std::string > calls(const std::string & strPrefix) const
      {
         std::vector < std::string > stra;
         for (auto & str : m_calla) if (str.rfind(strPrefix, 0) == 0) stra.push_back(str);
         return stra;
      }

      bool has(const std::string & str) const
      {
         for (auto & s : m_calla) if (s == str) return true;
         return false;
      }


      void text_align(int iAlign) override { m_pstate->text_align = iAlign; }
      void font_size(float f) override { log("font_size" + numbers({ f })); }
      void font_face(const ::string & str) override { log(std::string("font_face ") + str.c_str()); }

      float text_bounds(float x, float y, const ::string & str, float * pfBounds) override
      {
         const float w = 10.f * (float) characters(str);
         const float dx = (m_pstate->text_align & 2) ? -w / 2.f : 0.f;
         if (pfBounds)
         {
            pfBounds[0] = x + dx; pfBounds[1] = y; pfBounds[2] = x + dx + w; pfBounds[3] = y + 20.f;
         }
         return x + dx + w;
      }

      int text_glyph_positions(float x, float y, const ::string & str, ::nano2d::glyph_position * ppositions, int iCapacity) override
      {
         const float dx = (m_pstate->text_align & 2) ? -5.f * (float) characters(str) : 0.f;
         int n = 0;
         for (long long i = 0; i < str.length() && n < iCapacity; n++)
         {
            auto & position = ppositions[n];
            position.str = str.begin() + i;
            position.x = x + dx + 10.f * (float) n;
            position.min_x = position.x;
            position.max_x = position.x + 10.f;
            i += ::nano2d::utf8_character_length((unsigned char) str.begin()[i]);
         }
         return n;
      }

      ::rectangle_type < float > text(float x, float y, const ::string & str) override
      {
         log("text" + numbers({ x, y }) + " '" + str.c_str() + "' " + hex(::nano2d::argb(m_uFill)));
         return {};
      }

      void fill_color(const ::color::color & color) override { m_uFill = ::nano2d::argb_of(color); log("fill_color " + hex(color)); }
      void stroke_color(const ::color::color & color) override { log("stroke_color " + hex(color)); }
      void fill_paint(const ::nano2d::paint & paint) override { log("fill_paint " + hex(paint.inner_color) + " " + hex(paint.outer_color)); }

      ::nano2d::paint linear_gradient(float, float, float, float, const ::color::color & color1, const ::color::color & color2) override
      {
         ::nano2d::paint paint;
         paint.inner_color = color1;
         paint.outer_color = color2;
         log("linear_gradient " + hex(color1) + " " + hex(color2));
         return paint;
      }

      ::nano2d::paint box_gradient(float, float, float, float, float, float, const ::color::color & color1, const ::color::color & color2) override
      {
         ::nano2d::paint paint;
         paint.inner_color = color1;
         paint.outer_color = color2;
         return paint;
      }

      void begin_path() override { log("begin_path"); }
      void rect(float x, float y, float w, float h) override { log("rect" + numbers({ x, y, w, h })); }
      void rounded_rect(float x, float y, float w, float h, float r) override { log("rounded_rect" + numbers({ x, y, w, h, r })); }
      void move_to(float x, float y) override { log("move_to" + numbers({ x, y })); }
      void line_to(float x, float y) override { log("line_to" + numbers({ x, y })); }
      void fill() override { log("fill"); }
      void stroke() override { log("stroke"); }
      void save() override { log("save"); }
      void restore() override { log("restore"); }
      void translate(float x, float y) override { log("translate" + numbers({ x, y })); }
      void intersect_scissor(float x, float y, float w, float h) override { log("intersect_scissor" + numbers({ x, y, w, h })); }
      void draw_image(float x, float y, float w, float h, ::image::image *) override { log("draw_image" + numbers({ x, y, w, h })); }


   };


} // namespace nanoui_test
