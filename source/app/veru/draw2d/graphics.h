#pragma once


#include "veru/color/color.h"
#include "veru/draw2d/enum_mode.h"
#include "veru/draw2d/osdata_array.h"
#include "veru/draw2d/simple_chain.h"
#include "veru/geometry/matrix.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/image/image_drawer.h"
#include "veru/object/object.h"
#include "veru/write_text/drawer.h"


template < typename TYPE > class pointer_array;
template < typename COORDINATE > class polygon_type;
template < typename COORDINATE > struct ellipse_type;
namespace geometry2d { class item; class region; }
namespace image { class image; struct svg_picture; }
template < typename TYPE, int t_iTypeFlags > class numeric_array;
namespace write_text { class font; }
namespace user { class interaction; class redraw; class style_base; }
namespace aura { class draw_context; }
enum enum_element : long long;
namespace file { class path; }
namespace graphics { class buffer_item; class graphics; }


namespace draw2d
{


   class bitmap;
   class brush;
   class clip_item;
   class region;
   class path;
   class pen;


   // Bits of graphics::m_uPassFlags.
   enum enum_pass_flag : unsigned int
   {

      e_pass_flag_update = 2,
      e_pass_flag_draw = 4,

   };


   // The drawing context: its state and the composite operations, over the primitives
   // that a back-end supplies.
   // Also the head of a chain of draw contexts (its link is the first one).
   class graphics :
      virtual public ::object,
      virtual public ::write_text::drawer,
      virtual public ::image::image_drawer,
      public ::draw2d::osdata_array,
      public ::aura::simple_chain < ::aura::draw_context >
   {
   public:


      ::pointer < ::image::image > m_pimageAlphaBlend;
      ::point_type < double > m_pointAlphaBlend;
      // Not owned: the image that owns this context sets it.
      ::image::image * m_pimage = nullptr;
      double m_dDrawingFactor = 1.0;
      ::pointer < ::draw2d::bitmap > m_pbitmap;
      ::pointer < ::draw2d::pen > m_ppen;
      ::pointer < ::draw2d::brush > m_pbrush;
      // The owner the drawing department created this context for.
      ::pointer < ::particle > m_pparticleOwner;
      // Consulted before the element's own style when fonts come from a style.
      ::pointer < ::user::style_base > m_pstyle;
      // The draw context a control made current for the painters below it (kept for a scope).
      ::aura::draw_context * m_pdrawcontext = nullptr;
      ::point_type < double > m_point;
      ::draw2d::enum_alpha_mode m_ealphamode = e_alpha_mode_none;
      ::draw2d::enum_smooth_mode m_esmoothmode = e_smooth_mode_none;
      ::draw2d::enum_interpolation_mode m_einterpolationmode = e_interpolation_mode_none;
      ::draw2d::enum_compositing_quality m_ecompositingquality = e_compositing_quality_default;
      ::draw2d::enum_text_rendering_hint m_etextrenderinghint = e_text_rendering_hint_none;
      int m_iSpareMode = 0;
      double m_dScaleX = 1.0;
      double m_dScaleY = 1.0;
      ::point_type < double > m_pointOrigin;
      ::geometry2d::matrix m_matrixUser;
      // Pictures drawn at another size are scaled once into a copy kept with the picture.
      bool m_bResizedCopy = false;
      // What the element tree reads of a frame: drawing enabled, the switch that an element
      // clears for its subtree, the pass bits, the element being drawn with its rectangle, the
      // opacity, whether a redraw region applies and the frame's redraw record.
      bool m_bDraw = true;
      bool m_bDrawSubtree = true;
      unsigned int m_uPassFlags = 0;
      ::user::interaction * m_puserinteractionDraw = nullptr;
      ::rectangle_type < double > m_rectangleDraw;
      double m_dOpacity = 1.0;
      bool m_bRedrawRegion = true;
      ::pointer < ::user::redraw > m_predraw;
      // The window buffer and its frame a drawing step draws for, and the two markers of the
      // step (0 while the element tree is drawn, 1 in the finishing step).
      ::graphics::graphics * m_pgraphicsgraphics = nullptr;
      ::graphics::buffer_item * m_pbufferitem = nullptr;
      int m_iFinishingStepMarkerA = 0;
      int m_iFinishingStepMarkerB = 0;
      // The top-level element a drawing step draws; empty when the window has none.
      ::user::interaction * m_puserinteraction = nullptr;
      // What the last frame left in the context's two state records, let go before the next
      // element tree is drawn: the object the first held and the second's two counters.
      ::pointer < ::particle > m_pparticleStateHeld;
      int m_iStateCounterA = 0;
      int m_iStateCounterB = 0;


      graphics();
      ~graphics() override;


      // Context and back-end data.
      virtual bool draw_path(::draw2d::path * ppath);
      virtual bool draw_path(::draw2d::path * ppath, ::draw2d::pen * ppen);
      virtual bool set_default_render_modes();
      virtual bool has_os_data() const;
      virtual void attach_os_data(void * posdata);
      virtual void * detach_os_data();

      // Rendering modes: a back-end applies them and still stores the value.
      virtual bool set_alpha_mode(::draw2d::enum_alpha_mode ealphamode);
      virtual bool set_smooth_mode(::draw2d::enum_smooth_mode esmoothmode);
      virtual bool set_interpolation_mode(::draw2d::enum_interpolation_mode einterpolationmode);
      virtual bool set_compositing_quality(::draw2d::enum_compositing_quality ecompositingquality);
      virtual bool set_text_rendering_hint(::draw2d::enum_text_rendering_hint etextrenderinghint);
      virtual ::draw2d::enum_smooth_mode get_smoothing_mode() const;

      // Current objects and memory contexts.
      virtual bool set_solid_pen(double dWidth, const ::color::color & color);
      virtual ::draw2d::pen * get_current_pen() const;
      virtual ::draw2d::brush * get_current_brush() const;
      virtual ::draw2d::bitmap * get_current_bitmap() const;
      virtual bool create_memory_graphics(::draw2d::graphics * pgraphicsCompatible = nullptr);
      virtual void DeleteDC();

      // Selection; a null object throws and leaves the selection as it was.
      virtual bool set_solid_brush(const ::color::color & color);
      virtual bool set(const ::geometry2d::matrix & matrix);
      virtual bool set(::draw2d::bitmap * pbitmap);
      virtual void set(::draw2d::brush * pbrush);
      virtual void set(::draw2d::pen * ppen);
      virtual void set(::write_text::font * pfont);

      // Device properties.
      virtual double get_dpix();
      virtual double get_dpiy();
      virtual void set_spare_mode(int iSpareMode);
      virtual int get_spare_mode() const;
      virtual bool flush();
      virtual bool sync();
      virtual ::size_type < double > get_size() const;

      // Origin and scale: the effective transform is scale x user transform x origin.
      virtual ::size_type < double > get_scale() const;
      virtual ::point_type < double > get_origin() const;
      virtual ::point_type < double > set_origin(const ::point_type < double > & point);
      virtual ::point_type < double > set_origin(double x, double y);
      virtual ::point_type < double > offset_origin(double dx, double dy);
      virtual ::size_type < double > scale(double dNumerator, double dDenominator);

      // Clipping: the base turns every shape into the add hooks and update_clip; a back-end
      // implements those or overrides the intersect operations themselves.
      virtual int get_clip_box(::rectangle_type < int > & rectangle);
      virtual bool get_clip_box(::rectangle_type < double > & rectangle);
      virtual bool reset_clip();
      // The clip becomes the one rectangle of device pixels, whatever the transform; false
      // where the back-end cannot read its transform (the base).
      virtual bool clip_to_device_rectangle(const ::rectangle_type < int > & rectangle);
      // A drawing step starts from here: identity transform, full opacity, drawing on.
      virtual void reset_state();
      // The frame the finishing step finished; nothing here.
      virtual void set_finished_buffer_item(::graphics::buffer_item * pitem);
      virtual bool intersect_clip(::draw2d::path * ppath);
      virtual bool intersect_clip(const ::pointer_array < ::draw2d::clip_item > & clipitema);
      virtual void intersect_clip(const ::pointer_array < ::pointer_array < ::draw2d::clip_item > > & clipitemaa);
      virtual bool intersect_clip(const ::polygon_type < double > & polygon);
      virtual bool intersect_clip(const ::ellipse_type < double > & ellipse);
      virtual bool intersect_clip(const ::rectangle_type < double > & rectangle);
      // Turns a geometry region into a drawing region in place; a drawing region stays as it is.
      virtual ::draw2d::region * defer_create_region(::pointer < ::geometry2d::region > & pregion);
      virtual bool update_clip_if(bool bUpdate);
      virtual bool update_clip();
      virtual bool add_clip_item(::draw2d::clip_item * pclipitem);
      // A null item and kinds other than none, rectangle, ellipse, polygon and 13 answer false.
      virtual bool intersect_clip(::geometry2d::item * pitem);
      virtual bool add_clip_polygon(const ::polygon_type < double > & polygon);
      virtual bool add_clip_ellipse(const ::ellipse_type < double > & ellipse);
      virtual bool add_clip_rectangle(const ::rectangle_type < double > & rectangle);

      // Lines and arcs; angles in radians.
      virtual ::point_type < double > get_current_point();
      virtual void move_to(double x, double y);
      virtual bool line_to(const ::point_type < double > & point);
      virtual bool line_to(double x, double y);
      virtual bool draw_line(double x1, double y1, double x2, double y2, ::draw2d::pen * ppen);
      virtual bool draw_line(double x1, double y1, double x2, double y2);
      virtual bool draw_arc(const ::rectangle_type < double > & rectangle, double dStart, double dSweep);
      virtual bool draw_arc(double x, double y, double cx, double cy, double dStart, double dSweep);
      virtual bool draw_arc(const ::rectangle_type < double > & rectangle, const ::point_type < double > & point1, const ::point_type < double > & point2);
      virtual bool draw_arc(double l, double t, double r, double b, double x1, double y1, double x2, double y2);
      virtual bool draw_lines(const ::point_type < double > * ppoints, long long iCount);

      // Ellipses.
      virtual bool fill_and_draw_ellipse(const ::rectangle_type < double > & rectangle);
      virtual bool fill_and_draw_ellipse(double l, double t, double r, double b);
      virtual bool draw_ellipse(const ::rectangle_type < double > & rectangle);
      virtual bool draw_ellipse(double l, double t, double r, double b);
      virtual bool fill_ellipse(const ::rectangle_type < double > & rectangle);
      virtual bool fill_ellipse(double l, double t, double r, double b);

      // Polygons.
      virtual bool fill_and_draw_polygon(const ::point_type < double > * ppoints, long long iCount);
      virtual bool draw_polygon(const ::point_type < double > * ppoints, long long iCount);
      virtual bool fill_polygon(const ::point_type < double > * ppoints, long long iCount);
      virtual bool fill_and_draw_poly_polygon(const ::point_type < double > * ppoints, const int * piCounts, long long iPolygonCount);
      virtual void draw_poly_polygon(const ::point_type < double > * ppoints, const int * piCounts, long long iPolygonCount);
      virtual void fill_poly_polygon(const ::point_type < double > * ppoints, const int * piCounts, long long iPolygonCount);

      // Rectangles.
      virtual bool fill_and_draw_rectangle(const ::rectangle_type < double > & rectangle);
      virtual bool draw_rectangle(const ::rectangle_type < double > & rectangle, ::draw2d::pen * ppen);
      virtual bool draw_rectangle(const ::rectangle_type < double > & rectangle);
      virtual void fill_rectangle(const ::rectangle_type < double > & rectangle, const ::color::color & color);
      virtual bool fill_rectangle(const ::rectangle_type < double > & rectangle, ::draw2d::brush * pbrush);
      virtual bool fill_rectangle(const ::rectangle_type < double > & rectangle);
      virtual void fill_inset_rectangle(const ::rectangle_type < double > & rectangle, const ::color::color & color);

      // Pixels of the target image.
      virtual ::color::color set_pixel(const ::point_type < double > & point, const ::color::color & color);
      virtual ::color::color get_pixel(const ::point_type < double > & point);
      virtual ::color::color blend_pixel(const ::point_type < double > & point, const ::color::color & color);

      // Transforms.
      virtual ::geometry2d::matrix & get(::geometry2d::matrix & matrix) const;
      virtual bool append(const ::geometry2d::matrix & matrix);
      virtual bool prepend(const ::geometry2d::matrix & matrix);
      virtual bool update_matrix();
      virtual bool get_os_matrix(::geometry2d::matrix & matrix);
      virtual bool set_os_matrix(const ::geometry2d::matrix & matrix);
      // A picture whose pixels are each opaque or clear, placed 1:1 at a device position inside
      // the clip: its opaque pixels replace the target's.
      virtual void draw_opaque_picture(::image::image * pimage, const ::point_type < int > & point);
      // The target's mapped pixels, to be read and written in place once what the back-end
      // still holds is drawn, with the clip described in the text (empty: no clip); null when
      // the clip cannot be described (the base: always null).
      virtual ::image::image * in_place_pixels(::string & strClip);

      // Path bracket: the back-end builds a current path and keeps the last finished one;
      // the base does nothing.
      virtual void abort_path();
      virtual int begin_path();
      virtual int close_figure();
      // The back-end's finished native path.
      virtual void * end_path();
      virtual int fill_path();
      virtual int flatten_path();
      virtual int stroke_and_fill_path();
      virtual int stroke_path();
      virtual int widen_path();
      // Drawing paths.
      virtual bool fill_path(::draw2d::path * ppath);
      virtual bool fill_path(::draw2d::path * ppath, ::draw2d::brush * pbrush);
      virtual bool fill_and_draw_path(::draw2d::path * ppath);
      virtual bool set_clip(::draw2d::path * ppath);
      // Printing: a back-end prints pages on its attached device context.
      virtual int start_page();
      virtual int end_page();
      virtual int abort_doc();
      virtual int end_doc();

      // Text (graphics_text.cpp): layouts over the drawer's primitives.
      using ::write_text::drawer::get_text_extent;
      // The size of the first n bytes, and of the text from byte n on.
      virtual ::size_type < double > get_text_extent(const ::string & strText, long long n);
      virtual ::size_type < double > get_text_extent_from(const ::string & strText, long long n);
      // The extra flag is the back-end's: the shipped one writes the measured bounds back.
      virtual void draw_text(const ::string & strText, ::rectangle_type < double > & rectangle, ::enum_align ealign, ::enum_draw_text edrawtext, bool bMeasure = false);
      // 1 drawn, 0 nothing fits, 255 no text or no font.
      virtual int draw_text_ex(const ::string & strText, const ::rectangle_type < double > & rectangle, ::enum_align ealign, ::enum_draw_text edrawtext, ::write_text::font * pfontPrefix = nullptr);
      // One start and one end per byte; answers the number of starts.
      virtual ::collection::count get_character_extents(::numeric_array < double, 0x2000 > & daStart, ::numeric_array < double, 0x2000 > & daEnd, const ::string & strText, long long iFirst = 0, long long iCount = -1);
      // Text at a point, through the alpha-blend mask when one is set.
      void text_out(double x, double y, const ::string & strText) override;
      // False when there is no mask, no text or no overlap: the caller then draws plainly.
      virtual bool text_out_alpha_blend(double x, double y, const ::string & strText);
      // The file registered for the family and style by the "system" font enumeration; empty
      // when none is.
      virtual ::file::path get_font_file_path(const ::string & strFamily, int iWeight, bool bItalic);
      // The element's font for the part and state under this context's style, else the element's.
      virtual void set_font_from_style(::user::interaction * pinteraction, ::enum_element eelement, int iState);
      // Realises the font for this context and copies its stored metrics.
      void get_text_metrics_into(::write_text::text_metric & textmetric) override;
      // The first line that fits the rectangle's width; more lines fit below when bMore.
      virtual void word_break_step(::string & strLine, ::string & strRest, bool & bMore, const ::rectangle_type < int > & rectangle);

      // Saved states.
      virtual int save();
      virtual bool restore(int iState);

      // Image drawing: the size truncated, and the mask test.
      ::size_type < int > image_drawer_size() override;
      bool has_alpha_blend() override;

      // Composite shapes over the primitives (graphics_shapes.cpp). Edge and corner sets:
      // 1 left, 2 top, 4 right, 8 bottom.
      virtual void draw_inset_3d_border(const ::rectangle_type < double > & rectangle, const ::color::color & colorTopLeft, const ::color::color & colorBottomRight, double dWidth = 1.0, int eborder = 15);
      virtual void draw_inset_border(const ::rectangle_type < double > & rectangle, const ::color::color & color, double dWidth = 1.0, int eborder = 15);
      virtual void frame_rectangle(const ::rectangle_type < double > & rectangle, const ::color::color & color, int iWidth);
      virtual void draw_3d_rectangle(const ::rectangle_type < int > & rectangle, const ::color::color & colorTopLeft, int iOpacityTopLeft, const ::color::color & colorBottomRight, int iOpacityBottomRight);
      virtual void fill_rectangle_aliased(const ::rectangle_type < double > & rectangle, const ::color::color & color);
      // Nothing is outlined when twice the radius exceeds the width or the height.
      virtual bool draw_round_rectangle(const ::rectangle_type < double > & rectangle, ::draw2d::pen * ppen, double dRadius);
      virtual bool draw_round_rectangle(const ::rectangle_type < double > & rectangle, ::draw2d::pen * ppen, double dRadius, int eborder);
      virtual bool fill_round_rectangle(const ::rectangle_type < double > & rectangle, ::draw2d::brush * pbrush, double dRadius);
      virtual bool fill_round_rectangle(const ::rectangle_type < double > & rectangle, const ::color::color & color, double dRadius);
      virtual bool fill_and_draw_round_rectangle(const ::rectangle_type < double > & rectangle, double dRadius);
      virtual void draw_error_line(double x1, double y, double x2, bool bWavy);
      virtual void draw_symbol(const ::rectangle_type < double > & rectangle, int iSymbol);

      // SVG outlines in a one-pixel green pen (graphics_svg.cpp).
      virtual void draw_svg(const char * pszSvg, int x, int y, int cx, int cy);
      virtual void draw_svg(const ::image::svg_picture * psvgpicture, int x, int y, int cx, int cy);
      virtual void draw_svg_path(const float * pfPoints, int iPointCount, bool bClosed, float fTolerance, const ::color::color & color);
      virtual void draw_svg_path_points(const float * pfPoints, int iPointCount, bool bClosed);

      // The alpha-blend mask (graphics_image.cpp): false when it does not cover the target.
      bool draw_with_alpha_blend(const ::image::image_drawing & imagedrawing) override;
      // Through the mask when it covers the target, else the back-end's drawing.
      void draw_drawing(const ::image::image_drawing & imagedrawing) override;
      // The box both cover; an edge beyond the other's by less than the double epsilon stays.
      static bool intersect_rectangle(::rectangle_type < double > & rectangle, const ::rectangle_type < double > & rectangleA, const ::rectangle_type < double > & rectangleB);

      // A context draws only once a back-end gave it a surface.
      bool is_ok() override;
      long long finalize() override;


   protected:


      // One line of draw_text_ex: false when nothing was drawn; else the text becomes the rest
      // and the rectangle's top moves below the line.
      bool draw_text_ex_line(::string & str, ::rectangle_type < double > & rectangle, ::enum_align ealign, ::enum_draw_text edrawtext, ::write_text::font * pfontPrefix);
      void draw_prefixed_text(double x, double y, const ::string & str, long long iPrefix, ::write_text::font * pfontPrefix);
      // The longest whole-character beginning with "..." that fits; "..." alone when none does.
      ::string end_ellipsis_text(const ::string & str, double dWidth);
      ::string last_line_with_ellipsis(const ::string & str, long long iWidth);


   };


} // namespace draw2d
