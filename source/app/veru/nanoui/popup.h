#pragma once


#include "veru/nanoui/window.h"


namespace nanoui
{


   enum enum_popup_side : int
   {

      e_popup_side_left = 0,
      e_popup_side_right = 1,

   };


   // A small window beside its button's window, with an arrow pointing at the button; its
   // place is recomputed from that window on every frame.
   class Popup :
      public ::nanoui::Window
   {
   public:


      // Not counted: the window holds the button that holds this pop-up.
      ::nanoui::Window * m_pwindowParent;
      ::point_type < int > m_pointAnchor;
      int m_iAnchorOffset = 30;
      int m_iAnchorSize = 15;
      ::nanoui::enum_popup_side m_eside = e_popup_side_right;


      Popup(::nanoui::Widget * pwidgetParent, ::nanoui::Window * pwindowParent);
      ~Popup() override;


      void set_visible(bool bVisible) override;
      void perform_layout(::nano2d::context * pcontext, bool bRecalculate = true) override;
      void draw(::nano2d::context * pcontext) override;
      // The shadow all around and the anchor on its side.
      int drawing_margin() override;
      void refresh_placement() override;


   };


} // namespace nanoui
