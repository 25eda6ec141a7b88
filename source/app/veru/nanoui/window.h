#pragma once


#include "veru/nanoui/kept_picture.h"
#include "veru/nanoui/widget.h"

#include <atomic>


namespace image { class image; }


namespace nanoui
{


   class PopupButton;


   // A movable panel inside a screen with an optional title bar, dragged by its header; it
   // keeps the pop-up buttons whose pop-ups stand open beside it, so that they move along.
   class Window :
      public ::nanoui::Widget
   {
   public:


      ::pointer_array < ::nanoui::PopupButton > m_popupbuttonaOpen;
      bool m_bCenterPending = false;
      float m_fTitleMinX = 0.f;
      float m_fTitleMinY = 0.f;
      float m_fTitleMaxX = 0.f;
      float m_fTitleMaxY = 0.f;
      ::string m_strTitle;
      ::pointer < ::nanoui::Widget > m_pwidgetButtonPanel;
      bool m_bModal = false;
      // The body is backed by the theme's fill made opaque: nothing under the window shows
      // through its texts.
      bool m_bOpaqueBody = false;
      bool m_bDragging = false;
      ::point_type < int > m_pointDragStartMouse;
      ::point_type < int > m_pointDragStartPosition;
      ::point_type < int > m_pointLastDrawn;
      // What a frame left of the window: a partial frame puts it back instead of drawing the
      // window's widgets while nothing in the window asked to be drawn again or changed the
      // state they are drawn from.
      ::nanoui::kept_picture m_keptpicture;
      std::atomic < unsigned long long > m_uRedrawsAsked{ 0 };


      explicit Window(::nanoui::Widget * pwidgetParent, const ::string & strTitle = {});
      ~Window() override;


      ::string title() const { return m_strTitle; }
      ::nanoui::Widget * button_panel();

      // Pop-ups recompute where they stand; the window itself stays where it is.
      virtual void refresh_placement();


      void detach() override;
      bool mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers) override;
      bool mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & sizeRelative, bool bButton, long long iModifiers) override;
      bool mouse_enter_event(const ::point_type < int > & point, bool bEnter, long long iModifiers) override;
      bool scroll_event(const ::point_type < int > & point, const ::size_type < float > & sizeDelta) override;
      void defer_layout(::nano2d::context * pcontext) override;
      ::size_type < int > preferred_size(::nano2d::context * pcontext, bool bRecalculate = true) override;
      void perform_layout(::nano2d::context * pcontext, bool bRecalculate = true) override;
      void draw(::nano2d::context * pcontext) override;
      void on_redraw_asked() override;


      // The header height the layouts reserve: the theme's when the window shows a title.
      int title_height();
      // Sums up what the window and its widgets are drawn from besides their own contents,
      // which they ask to be drawn again when it changes.
      unsigned long long kept_picture_signature();
      void draw_window_and_widgets(::nano2d::context * pcontext);
      bool put_back_kept_picture(::nano2d::context * pcontext, unsigned long long uSignature);
      // The frame's pixels, the window's rectangle in them cleared for it to draw on, when
      // this frame draws all of the window and keeps what it draws.
      ::image::image * begin_keeping_picture(::nano2d::context * pcontext);


   };


} // namespace nanoui
