#pragma once


#include "veru/collection/numeric_array.h"
#include "veru/collection/pointer_array.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/nano2d/paint.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array_fwd.h"


namespace image { class image; }


namespace nano2d
{


   class state;
   class text_box;


   // The path-and-paint drawing interface. The base keeps the state record, the transform
   // arithmetic and the path-command buffer, and composes text boxes from the text
   // operations; an implementation gives the drawing itself.
   class context :
      virtual public ::particle
   {
   public:


      struct cached_path
      {
         float * fill_vertices = nullptr;
         int fill_count = 0;
         float * stroke_vertices = nullptr;
         int stroke_count = 0;
      };


      struct path_cache
      {
         cached_path * paths = nullptr;
         int count = 0;
      };


      struct parameters
      {
      };


      ::pointer < ::nano2d::state > m_pstate;
      ::pointer_array < ::nano2d::state > m_statea;
      parameters m_parameters;
      float * m_pfCommands = nullptr;
      int m_iCommandsCapacity = 0;
      int m_iCommandCount = 0;
      float m_fCommandX = 0.f;
      float m_fCommandY = 0.f;
      path_cache * m_ppathcache = nullptr;


      context();
      ~context() override;


      virtual ::nano2d::state * current_state();
      virtual void * parameter_block();
      virtual void dump_path_cache();
      virtual void measure_texts(float & fWidth, float & fHeight, const ::string_array & stra);
      virtual void reserved_a();
      virtual void reserved_b();
      virtual void reserved_c();
      virtual void composite_operation(int iOperation);
      virtual void composite_blend_function(int iSource, int iDestination);
      virtual void composite_blend_function_separate(int iSourceRgb, int iDestinationRgb, int iSourceAlpha, int iDestinationAlpha);
      virtual void save();
      virtual void restore();
      virtual void reset();
      virtual void shape_antialias(int iEnabled);
      virtual void stroke_color(const ::color::color & color);
      virtual void stroke_paint(const ::nano2d::paint & paint);
      virtual void fill_color(const ::color::color & color);
      virtual void fill_paint(const ::nano2d::paint & paint);
      virtual void miter_limit(float fLimit);
      virtual void stroke_width(float fWidth);
      virtual void line_cap(int iCap);
      virtual void line_join(int iJoin);
      virtual void global_alpha(float fAlpha);
      virtual void reset_transform();
      virtual void transform(float a, float b, float c, float d, float e, float f);
      virtual void translate(float x, float y);
      virtual void rotate(float fAngle);
      virtual void skew_x(float fAngle);
      virtual void skew_y(float fAngle);
      virtual void scale(float x, float y);
      virtual void current_transform(float * pfTransform);
      virtual int create_image(const ::string & strPath);
      virtual int reserved_q();
      virtual int create_image_rgba(int iWidth, int iHeight, int iUnused, const void * pPixels, int iStride);
      virtual void update_image(int iImage, const void * pPixels);
      virtual void image_size(int iImage, int & iWidth, int & iHeight);
      virtual void delete_image(int iImage);
      virtual void reserved_r(int i);
      virtual ::nano2d::paint linear_gradient(float sx, float sy, float ex, float ey, const ::color::color & color1, const ::color::color & color2);
      virtual ::nano2d::paint box_gradient(float x, float y, float w, float h, float r, float fUnused, const ::color::color & color1, const ::color::color & color2);
      virtual ::nano2d::paint radial_gradient(float cx, float cy, float rx, float ry, const ::color::color & color1, const ::color::color & color2);
      virtual ::nano2d::paint image_pattern(float x, float y, float w, float h, float fUnused, float fAlpha, int iImage);
      virtual ::nano2d::paint image_pattern_from_image(float x, float y, float w, float h, float fUnused, float fAlpha, ::image::image * pimage);
      virtual void scissor(float x, float y, float w, float h);
      virtual void intersect_scissor(float x, float y, float w, float h);
      virtual void reset_scissor();
      virtual void begin_path();
      virtual void move_to_point(const ::point_type < float > & point);
      virtual void move_to(float x, float y);
      virtual void line_to_point(const ::point_type < float > & point);
      virtual void line_to(float x, float y);
      virtual void reserved_s();
      virtual void reserved_t();
      virtual void reserved_u();
      virtual void close_path();
      virtual void path_winding(int iDirection);
      virtual void arc(float cx, float cy, float r, float a0, float a1, int iDirection);
      virtual void rect(float x, float y, float w, float h);
      // The rectangle with its outline's colour and width, for the graphics' outline of it.
      virtual void reserved_w(float x, float y, float w, float h, const ::color::color & color, float fWidth);
      virtual void rounded_rect(float x, float y, float w, float h, float r);
      virtual void reserved_d();
      virtual void ellipse(float cx, float cy, float rx, float ry);
      virtual void circle(float cx, float cy, float r);
      virtual void fill();
      virtual void stroke();
      virtual int reserved_e();
      virtual int reserved_f();
      virtual int reserved_g();
      virtual int reserved_h();
      virtual int reserved_i();
      virtual int reserved_j();
      virtual void reserved_k();
      virtual void reserved_l();
      virtual void font_size(float fSize);
      virtual void reserved_m();
      virtual void reserved_n();
      virtual void reserved_o();
      virtual void text_align(int iAlign);
      virtual void reserved_p();
      virtual void font_face(const ::string & strFace);
      virtual void state_switch(bool bOn);
      virtual ::rectangle_type < float > text(float x, float y, const ::string & str);
      virtual void draw_text_box(float x, float y, ::nano2d::text_box * ptextbox);
      virtual float text_bounds(float x, float y, const ::string & str, float * pfBounds);
      virtual void text_box_bounds(float x, float y, ::nano2d::text_box * ptextbox, float * pfBounds);
      virtual void text_character_offsets(::numeric_array < double > & daLeft, ::numeric_array < double > & daRight, const ::string & str, int iStart, int iEnd);
      virtual int text_glyph_positions(float x, float y, const ::string & str, ::nano2d::glyph_position * ppositions, int iCapacity);
      virtual void text_metrics(float * pfAscender, float * pfDescender, float * pfLineHeight);
      virtual ::pointer < ::nano2d::text_box > break_text(const ::string & str, float fWidth);
      virtual void append_commands(float * pfCommands, int iCount);
      virtual void draw_image(float x, float y, float w, float h, ::image::image * pimage);


   protected:


      // The state transform := the state transform after s (s applies first).
      void compose_transform(const float * s);


   };


} // namespace nano2d
