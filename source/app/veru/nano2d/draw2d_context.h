#pragma once


#include "veru/collection/pair_map.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/state.h"

#include <string>


namespace draw2d { class graphics; class pen; class brush; class path; }
namespace write_text { class font; }
namespace image { class image_context; }
namespace geometry2d { class matrix; }


namespace nano2d
{


   class font_sink;
   class shape_cache;
   class text_masks;
   struct glyph_text;


   // The vector context carried out on a draw2d graphics; one lives for one drawing or
   // measuring pass.
   class draw2d_context :
      virtual public ::nano2d::context
   {
   public:


      class draw2d_state :
         virtual public ::nano2d::state
      {
      public:


         ::pointer < ::draw2d::pen > pen;
         ::pointer < ::draw2d::brush > brush;
         ::pointer < ::draw2d::path > path;
         // What the path was built from, in the context's own terms, and the user-space
         // rectangle it lies in: the shape cache's key and bounds.
         ::numeric_array < double > shape;
         ::rectangle_type < double > shape_bounds;
         bool shape_bounded = false;


         draw2d_state();
         ~draw2d_state() override;


      };


      // A gradient (brush) or an image pattern (image, opacity and target rectangle).
      class paint_image
      {
      public:


         int handle = 0;
         ::pointer < ::draw2d::brush > brush;
         ::pointer < ::image::image > image;
         unsigned char opacity = 0;
         ::rectangle_type < double > rectangle;
         // The gradient's opacity (1 when both its colours are opaque, else 0), kind and arguments.
         ::numeric_array < double > key;


      };


      ::pointer < ::draw2d::graphics > m_pgraphics;
      ::pointer < ::nano2d::font_sink > m_pfontsink;
      ::pointer < ::nano2d::shape_cache > m_pshapecache;
      ::pointer < ::nano2d::text_masks > m_ptextmasks;
      // The font the last select_font gave the graphics.
      ::pointer < ::write_text::font > m_pfontSelected;
      int m_iFillPaintHandle = -1;
      int m_iNextPaintHandle = 1;
      ::pair_map < int, paint_image > m_mapPaintImage;


      draw2d_context();
      ~draw2d_context() override;


      void set_graphics(::draw2d::graphics * pgraphics);
      void set_font_sink(::nano2d::font_sink * pfontsink);
      // Fills and outlines of opaque paint then come from the cache's pictures.
      void set_shape_cache(::nano2d::shape_cache * pshapecache);
      // Texts in opaque colours over opaque pixels then come from the kept coverage.
      void set_text_masks(::nano2d::text_masks * ptextmasks);


      virtual ::pointer < ::write_text::font > get_font();
      virtual ::pointer < ::nano2d::state > create_state();
      virtual paint_image * new_paint_image();
      virtual void select_font();


      draw2d_state * draw2d_current_state();


      void save() override;
      void restore() override;
      void stroke_color(const ::color::color & color) override;
      void stroke_paint(const ::nano2d::paint & paint) override;
      void fill_color(const ::color::color & color) override;
      void fill_paint(const ::nano2d::paint & paint) override;
      void stroke_width(float fWidth) override;
      void translate(float x, float y) override;
      void rotate(float fAngle) override;
      ::nano2d::paint linear_gradient(float sx, float sy, float ex, float ey, const ::color::color & color1, const ::color::color & color2) override;
      ::nano2d::paint box_gradient(float x, float y, float w, float h, float r, float fUnused, const ::color::color & color1, const ::color::color & color2) override;
      ::nano2d::paint radial_gradient(float cx, float cy, float rx, float ry, const ::color::color & color1, const ::color::color & color2) override;
      int create_image(const ::string & strPath) override;
      int create_image_rgba(int iWidth, int iHeight, int iUnused, const void * pPixels, int iStride) override;
      void update_image(int iImage, const void * pPixels) override;
      void image_size(int iImage, int & iWidth, int & iHeight) override;
      void delete_image(int iImage) override;
      ::nano2d::paint image_pattern(float x, float y, float w, float h, float fUnused, float fAlpha, int iImage) override;
      ::nano2d::paint image_pattern_from_image(float x, float y, float w, float h, float fUnused, float fAlpha, ::image::image * pimage) override;
      void scissor(float x, float y, float w, float h) override;
      void intersect_scissor(float x, float y, float w, float h) override;
      void reset_scissor() override;
      void begin_path() override;
      void move_to(float x, float y) override;
      void line_to(float x, float y) override;
      void close_path() override;
      void path_winding(int iDirection) override;
      void arc(float cx, float cy, float r, float a0, float a1, int iDirection) override;
      void rect(float x, float y, float w, float h) override;
      void rounded_rect(float x, float y, float w, float h, float r) override;
      void ellipse(float cx, float cy, float rx, float ry) override;
      void fill() override;
      void stroke() override;
      void font_size(float fSize) override;
      void text_align(int iAlign) override;
      void font_face(const ::string & strFace) override;
      void state_switch(bool bOn) override;
      void draw_image(float x, float y, float w, float h, ::image::image * pimage) override;
      ::rectangle_type < float > text(float x, float y, const ::string & str) override;
      float text_bounds(float x, float y, const ::string & str, float * pfBounds) override;
      void text_character_offsets(::numeric_array < double > & daLeft, ::numeric_array < double > & daRight, const ::string & str, int iStart, int iEnd) override;
      int text_glyph_positions(float x, float y, const ::string & str, ::nano2d::glyph_position * ppositions, int iCapacity) override;
      void text_metrics(float * pfAscender, float * pfDescender, float * pfLineHeight) override;


      // The graphics' text operations with its current font (virtual so that a test can
      // measure without a back-end).
      struct font_metrics
      {
         double m_dHeight = 0.0;
         double m_dAscent = 0.0;
         double m_dDescent = 0.0;
         double m_dInternalLeading = 0.0;
         double m_dExternalLeading = 0.0;
      };
      virtual ::size_type < double > graphics_text_extent(const ::string & str);
      virtual void graphics_draw_text(const ::string & str, const ::rectangle_type < double > & rectangle, int iAlign);
      // The same on any graphics, with the font and brush selected in it.
      static void draw_text_on(::draw2d::graphics * pgraphics, const ::string & str, const ::rectangle_type < double > & rectangle, int iAlign);
      virtual void graphics_character_offsets(::numeric_array < double > & daLeft, ::numeric_array < double > & daRight, const ::string & str, int iStart, int iEnd);
      virtual font_metrics graphics_text_metrics();


   protected:


      ::point_type < float > alignment_offset(float w, float h) const;


      paint_image & paint_image_of(int iHandle);
      // The system's image context, which keeps the images behind the ids; null without one.
      ::image::image_context * image_context();
      ::pointer < ::image::image > image_of_id(int iImage);
      ::pointer < ::draw2d::brush > create_brush();
      void fill_with_image(const paint_image & paintimage);
      // Draws the current path through the shape cache; false when it must be drawn directly.
      bool draw_cached_shape(const ::numeric_array < double > & daPaint, ::draw2d::brush * pbrush, ::draw2d::pen * ppen);
      // The key's start: the device transform, the graphics' settings and the target's size;
      // false without a cache or a target picture.
      bool begin_cache_key(std::string & strKey, ::geometry2d::matrix & matrix);
      static ::rectangle_type < double > device_bounds(const ::geometry2d::matrix & matrix, const ::rectangle_type < double > & bounds, double dPad);
      static double device_scale(const ::geometry2d::matrix & matrix);
      // Draws the text laid out in the rectangle through the shape cache's records; false when
      // it must be drawn directly.
      bool draw_recorded_text(const ::string & str, const ::rectangle_type < double > & rectangle);
      // Draws the text laid out in the rectangle from its kept coverage; false when it must be
      // drawn otherwise.
      bool draw_masked_text(const ::string & str, const ::rectangle_type < double > & rectangle);
      // The text's characters for the kept coverage, each drawn alone in the selected font.
      ::nano2d::glyph_text glyph_text_of(const ::string & str, const std::string & strLayoutKey, double dLineHeight);
      // The selected font as a key's part.
      void append_font_key(std::string & strKey) const;
      // With a path the path adds the shape; without, the graphics fills and outlines it.
      void add_or_draw_shape(int iStep, const ::rectangle_type < double > & rectangle, bool (::draw2d::path::* padd)(const ::rectangle_type < double > &), bool (::draw2d::graphics::* pdraw)(const ::rectangle_type < double > &));


   };


   // The interface's alignment codes as the draw2d codes the state stores.
   int stored_text_align(int iAlign);


} // namespace nano2d
