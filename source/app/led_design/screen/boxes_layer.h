#pragma once


#include "led_design/layer/app_layer.h"
#include "led_design/screen/boxes_layer_description.h"
#include "led_design/screen/snake.h"


class connector;
class connector_list;
class centre_marks_stamp;
class marker_stamps;
class base_pixels;
struct centre_marks_key;
template < typename TYPE, int t_iTypeFlags > class numeric_array;
template < typename COORDINATE > struct rectangle_type;
using cabinet_key_array = ::numeric_array < unsigned int, 0x2000 >;
namespace nanoui { class in_place_edit_mapper; }
namespace nano2d { class context; class shape_cache; class text_masks; }
template < typename COORDINATE > struct point_type;


// Counts are bounded to what a 16-bit cabinet key holds, cabinet sides to a size that keeps
// a layer's pixel size within 32 bits.
constexpr int MAXIMUM_CABINET_COUNT = 65535;
constexpr int MAXIMUM_CABINET_PIXELS = 16384;


// Text alignment flags of the vector context, as the labels pass them.
enum enum_label_align : int
{
   e_label_align_left = 1,
   e_label_align_centre = 2,
   e_label_align_right = 4,
   e_label_align_top = 8,
   e_label_align_middle = 16,
   e_label_align_bottom = 32,
};


// How far in from the screen's left or right and top or bottom edge a label is anchored.
constexpr int LABEL_MARGIN_X = 10;
constexpr int LABEL_MARGIN_Y = 5;


// Bits of m_iCornersMode.
enum enum_corner : int
{
   e_corner_top_left = 1,
   e_corner_top_right = 2,
   e_corner_bottom_left = 4,
   e_corner_bottom_right = 8,
};


extern const char * const LAYER_FONT_FACE;


