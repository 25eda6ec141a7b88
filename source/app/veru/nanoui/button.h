#pragma once


#include "veru/collection/address_array.h"
#include "veru/color/color.h"
#include "veru/nanoui/widget.h"


class action_context;
namespace image { class image; }


namespace nanoui
{


   // Bits of a button's flags.
   constexpr int e_button_normal = 1;
   constexpr int e_button_radio = 2;
   constexpr int e_button_toggle = 4;
   constexpr int e_button_popup = 8;
   constexpr int e_button_right = 16;


   // Where the icon stands against the caption.
   constexpr int e_icon_position_left = 0;
   constexpr int e_icon_position_left_centered = 1;
   constexpr int e_icon_position_right_centered = 2;
   constexpr int e_icon_position_right = 3;


   // The push button: a rounded gradient with a caption and an optional icon (an image handle
   // below 1024, a glyph of the "icons" face from 1024); flags make it radio, toggle, pop-up or
   // right-button.
   class Button :
      public ::nanoui::Widget
   {
   public:


      ::string m_strCaption;
      float m_fTextWidth = -1.f;
      float m_fIconWidth = -1.f;
      float m_fFontSizeMeasured = -1.f;
      int m_iIcon;
      int m_iIconPosition = e_icon_position_left_centered;
      bool m_bPushed = false;
      int m_iFlags = e_button_normal;
      ::color::color m_colorBackground{ 0, 0, 0, 0 };
      ::color::color m_colorText{ 0, 0, 0, 0 };
      ::function < void() > m_callback;
      ::pointer < ::image::image > m_pimageNormal;
      ::pointer < ::image::image > m_pimagePushed;
      ::pointer < ::image::image > m_pimageDisabled;
      ::pointer < ::image::image > m_pimageHover;
      ::function < void(bool) > m_callbackChange;
      // The radio group; when empty the sibling buttons form it.
      ::address_array < ::nanoui::Button * > m_buttongroup;
      // Space or Return went down on the focused button and is not up yet: its repeats click
      // no more.
      bool m_bKeyHeld = false;


      Button(::nanoui::Widget * pwidgetParent, const ::string & strCaption = {}, int iIcon = 0);
      ~Button() override;


      virtual void set_pushed(bool bPushed, const ::action_context & actioncontext);


      bool mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers) override;
      bool mouse_enter_event(const ::point_type < int > & point, bool bEnter, long long iModifiers) override;
      // Space or Return on the focused button clicks it, once a press.
      bool keyboard_event(long long iKey, long long iScanCode, int iAction, long long iModifiers, const ::string & strText) override;
      // The focus ring shows or goes: the button asks for its own frame.
      bool focus_event(bool bFocused) override;
      ::size_type < int > preferred_size(::nano2d::context * pcontext, bool bRecalculate = true) override;
      void draw(::nano2d::context * pcontext) override;


      // The own font size, or the theme's button size when the own is negative.
      int resolved_font_size();


   protected:


      void release_other_radio_buttons();
      void toggle_popup();
      // What a completed click does: radio and toggle buttons flip, then the callbacks run.
      void complete_click();
      // A click made at once, as Space or Return on the focused button makes it.
      void click_by_key();
      void draw_focus_ring(::nano2d::context * pcontext, const ::color::color & color);
      // Draws the image look when the normal image is ready; false otherwise.
      bool draw_images(::nano2d::context * pcontext, bool bActive);


   };


   // A small square button that is radio and toggle at once.
   class ToolButton :
      public ::nanoui::Button
   {
   public:


      ToolButton(::nanoui::Widget * pwidgetParent, const ::string & strCaption);
      ~ToolButton() override;


   };


} // namespace nanoui
