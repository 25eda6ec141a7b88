#pragma once


#include "led_design/canvas/canvas_model.h"
#include "veru/nanoui/widget.h"


class live_output_window;


// The canvas widget: shows the controller's frame zoomed and panned, draws the overlays of
// the current layer and forwards the mouse to the canvas model. The main screen holds one,
// the live output screen another (live: scale 1, no pan, no border).
class MainImpact :
   public ::nanoui::Widget,
   public ::canvas_model
{
public:


   // The monitor the live output was last asked for; -1 for hidden.
   ::collection::index m_iLiveOutputScreen = -1;
   // The raster's frame and border as the last frame drew them, in the widget's pixels;
   // empty before the first.
   ::rectangle_i32 m_rectangleDesignDrawn;


   MainImpact(::Global * pglobal, ::nanoui::Widget * pwidgetParent);
   ~MainImpact() override;


   ::point_i32 get_position() override;
   void redraw_window() override;
   void redraw_widget() override;
   // Asked only outside the right panel, which lies over the canvas and paints every pixel of
   // its own: what changes under it never shows.
   void redraw_rectangles(const ::std::vector < ::rectangle_i32 > & rectangles) override;
   // The canvas pixels the right panel covers, none when it is hidden.
   ::rectangle_i32 covered_rectangle();
   // The raster as the last frame drew it and as the next will, its outline and the
   // rectangles given.
   void redraw_design(const ::std::vector < ::rectangle_i32 > & rectanglesBefore);
   // Where the canvas draws marks of the current layer over the design: its outline while
   // the outline's key is held, the raster while a band is dragged or the pointer's custom
   // path marks lie on it; the whole canvas before the first frame.
   ::std::vector < ::rectangle_i32 > current_layer_mark_rectangles();
   // Where a frame placed so draws the raster's frame and border, in the widget's pixels.
   ::rectangle_i32 design_rectangle(const ::canvas_frame_placement & placement);
   void record_design_drawn(const ::canvas_frame_placement & placement);
   void reload_lists() override;
   // The main screen's power window shows the new total current.
   void update_amperes() override;
   // On the main screen the screen makes the layer current.
   void select_layer(long long iIndex) override;
   void set_cursor(int iKind) override;
   bool in_place_edit_click(::connector * pconnector, bool bDown, unsigned char uFlag) override;

   // A click on no marker ends every marker edit; one on a marker ends the others first.
   void on_in_place_edit_select(::nanoui::in_place_edit * pedit, bool bDown, bool bFlag) override;
   void on_in_place_editor_created(::nanoui::in_place_edit * pedit) override;
   void map_in_place_edit_rectangle(::rectangle_type < float > & rectangleOut, const ::rectangle_type < float > & rectangle, ::nanoui::in_place_edit * pedit) override;
   ::point_type < float > map_in_place_edit_point(const ::point_type < float > & point, ::nanoui::in_place_edit * pedit) override;

   bool mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers) override;
   bool mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & sizeRelative, bool bButton, long long iModifiers) override;
   bool mouse_enter_event(const ::point_type < int > & point, bool bEnter, long long iModifiers) override;
   bool scroll_event(const ::point_type < int > & point, const ::size_type < float > & sizeDelta) override;
   // Under the window's lock, which its drawing holds while it reads the layers too.
   long long layer_at(const ::point_i32 & pointMouse) const override;
   ::size_type < int > preferred_size(::nano2d::context * pcontext, bool bRecalculate = true) override;
   void draw(::nano2d::context * pcontext) override;

   // Shows the live output full screen on monitor iMonitor, or hides it for -1. The window
   // is made once, on the first monitor chosen; a monitor the display does not list changes
   // nothing.
   void set_live_output_screen(::collection::index iMonitor);
   static void request_live_output_frame(::live_output_window * pwindow);

   void draw_second(::nano2d::context * pcontext);
   void draw_frame(::nano2d::context * pcontext, bool bFrame, const ::canvas_frame_placement & placement, int iFrameImage);
   void draw_custom_path_hover(::nano2d::context * pcontext);
   void draw_path_start_marker(::nano2d::context * pcontext, ::snake * psnake);
   void draw_overlay(::nano2d::context * pcontext);
   void draw_layer_outline(::nano2d::context * pcontext);


};
