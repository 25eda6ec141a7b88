#pragma once


#include "veru/color/color.h"
#include "veru/nanoui/popup_button.h"


namespace nanoui
{


   class ColorWheel;
   class TabWidget;
   class TextBox;
   template < typename NUMBER > class IntBox;


   // A button filled with the committed colour whose pop-up edits it: a wheel, pages of
   // RGB, HSV and hexadecimal fields, and Pick and Reset.
   class ColorPicker :
      public ::nanoui::PopupButton
   {
   public:


      // A page: captions and their fields in two columns.
      class MyGridWidget :
         public ::nanoui::Widget
      {
      public:


         explicit MyGridWidget(::nanoui::Widget * pwidgetParent);
         ~MyGridWidget() override;


      };


      ::nanoui::TabWidget * m_pTabWidget = nullptr;
      ::function < void(const ::color::hls &) > m_callback;
      ::function < void(const ::color::hls &) > m_callbackFinal;
      ::nanoui::ColorWheel * m_pColorWheel = nullptr;
      ::nanoui::Button * m_pPickButton = nullptr;
      ::nanoui::Button * m_pResetButton = nullptr;
      MyGridWidget * m_pRgbGrid = nullptr;
      ::nanoui::IntBox < int > * m_pRedBox = nullptr;
      ::nanoui::IntBox < int > * m_pGreenBox = nullptr;
      ::nanoui::IntBox < int > * m_pBlueBox = nullptr;
      MyGridWidget * m_pHsvGrid = nullptr;
      ::nanoui::IntBox < int > * m_pHueBox = nullptr;
      ::nanoui::IntBox < int > * m_pSaturationBox = nullptr;
      ::nanoui::IntBox < int > * m_pBrightnessBox = nullptr;
      MyGridWidget * m_pHexGrid = nullptr;
      ::nanoui::TextBox * m_pHexBox = nullptr;


      ColorPicker(::nanoui::Widget * pwidgetParent, const ::color::hls & hls);
      ~ColorPicker() override;


      // Hides the pop-up and reports the committed colour.
      virtual void on_final_color(const ::color::hls & hls);


      // The owner's colour; ignored while the pop-up is open.
      void set_color(const ::color::hls & hls);
      // Brings every view of the pop-up to the colour.
      void update_color(const ::color::hls & hls, bool bForceHue, bool bForceSaturation, bool bForceBrightness);


   protected:


      ::nanoui::IntBox < int > * add_number_row(MyGridWidget * pgrid, const ::string & strCaption, int iMaximum);
      void connect_handlers();
      void on_pick();
      void on_reset();
      void on_channel(int iChannel, int iValue);
      void on_hue(int iValue);
      void on_saturation(int iValue);
      void on_brightness(int iValue);
      bool on_hex(const ::scoped_string & scopedstr);


   };


   // White on dark colours, black on light ones.
   ::color::color contrast_color(const ::color::color & color);


} // namespace nanoui
