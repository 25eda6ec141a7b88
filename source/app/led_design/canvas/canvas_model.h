#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/nanoui/in_place_edit_mapper.h"
#include "veru/object/particle.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/size_type.h"

#include <vector>


class app_layer;
class boxes_layer;
class connector;
class project;
class snake;
class Global;


// A point field that holds this is unset.
constexpr ::point_i32 no_point{ -10000, -10000 };

constexpr bool is_point_set(const ::point_i32 & point) { return point != no_point; }


// Held keys of a mouse event (either key of a pair).
constexpr unsigned long long e_key_word_shift = 0x300000000ull;
constexpr unsigned long long e_key_word_control = 0xC00000000ull;
constexpr unsigned long long e_key_word_alt = 0x3000000000ull;


// Edges of a picture layer that a resize drags.
enum enum_resize_edge : long long
{
   e_resize_edge_none = -1,
   e_resize_edge_top = 0,
   e_resize_edge_bottom = 1,
   e_resize_edge_left = 2,
   e_resize_edge_right = 3,
};


// The overlay drawn for the current layer, the first that applies.
enum enum_canvas_overlay : int
{
   e_canvas_overlay_none,
   e_canvas_overlay_raster_label,
   e_canvas_overlay_band,
   e_canvas_overlay_outline,
};


// An outline rectangle as the canvas draws it: origin and size.
struct canvas_box
{

   int x = 0;
   int y = 0;
   int width = 0;
   int height = 0;

   constexpr bool is_zero() const { return x == 0 && y == 0 && width == 0 && height == 0; }
   constexpr bool operator == (const canvas_box &) const = default;

};


// Where one frame of the canvas goes, in the parent's pixels under the translation.
struct canvas_frame_placement
{

   ::point_i32 m_pointTranslation;
   bool m_bFrame = false;
   bool m_bBorder = false;
   ::rectangle_type < float > m_rectangleBorder;
   ::rectangle_type < float > m_rectangleFrame;

};


// The drawn outline of the current layer: its rectangle before the turn and the turn.
struct canvas_outline
{

   float m_fLeft = 0.0f;
   float m_fTop = 0.0f;
   float m_fWidth = 0.0f;
   float m_fHeight = 0.0f;
   float m_fRotation = 0.0f;

};