// An LED screen: a grid of equal cabinets with its wiring, power and display settings.
class boxes_layer :
   public ::app_layer,
   public ::BoxesLayerDescription
{
public:


   ::snake m_snakeData{ this, &m_descriptionData, false };
   ::snake m_snakePower{ this, &m_descriptionPower, true };
   bool m_bEditDataPath = true;
   ::pointer < ::connector_list > m_pconnectorsP;
   ::pointer < ::connector_list > m_pconnectorsR;
   ::pointer < ::connector_list > m_pconnectorsS;


   boxes_layer();
   ~boxes_layer() override;


   void set_default_colors() override;
   void set_defaults() override;
   ::string get_custom_path() override;
   void set_custom_path(const ::scoped_string & scopedstr) override;
   ::string get_power_custom_path() override;
   void set_power_custom_path(const ::scoped_string & scopedstr) override;
   void after_load() override;
   int get_width() override;
   int get_height() override;
   int get_pixel_width() override;
   int get_pixel_height() override;
   int get_type() override;
   bool read_key(const ::scoped_string & scopedstrKey, const ::scoped_string & scopedstrValue) override;
   ::property_set write_keys() override;
   ::pointer < ::subparticle > clone() override;
   void on_initialize(long long iA, long long iB, long long iC) override;
   void draw(::nano2d::context * pcontext, const ::layer_error_callback & callbackError) override;


   float get_effective_columns() const;
   float get_effective_rows() const;
   float get_screen_weight() const;
   // 0 when the volts or phases give no current.
   float get_total_amperes() const;
   // Columns x rows, less the excluded keys when asked; never below 0 (keys outside the
   // grid are counted too).
   long long get_cabinet_count(bool bLessExcluded) const;
   // "17.39A | 230V | 1 Phase".
   ::string get_power_label_text() const;


   void create_connector_lists();
   // Every marker edit of the layer ends, its editor closed and nothing committed; true when
   // one was open.
   bool end_marker_edits();
   ::pointer < ::connector > get_connector(::snake * psnake, long long n, bool bSender, bool bReceiver);
   ::pointer < ::connector > ensure_connector(::connector_list * plist, const ::string_array & straNames, long long n, bool bReceiver, ::snake * psnake);
   void name_connectors(::snake * psnake, const ::string_array & straNames, bool bReceiver);
   // A screen read larger than an offscreen can be made keeps as many columns and rows as
   // fit, and the user is told: an offscreen that cannot be made stops the whole frame.
   void bound_drawn_size();
   void bound_halved_counts();
   // A name larger than its cabinet shows no more of itself and is rasterised glyph by glyph
   // for seconds: the names are drawn at most as large as a cabinet's larger side, and a
   // file asking for more is read so, with a finding.
   int names_font_size_limit() const;
   int boxes_names_font_size() const;
   void bound_names_font_size();
   // As drawn, the widest name also fits its cabinet's width.
   int names_drawn_font_size(::nano2d::context * pcontext);
   // The same holds for labels and the screen: the label and layer name sizes are drawn at
   // most as large as the screen is high, a file asking for more is read so with a finding,
   // and each drawing fits its texts within the screen's margins.
   int labels_font_size_limit() const;
   void bound_labels_font_sizes();
   void collect_connector_names(::string_array & straNames, ::connector_list * plist);
   ::pointer < ::connector > connector_at(const ::point_type < float > & point, ::nanoui::in_place_edit_mapper * pmapper);


   // Hit tests in layer pixels. They find exactly the cabinets the row-by-row walk would,
   // without visiting the others: a grid may hold 65535 cabinets a side.
   // The key of the cabinet whose interior holds the point; false on a border or outside.
   bool cabinet_at(float x, float y, unsigned int & uKey) const;
   // Every cabinet whose edges, cut to integers, overlap the rectangle, row by row.
   ::cabinet_key_array hit_test(const ::rectangle_type < int > & rectangle) const;
   // Toggles the cabinet under the point in the excluded set; whether it is excluded now,
   // true when no cabinet is there.
   bool trigger_for_exclude_boxes(float x, float y);
   // Adds the cabinet under the point to the snake's custom path, or cuts the path there.
   void trigger_for_override_path(::snake * psnake, float x, float y, bool bRemove);
   // Excluded or included together, as a rubber band ends.
   void set_boxes_excluded(const ::cabinet_key_array & keya, bool bExclude);
   // Begins a new port of the snake's custom path, only after a port of two cabinets or more.
   bool begin_custom_port(::snake * psnake);
   // The path whose custom path is on and edited: data while the data tool edits, else power.
   ::snake * edited_custom_snake();
   // Whether a data or power custom path uses column (row) n or beyond, column 0 included.
   bool custom_paths_reach_column(int n) const;
   bool custom_paths_reach_row(int n) const;
   // Removes the data and power custom paths that reach column (row) n or beyond.
   void remove_custom_paths_from_column(int n);
   void remove_custom_paths_from_row(int n);


   // Drawing, in layer pixels with the origin at the first cabinet's top left corner.
   // Everything the layer shows, onto a context that already draws on its offscreen; a path
   // whose limit cannot be met is switched off and its text passed to the callback.
   void draw_layer(::nano2d::context * pcontext, const ::layer_error_callback & callbackError);
   void _draw_boxes(::nano2d::context * pcontext);
   void _draw_boxes_grid(::nano2d::context * pcontext);
   void _draw_boxes_pixel_grid(::nano2d::context * pcontext);
   void _draw_boxes_names(::nano2d::context * pcontext);
   void draw_labels(::nano2d::context * pcontext);
   void draw_center_cross(::nano2d::context * pcontext);
   void draw_center_circle(::nano2d::context * pcontext);
   // Circle, diagonals and dashed cross; written from their kept pixels into the offscreen
   // the layer is drawing on when they are unchanged.
   void draw_centre_marks(::nano2d::context * pcontext);
   // A port marker's shape written from its kept pixels into the offscreen the layer is
   // drawing on; false when it must be drawn (`draw` centres it at a point on a context).
   // While `draw` draws on the layer's offscreen, the records its labels are kept in; else null.
   ::nano2d::shape_cache * labels_shape_cache();
   bool stamp_marker(::nano2d::context * pcontext, int iShape, int iSize, const ::color::color & color, float x, float y, const std::function < void(::nano2d::context *, float, float) > & draw);
   void draw_anchored_label(::nano2d::context * pcontext, int iOffsetY, const ::string & strText, const ::color::color & colorText, const ::color::color & colorBox, const ::string & strFontFace, int iFontSize, int iAlign);
   // The marks' line width as drawn: the settings take any number, and the drawing back-end
   // fails on a pen of millions of pixels; drawn as a file can hold it, 0 to the largest side.
   int circle_width() const;
   int center_circle_radius();
   // Where a label with these alignment flags is anchored.
   ::point_type < int > label_anchor(int iAlign);
   ::string get_screen_diagonal_text() const;
   // The size, metric, feet, weight and diagonal lines that are switched on, in order.
   ::string_array description_lines();
   ::string info_line_text();
   // The raster coordinates of one corner pixel (an enum_corner bit).
   ::string corner_text(int iCorner);


private:


   ::pointer < ::centre_marks_stamp > m_pcentremarksstamp;
   ::pointer < ::marker_stamps > m_pmarkerstamps;
   // The records of the layer's labels and port markers' labels, from one draw to the next.
   ::pointer < ::nano2d::shape_cache > m_pshapecacheLabels;
   // The coverage of the layer's texts: names over cabinets of new colours are not drawn again.
   ::pointer < ::nano2d::text_masks > m_ptextmasks;
   ::pointer < ::base_pixels > m_pbasepixels;
   // The offscreen `draw` has the context drawing on, while it draws.
   ::image::image * m_pimageMarksTarget = nullptr;
   // The offscreen `draw` reuses still holds the last draw's pixels: the base clears it.
   bool m_bOffscreenToClear = false;

   bool stamp_centre_marks(::nano2d::context * pcontext, ::image::image * pimageTarget);
   // Every cabinet that is not excluded with its colour or tint, row by row.
   void for_each_box_colour(const std::function < void(float fLeft, float fTop, float fRight, float fBottom, const ::color::color & color) > & visit);
   bool write_opaque_boxes(::nano2d::context * pcontext);
   // Cabinets, grid, names and centre marks: copied from the kept pixels when they were
   // drawn from the same settings, else drawn (and kept, while `draw` is drawing).
   void draw_base(::nano2d::context * pcontext);
   // The offscreen for `draw`: cleared, unless the kept base will cover all of it.
   ::pointer < ::image::image > offscreen_for_base(::nano2d::context * pcontext, int iWidth, int iHeight);
   void draw_base_steps(::nano2d::context * pcontext, bool bCentreMarks = true);
   // Clears the offscreen when it still holds the last draw's pixels.
   void clear_offscreen_left();
   // Kept opaque centre marks are written over the kept base rather than kept in it, so
   // that a change of the marks leaves the base as it is.
   bool centre_marks_stand_apart();
   // The drawing state the base steps leave, for the steps after them.
   void leave_base_state(::nano2d::context * pcontext);
   void keep_centre_marks(::image::image * poffscreen);
   ::centre_marks_key get_centre_marks_key();

   // The legacy single cabinet colour of older texts.
   void read_legacy_box_color(const ::scoped_string & scopedstrValue);


};
