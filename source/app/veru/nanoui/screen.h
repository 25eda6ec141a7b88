#pragma once


#include "veru/appearance/appearance.h"
#include "veru/nanoui/widget.h"
#include "veru/task/time.h"


namespace draw2d { class graphics; }
namespace nano2d { class draw2d_context; class font_sink; class shape_cache; class text_masks; }
namespace user { class interaction; }


namespace nanoui
{


   class Window;


   // The root of a widget tree and the drawing-and-input delegate of one element: it routes
   // the element's events into the tree and draws the tree once per frame.
   class Screen :
      public ::nanoui::Widget,
      public ::appearance::appearance
   {
   public:


      ::pointer < ::user::interaction > m_phost;
      ::pointer < ::nanoui::Widget > m_pwidgetCapture;
      ::pointer_array < ::nanoui::Widget > m_focuspath;
      ::pointer < ::nanoui::Widget > m_pwidgetDragSource;
      ::pointer < ::nano2d::font_sink > m_pfontsink;
      // Pictures of the shapes the last frames drew, so that unchanged widgets are copied.
      ::pointer < ::nano2d::shape_cache > m_pshapecache;
      // Each text the screen draws, kept as its coverage from its first draw.
      ::pointer < ::nano2d::text_masks > m_ptextmasks;
      long long m_iModifiers = 0;
      ::point_type < int > m_pointMouse;
      ::pointer < ::nanoui::Widget > m_pwidgetPressed;
      bool m_bDragActive = false;
      ::pointer < ::nanoui::Widget > m_pwidgetDrag;
      ::pointer < ::nanoui::Widget > m_pwidgetRelease;
      bool m_bRedrawSuspended = false;
      bool m_bRedrawRequested = false;
      ::veru::time m_timeLastInteraction;
      unsigned int m_uBackgroundColor = 0xff514c4c;
      // The graphics the last frame was finished on, at the screen's size then; any input,
      // redraw request or change of the tree since marks that picture stale.
      ::pointer < ::draw2d::graphics > m_pgraphicsLastFrame;
      ::size_type < int > m_sizeLastFrame;
      bool m_bChangedSinceFrame = true;
      // A widget of this frame draws under one of its painting rectangles alone.
      bool m_bClipOneRectangle = false;


      Screen(::user::interaction * phost, const ::size_type < int > & size);
      ~Screen() override;


      virtual void draw_all(::nano2d::context * pcontext);
      virtual void draw_background(::nano2d::context * pcontext);
      virtual void on_before_draw(::nano2d::context * pcontext);
      virtual void draw_contents(::nano2d::context * pcontext);
      virtual void on_after_draw(::nano2d::context * pcontext);
      virtual bool is_pressed_widget(::nanoui::Widget * pwidget);
      virtual bool on_resize(const ::size_type < int > & size);
      virtual bool allow_mouse_press(::nanoui::Widget * pwidget);
      virtual void on_close();
      virtual void update_focus(::nanoui::Widget * pwidget);
      virtual void release_focus_path(::nanoui::Widget * pwidget);
      virtual void set_mouse_capture(::nanoui::Widget * pwidget);

      // The clock of the tooltips; throws when it cannot be read.
      virtual ::veru::time current_time();


      void set_size(const ::size_type < int > & size) override;
      bool mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers) override;
      void release_mouse_capture() override;
      bool keyboard_event(long long iKey, long long iScanCode, int iAction, long long iModifiers, const ::string & strText) override;
      bool keyboard_character_event(unsigned int uCharacter) override;
      void set_need_layout() override;
      void draw(::nano2d::context * pcontext) override;


      void set_interaction(::user::interaction * pinteraction) override;
      ::size_type < int > get_preferred_size(::draw2d::graphics * pgraphics) override;
      void on_layout(::draw2d::graphics * pgraphics) override;
      void on_draw(::draw2d::graphics * pgraphics) override;
      bool on_mouse_enter(const ::point_type < int > & point, long long iModifiers) override;
      bool on_mouse_leave() override;
      bool on_button_down(long long iButtonKind, const ::point_type < int > & point, long long iModifiers, bool bFlag) override;
      bool on_button_up(long long iButtonKind, const ::point_type < int > & point, long long iModifiers) override;
      bool on_mouse_move(const ::point_type < int > & point, bool bLeftButton, long long iModifiers) override;
      bool on_mouse_wheel(const ::point_type < int > & point, double dx, double dy) override;
      bool on_key_down(long long iKey, long long iScanCode, long long iModifiers, const ::string & strText) override;
      bool on_key_up(long long iKey, long long iScanCode, long long iModifiers) override;
      bool on_character(unsigned int uCharacter) override;
      bool keeps_last_frame(::draw2d::graphics * pgraphics) override;


      void dispose_window(::nanoui::Widget * pwindow);
      void raise_window(::nanoui::Widget * pwindow);
      void draw_widgets(::nano2d::context * pcontext);

      // A drawing context over the graphics with the screen's fonts.
      ::pointer < ::nano2d::draw2d_context > create_context(::draw2d::graphics * pgraphics);
      // Seconds since the last interaction.
      double seconds_since_interaction();
      // The tooltip's opacity after t seconds without interaction.
      static float tooltip_opacity(double t);


   protected:


      void create_resources();
      ::point_type < int > relative_to(::nanoui::Widget * pwidget, const ::point_type < int > & point);
      void end_drag_capture();
      // A pop-up of the window that stands before it in the drawing order; none when none does.
      ::nanoui::Widget * popup_below(::nanoui::Widget * pwindow);
      void draw_tooltip(::nano2d::context * pcontext);
      // Whether a frame now would draw a tooltip.
      bool tooltip_pending();


   };


} // namespace nanoui