// The canvas of the design tool without its widget: the view (zoom, pan, scale), the mapping
// between mouse, raster and layer pixels, the gestures that select, move, resize and edit
// layers, and what each frame draws where. The canvas widget forwards its events here and
// draws what these operations compute; what reaches beyond the model (the window, the main
// screen, the power window, the in-place editor) goes through the virtual hooks.
class canvas_model :
   virtual public ::particle,
   public ::nanoui::in_place_edit_mapper
{
public:


   bool m_bLive = false;
   // Not owning: the main screen holds the controller.
   ::Global * m_pglobal = nullptr;
   float m_fZoom = 1.0f;
   float m_fScale = 1.0f;
   long long m_iResizeEdge = e_resize_edge_none;
   ::point_i32 m_pointResizeDelta = no_point;
   ::canvas_box m_rectResizePreview;
   ::point_i32 m_pointMoveDelta = no_point;
   ::point_i32 m_pointBandStart;
   ::point_i32 m_pointBandEnd;
   bool m_bBandAdds = false;
   bool m_bBandActive = false;
   bool m_bLabelHover = false;
   ::point_i32 m_pointLabelAnchor = no_point;
   ::point_i32 m_pointLabelStart;
   ::point_i32 m_pointPan{ 280, 0 };
   ::point_i32 m_pointPanAnchor = no_point;
   ::point_i32 m_pointPanStart;
   ::point_i32 m_pointMouse;
   // The layer a band, move or resize began on: its release changes no other layer that
   // became current on the way (the one dragged deleted, another chosen).
   ::pointer < ::app_layer > m_playerGesture;


   explicit canvas_model(::Global * pglobal);
   ~canvas_model() override;


   // The widget's position in its parent; the parent's pixels are the drawing's.
   virtual ::point_i32 get_position();
   virtual void redraw_window();
   virtual void redraw_widget();
   // Rectangles of the widget's own pixels, the rest of the window kept as it stands.
   virtual void redraw_rectangles(const ::std::vector < ::rectangle_i32 > & rectangles);
   // The main screen makes the layer current; here the project's selection changes.
   virtual void select_layer(long long iIndex);
   virtual void reload_lists();
   virtual void update_amperes();
   virtual void set_cursor(int iKind);
   // The widget's in-place-edit click handling; true when it took the click.
   virtual bool in_place_edit_click(::connector * pconnector, bool bDown, unsigned char uFlag);


   ::project * get_project() const;
   ::pointer < ::app_layer > get_current_layer() const;
   ::pointer < ::boxes_layer > get_current_screen_layer() const;


   // Mouse to raster: (m - pan) / scale; raster to the layer's own unturned pixels.
   ::point_type < float > to_layer_local(const ::point_i32 & pointMouse, ::app_layer * player) const;
   ::point_type < float > to_layer_local(const ::point_i32 & pointMouse) const;
   // The top-most shown layer under the mouse, -1 for none.
   virtual long long layer_at(const ::point_i32 & pointMouse) const;
   ::size_i32 get_preferred_size() const;
   ::rectangle_type < double > raster_label_rectangle();
   bool is_over_raster_label(const ::point_i32 & pointMouse);

   // Snaps the current layer's proposed offset to the raster edges, then to other layers.
   void snap_position(int & x, int & y);
   // Where a move dragged so far puts the layer, snapped.
   void moved_position(::app_layer * player, int & x, int & y);
   void snap_to_raster_edges(::app_layer * player, int & x, int & y, bool & bSnappedX, bool & bSnappedY) const;
   void snap_to_layer(::app_layer * player, ::app_layer * playerOther, int & x, int & y, bool & bSnappedX, bool & bSnappedY) const;

   // A marker's layer pixels to canvas pixels, unturned; canvas pixels to layer pixels.
   ::point_type < float > map_to_widget(const ::point_type < float > & point);
   ::point_type < float > map_from_widget(const ::point_type < float > & point);
   // Both corners through map_to_widget.
   void map_in_place_edit_rectangle(::rectangle_type < float > & rectangleOut, const ::rectangle_type < float > & rectangle, ::nanoui::in_place_edit * pedit) override;
   ::point_type < float > map_in_place_edit_point(const ::point_type < float > & point, ::nanoui::in_place_edit * pedit) override;
   ::pointer < ::connector > connector_at(const ::point_i32 & pointMouse);
   // A click on no marker ends every marker edit of the current screen layer.
   void on_in_place_edit_none();

   // The zoom drawn: 0.25 to 1.0, stored back.
   void clamp_zoom();
   // The zoom clamped and the scale the canvas draws and maps the mouse with: 1 on the live
   // canvas, whatever its zoom.
   void take_drawn_scale();
   // The pan the canvas draws and maps the mouse with: none on the live canvas, whose pan a
   // drag there still moves unseen.
   ::point_i32 drawn_pan() const;
   // Step by step as a frame is drawn; each may change the scale and the preview.
   ::canvas_frame_placement place_frame(bool bFrameImage);
   // The snake whose custom path the hover highlight follows, null when none is edited.
   ::snake * custom_path_hover_snake();
   bool hover_cabinet_rectangle(::rectangle_type < float > & rectangle);
   bool is_mouse_over() const;
   // The cabinet's canvas rectangle relative to the layer's corner, half cabinets halved.
   ::rectangle_type < float > cabinet_canvas_rectangle(::boxes_layer * player, int iColumn, int iRow) const;
   // The cabinet of a port just begun (its only cabinet), where the port-start marker goes.
   bool new_port_cabinet_rectangle(::snake * psnake, ::rectangle_type < float > & rectangle) const;
   enum_canvas_overlay current_overlay();
   ::rectangle_i32 band_rectangle();
   // The outline of the current layer as dragged so far; keeps it as the resize preview.
   ::canvas_outline layer_outline();
   // The same outline, nothing kept.
   ::canvas_outline dragged_outline();
   // The widget's pixels the outline's pen and handles cover: a strip along each edge, or
   // the bounds of a turned outline.
   ::std::vector < ::rectangle_i32 > outline_rectangles();

   void on_mouse_enter(bool bEnter);
   bool on_scroll(float fWheelY);
   bool on_mouse_motion(const ::point_i32 & pointMouse, const ::point_i32 & pointRelative, unsigned long long uKeys);
   bool on_mouse_button(const ::point_i32 & pointMouse, int iButton, bool bDown, unsigned char uFlag, unsigned long long uKeys);
   // Letting go of the key that started a move or resize (Shift for a screen layer, Control
   // for a picture) cancels it: the button's release then applies nothing.
   void cancel_drag_for_released_keys(unsigned long long uKeysReleased);


protected:


   void on_button_down(const ::point_i32 & pointMouse, int iButton, unsigned long long uKeys);
   void on_button_up();
   void start_band(::boxes_layer * player, const ::point_i32 & pointMouse);
   void end_band(::boxes_layer * player);
   void grab(::app_layer * player, const ::point_i32 & pointMouse);
   void end_move(::app_layer * player);
   void end_resize(::app_layer * player);
   void drag_raster_label(const ::point_i32 & pointMouse);
   void save_logo_if(::app_layer * player);


};
