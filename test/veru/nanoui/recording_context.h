#pragma once


#include "veru/nano2d/context.h"
#include "veru/nano2d/paint.h"
#include "veru/nano2d/state.h"

#include <cstdio>
#include <string>
#include <vector>


namespace nanoui_test
{


   // Writes every drawing call with its numbers into a list; texts measure 10 wide a byte.
   class recording_context :
      public ::nano2d::context
   {
   public:


      std::vector < std::string > m_calla;
      float m_fFontSize = 0.f;


      recording_context()
      {
         m_pstate = ::pointer < ::nano2d::state >::adopt(new ::nano2d::state());
         m_pstate->reset();
      }


      static std::string numbers(std::initializer_list < double > list)
      {
         std::string str;
         for (auto d : list)
         {
            char sz[32];
            std::snprintf(sz, sizeof(sz), "%g", d);
            str += str.empty() ? "" : ",";
            str += sz;
         }
         return str;
      }

      static std::string colour(const ::color::color & color)
      {
         return numbers({ (double) color.m_uchRed, (double) color.m_uchGreen, (double) color.m_uchBlue, (double) color.m_uchAlpha });
      }

      void log(const std::string & str) { m_calla.push_back(str); }

      // The calls that begin with the text.
      std::vector < std::string > calls_of(const std::string & strPrefix) const
      {
         std::vector < std::string > stra;
         for (auto & str : m_calla)
         {
            if (str.rfind(strPrefix, 0) == 0)
            {
               stra.push_back(str);
            }
         }
         return stra;
      }

      void save() override { log("save"); }
      void restore() override { log("restore"); }
      void translate(float x, float y) override { log("translate " + numbers({ x, y })); }
      void rotate(float f) override { log("rotate " + numbers({ f })); }
      void stroke_width(float f) override { log("stroke_width " + numbers({ f })); }
      void stroke_color(const ::color::color & color) override { log("stroke_color " + colour(color)); }
      void fill_color(const ::color::color & color) override { log("fill_color " + colour(color)); }
      void fill_paint(const ::nano2d::paint &) override { log("fill_paint"); }
      void font_size(float f) override { m_fFontSize = f; log("font_size " + numbers({ f })); }
      void font_face(const ::string & str) override { log(std::string("font_face ") + str.c_str()); }
      void text_align(int i) override { m_pstate->text_align = i; log("text_align " + std::to_string(i)); }
      void begin_path() override { log("begin_path"); }
      void move_to(float x, float y) override { log("move_to " + numbers({ x, y })); }
      void line_to(float x, float y) override { log("line_to " + numbers({ x, y })); }
      void close_path() override { log("close_path"); }
      void path_winding(int i) override { log("path_winding " + std::to_string(i)); }
      void rect(float x, float y, float w, float h) override { log("rect " + numbers({ x, y, w, h })); }
      void rounded_rect(float x, float y, float w, float h, float r) override { log("rounded_rect " + numbers({ x, y, w, h, r })); }
      void circle(float x, float y, float r) override { log("circle " + numbers({ x, y, r })); }
      void fill() override { log("fill"); }
      void stroke() override { log("stroke"); }
      void intersect_scissor(float x, float y, float w, float h) override { log("intersect_scissor " + numbers({ x, y, w, h })); }

      ::nano2d::paint box_gradient(float x, float y, float w, float h, float r, float f, const ::color::color & color1, const ::color::color & color2) override
      {
         log("box_gradient " + numbers({ x, y, w, h, r, f }) + " " + colour(color1) + " " + colour(color2));
         return {};
      }

      ::nano2d::paint linear_gradient(float sx, float sy, float ex, float ey, const ::color::color & color1, const ::color::color & color2) override
      {
         log("linear_gradient " + numbers({ sx, sy, ex, ey }) + " " + colour(color1) + " " + colour(color2));
         return {};
      }

      ::rectangle_type < float > text(float x, float y, const ::string & str) override
      {
         log("text " + numbers({ x, y }) + " " + str.c_str());
         return {};
      }

      float text_bounds(float x, float y, const ::string & str, float * pfBounds) override
      {
         const float w = 10.f * (float) str.length();
         if (pfBounds)
         {
            pfBounds[0] = x; pfBounds[1] = y; pfBounds[2] = x + w; pfBounds[3] = y + 20.f;
         }
         return x + w;
      }


   };


} // namespace nanoui_test
