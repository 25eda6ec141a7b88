#pragma once


#include "veru/draw2d/graphics.h"

#include <vector>


namespace Gdiplus { class GpGraphics; class GpMatrix; class GpPath; class GpRegion; class GpStringFormat; }
struct HDC__;


namespace draw2d_gdiplus
{


   // A clip in the target's pixels: unlimited, or the union of whole-pixel rectangles.
   struct device_clip
   {

      bool m_bUnlimited = true;
      ::std::vector < ::rectangle_type < int > > m_rectanglea;

      // The parts of a device rectangle inside the clip, none of them empty.
      ::std::vector < ::rectangle_type < int > > pieces(const ::rectangle_type < int > & rectangle) const;

   };


   // The GDI+ drawing context over a bitmap, a memory device context or a given surface.
   class graphics :
      virtual public ::draw2d::graphics
   {
   public:


      ::Gdiplus::GpGraphics * m_pgraphics = nullptr;
      // Printer pages: never deleted here.
      HDC__ * m_hdcAttach = nullptr;
      HDC__ * m_hdcMemory = nullptr;
      // The last failed GDI+ status made through the surface.
      int m_iStatus = 0;


      graphics();
      ~graphics() override;


      void DeleteDC() override;
      virtual void attach(::Gdiplus::GpGraphics * pgraphics);
      virtual ::Gdiplus::GpGraphics * detach();
      void attach_os_data(void * posdata) override;
      void * detach_os_data() override;

      bool set_alpha_mode(::draw2d::enum_alpha_mode ealphamode) override;
      bool set_smooth_mode(::draw2d::enum_smooth_mode esmoothmode) override;
      bool set_interpolation_mode(::draw2d::enum_interpolation_mode einterpolationmode) override;
      bool set_compositing_quality(::draw2d::enum_compositing_quality ecompositingquality) override;
      bool set_text_rendering_hint(::draw2d::enum_text_rendering_hint etextrenderinghint) override;

      bool create_memory_graphics(::draw2d::graphics * pgraphicsCompatible = nullptr) override;
      using ::draw2d::graphics::set;
      bool set(::draw2d::bitmap * pbitmap) override;
      double get_dpix() override;
      double get_dpiy() override;
      bool flush() override;
      bool sync() override;

      // GDI+ clips in the intersect operations: the add hooks refuse and update_clip has nothing to do.
      bool update_clip() override;
      bool add_clip_item(::draw2d::clip_item * pclipitem) override;
      bool add_clip_polygon(const ::polygon_type < double > & polygon) override;
      bool add_clip_ellipse(const ::ellipse_type < double > & ellipse) override;
      bool add_clip_rectangle(const ::rectangle_type < double > & rectangle) override;

      using ::draw2d::graphics::line_to;
      bool line_to(double x, double y) override;
      using ::draw2d::graphics::draw_line;
      bool draw_line(double x1, double y1, double x2, double y2, ::draw2d::pen * ppen) override;
      using ::draw2d::graphics::draw_arc;
      bool draw_arc(const ::rectangle_type < double > & rectangle, double dStart, double dSweep) override;
      bool draw_lines(const ::point_type < double > * ppoints, long long iCount) override;
      using ::draw2d::graphics::draw_ellipse;
      bool draw_ellipse(const ::rectangle_type < double > & rectangle) override;
      using ::draw2d::graphics::fill_ellipse;
      bool fill_ellipse(const ::rectangle_type < double > & rectangle) override;
      bool draw_polygon(const ::point_type < double > * ppoints, long long iCount) override;
      bool fill_polygon(const ::point_type < double > * ppoints, long long iCount) override;
      using ::draw2d::graphics::draw_rectangle;
      bool draw_rectangle(const ::rectangle_type < double > & rectangle, ::draw2d::pen * ppen) override;
      using ::draw2d::graphics::fill_rectangle;
      void fill_rectangle(const ::rectangle_type < double > & rectangle, const ::color::color & color) override;
      bool fill_rectangle(const ::rectangle_type < double > & rectangle, ::draw2d::brush * pbrush) override;
      // An opaque colour over whole pixels, under no turn or scale and a clip of whole-pixel
      // rectangles or none: written straight into the target's pixels (GDI+ under Wine fills
      // them at 20 Mpixel/s, and walks every pixel of a clipped fill).
      bool fill_opaque_pixels(const ::rectangle_type < double > & rectangle, const ::color::color & color);
      // A colour of no alpha blended over the pixels leaves them all as they are; GDI+ would
      // still walk each one (a partial frame's transparent window background: 6 ms of 15).
      bool fills_no_pixel(const ::color::color & color);
      // The same for a path of whole-pixel rectangles only, filled by an opaque solid brush.
      bool fill_opaque_rectangles(::draw2d::path * ppath, ::draw2d::brush * pbrush);
      // A rectangle's outline by a centred, mitred, solid opaque pen whose edges fall on whole pixels.
      bool draw_opaque_outline(const ::rectangle_type < double > & rectangle, ::draw2d::pen * ppen);
      // A long open poly-line by a plain opaque pen, stroked in pieces cut across straight
      // runs at whole pixels (the back-end's cost follows each stroke's bounding box).
      bool draw_path_in_pieces(::draw2d::path * ppath, ::draw2d::pen * ppen);
      // A stroke by a plain opaque pen, under no turn or scale and a whole-pixel clip or none: the pixels of its
      // widened outline's region written straight into the target.
      bool draw_opaque_stroke_by_region(::draw2d::path * ppath, ::draw2d::pen * ppen);
      // The same when the stroke's box is large, where GDI+ under Wine costs by the box.
      bool draw_large_opaque_stroke(::draw2d::path * ppath, ::draw2d::pen * ppen);
      // An open poly-line of axis-aligned segments by a plain opaque pen whose edges fall on
      // whole pixels: written straight into the target's pixels.
      bool draw_opaque_axis_polyline(const ::point_type < double > * ppoints, long long iCount, ::draw2d::pen * ppen);
      // How GDI+ strokes this pen's right-angle joins here (probed once per width and mode).
      int join_rule(::draw2d::pen * ppen);

      ::color::color set_pixel(const ::point_type < double > & point, const ::color::color & color) override;
      ::color::color get_pixel(const ::point_type < double > & point) override;
      ::color::color blend_pixel(const ::point_type < double > & point, const ::color::color & color) override;

      bool get_os_matrix(::geometry2d::matrix & matrix) override;
      bool set_os_matrix(const ::geometry2d::matrix & matrix) override;
      int start_page() override;
      int end_page() override;
      int abort_doc() override;
      int end_doc() override;
      int save() override;
      bool restore(int iState) override;

      // GDI+'s FillModeWinding.
      virtual int get_fill_mode();

      // Image drawing (graphics_image.cpp): through image attributes when a colour matrix
      // applies; with the resized-copy switch on, through a copy kept with the picture.
      void draw_image_raw(const ::image::image_drawing & imagedrawing) override;
      // Without a clip, written straight into the target's pixels.
      void draw_opaque_picture(::image::image * pimage, const ::point_type < int > & point) override;
      ::image::image * in_place_pixels(::string & strClip) override;
      // A picture GDI+ would only move by whole pixels, blended straight into the target's pixels.
      bool blend_unscaled_picture(const ::image::image_drawing & imagedrawing, ::image::image * pimage, const ::rectangle_type < double > & rectangleSource, const ::rectangle_type < double > & rectangleTarget);
      // Where it goes: the device rectangles to write (one per piece of the clip) and the shift
      // from a device pixel to its source pixel.
      bool unscaled_picture_place(const ::image::image_drawing & imagedrawing, ::image::image * pimage, const ::rectangle_type < double > & rectangleSource, const ::rectangle_type < double > & rectangleTarget, ::std::vector < ::rectangle_type < int > > & rectangleaDevice, ::point_type < int > & pointSourceShift);


      // Text (graphics_text.cpp): measured sizes are kept in the font's text cache.
      ::size_type < double > get_text_extent(const ::string & strText) override;
      ::size_type < double > get_text_extent(const ::string & strText, long long n) override;
      ::size_type < double > get_text_extent_from(const ::string & strText, long long n) override;
      void get_text_metrics_into(::write_text::text_metric & textmetric) override;
      void text_out(double x, double y, const ::string & strText) override;
      void draw_text(const ::string & strText, ::rectangle_type < double > & rectangle, ::enum_align ealign, ::enum_draw_text edrawtext, bool bMeasure = false) override;
      ::collection::count get_character_extents(::numeric_array < double, 0x2000 > & daStart, ::numeric_array < double, 0x2000 > & daEnd, const ::string & strText, long long iFirst = 0, long long iCount = -1) override;


      // Paths, clipping and transforms (graphics_path.cpp, graphics_clip.cpp, graphics_transform.cpp).
      ::Gdiplus::GpPath * m_ppathBuilding = nullptr;
      ::Gdiplus::GpPath * m_ppathFinished = nullptr;

      void abort_path() override;
      int begin_path() override;
      int close_figure() override;
      void * end_path() override;
      int fill_path() override;
      int flatten_path() override;
      int stroke_and_fill_path() override;
      int stroke_path() override;
      int widen_path() override;
      virtual void check_path_target();
      bool draw_path(::draw2d::path * ppath) override;
      bool draw_path(::draw2d::path * ppath, ::draw2d::pen * ppen) override;
      bool fill_path(::draw2d::path * ppath) override;
      bool fill_path(::draw2d::path * ppath, ::draw2d::brush * pbrush) override;

      int get_clip_box(::rectangle_type < int > & rectangle) override;
      bool get_clip_box(::rectangle_type < double > & rectangle) override;
      bool reset_clip() override;
      using ::draw2d::graphics::intersect_clip;
      bool intersect_clip(::draw2d::path * ppath) override;
      bool intersect_clip(const ::pointer_array < ::draw2d::clip_item > & clipitema) override;
      bool intersect_clip(const ::polygon_type < double > & polygon) override;
      bool intersect_clip(const ::ellipse_type < double > & ellipse) override;
      bool intersect_clip(const ::rectangle_type < double > & rectangle) override;
      bool set_clip(::draw2d::path * ppath) override;
      virtual void set_clip_region(::draw2d::region * pregion);
      virtual void add_clip_item_to_path(::Gdiplus::GpPath * ppath, ::draw2d::clip_item * pclipitem);
      // A region of another back-end is replaced by a GDI+ copy of its geometry.
      virtual ::Gdiplus::GpRegion * get_gdiplus_region(::pointer < ::draw2d::region > & pregion);


   protected:


      void delete_surface();
      // Page unit pixels, the interface's hint 2 and smoothing 3, and the surface as word 0.
      void prepare_surface(::Gdiplus::GpGraphics * pgraphics);
      ::Gdiplus::GpGraphics * surface_or_throw();
      unsigned char * target_pixel(const ::point_type < double > & point);
      void record(int iStatus);
      // The origin's whole-pixel shift and the clip in device pixels when an opaque colour can
      // be written straight into the target (no turn or scale, a clip of whole-pixel
      // rectangles); GDI+'s pending drawing is flushed first.
      bool opaque_pixel_offset(const ::color::color & color, ::point_type < double > & pointOffset, device_clip & clip);
      // The world transform's shift when it neither turns nor scales.
      bool untransformed_shift(::point_type < double > & pointShift);
      // The clip shifted into device pixels; false unless it is unlimited or whole-pixel
      // rectangles.
      bool read_device_clip(const ::point_type < double > & pointShift, device_clip & clip);
      // Whether the clip is made of rectangles only, no curve or turned shape among them.
      bool clip_is_rectangles();
      // A path of one rectangle whose edges fall on whole device pixels, which clips as that rectangle.
      bool is_whole_pixel_rectangle_path(const ::draw2d::path * ppath, ::rectangle_type < double > & rectangle);
      // The clip's rectangles in world coordinates as text, empty without a clip; false when
      // the clip cannot be read.
      bool clip_text(::string & strClip);
      // The clip's rectangles in world coordinates, none with bUnlimited when there is no clip.
      bool read_clip(::std::vector < ::rectangle_type < double > > & rectanglea, bool & bUnlimited);
      void write_opaque_pixels(const ::rectangle_type < double > & rectangle, const ::point_type < double > & pointOffset, const ::color::color & color, const device_clip & clip);
      // The "log_fill_rectangle" property: large fills raise the current tracer's levels.
      void consult_fill_rectangle_log_switch(const ::rectangle_type < double > & rectangle);
      void delete_paths();
      // Records a failed status and throws.
      void record_or_throw(int iStatus);
      ::Gdiplus::GpPath * native_path_or_throw(::draw2d::path * ppath);
      bool combine_clip_path(::draw2d::path * ppath, int iCombineMode);
      // Scales the picture once into a copy of the placed size and draws the copy 1:1.
      void draw_image_resized_copy(const ::image::image_drawing & imagedrawing, ::image::image * pimage, const ::rectangle_type < double > & rectangleSource, const ::rectangle_type < double > & rectangleTarget);
      // The text's extent over a character range of its whole UTF-16 form.
      ::size_type < double > measure_character_range(const ::string & strText, long long iFirstByte, long long iEndByte);
      void add_text_outline(::Gdiplus::GpPath * ppath, const ::wstring & wstr, ::write_text::font * pfont, double x, double y, ::Gdiplus::GpMatrix * pmatrix, ::Gdiplus::GpStringFormat * pformat);
      void draw_native_image(const ::image::image_drawing & imagedrawing, ::image::image * pimage, const ::rectangle_type < double > & rectangleSource, const ::rectangle_type < double > & rectangleTarget);


   };


} // namespace draw2d_gdiplus
