#include "veru/nanoui/color_picker.h"

#include "veru/color/color_conversion.h"
#include "veru/exception/exception.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/message/action_context.h"
#include "veru/nanoui/color_wheel.h"
#include "veru/nanoui/grid_layout.h"
#include "veru/nanoui/group_layout.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/numeric_box.h"
#include "veru/nanoui/popup.h"
#include "veru/nanoui/tab_widget.h"

#include <cmath>
#include <cstdlib>


namespace nanoui
{


   namespace
   {


      constexpr double LIGHTNESS_TOLERANCE = 2.220446049250313e-16;


      ::color::color opaque_of(const ::color::hls & hls)
      {

         ::color::color color;

         ::color::from_hls(color, hls.m_dHue, hls.m_dLightness, hls.m_dSaturation);

         color.m_uchAlpha = 255;

         return color;

      }


      // The smaller of l and 1 - l, as the HSV fields compare them.
      double nearer_end(double l)
      {

         return l - (1.0 - l) > LIGHTNESS_TOLERANCE ? 1.0 - l : l;

      }


      ::color::hls hls_of_value(double dHue, double dValue, double dLightness)
      {

         const double dSaturation = (dLightness <= 0.0 || dLightness >= 1.0) ? 0.0 : (dValue - dLightness) / nearer_end(dLightness);

         return { dHue, dLightness, dSaturation };

      }


      void set_within(::nanoui::IntBox < int > * pbox, int iValue, bool bForce, int iTolerance)
      {

         if (bForce || std::abs(pbox->value() - iValue) > iTolerance)
         {

            pbox->set_value(iValue);

         }

      }


   } // namespace


   ::color::color contrast_color(const ::color::color & color)
   {

      const float fLuma = 0.299f * (float) color.m_uchRed / 255.f + 0.587f * (float) color.m_uchGreen / 255.f + 0.114f * (float) color.m_uchBlue / 255.f;

      return fLuma < 0.5f ? ::color::color(255, 255, 255, 255) : ::color::color(0, 0, 0, 255);

   }


   ColorPicker::MyGridWidget::MyGridWidget(::nanoui::Widget * pwidgetParent) :
      ::nanoui::Widget(pwidgetParent)
   {

      m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::GridLayout(2, e_alignment_start, 0, 0));

   }


   ColorPicker::MyGridWidget::~MyGridWidget() = default;


   ColorPicker::ColorPicker(::nanoui::Widget * pwidgetParent, const ::color::hls & hls) :
      ::nanoui::PopupButton(pwidgetParent, "")
   {

      m_colorBackground = opaque_of(hls);

      auto ppopup = popup();

      ppopup->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::GroupLayout(15, 6));

      m_callback = ::function_of < void(const ::color::hls &) >([](const ::color::hls &) {});

      m_callbackFinal = ::function_of < void(const ::color::hls &) >([](const ::color::hls &) {});

      // The tree owns the children; the members only name them.
      m_pColorWheel = ::pointer < ::nanoui::ColorWheel >::adopt(new ::nanoui::ColorWheel(ppopup, hls)).get();

      m_pTabWidget = ::pointer < ::nanoui::TabWidget >::adopt(new ::nanoui::TabWidget(ppopup, "sans-bold")).get();

      m_pTabWidget->m_bRemoveContent = false;

      m_pRgbGrid = ::pointer < MyGridWidget >::adopt(new MyGridWidget(m_pTabWidget)).get();
      m_pRedBox = add_number_row(m_pRgbGrid, "Red", 255);
      m_pGreenBox = add_number_row(m_pRgbGrid, "Green", 255);
      m_pBlueBox = add_number_row(m_pRgbGrid, "Blue", 255);
      m_pTabWidget->append_tab("RGB", m_pRgbGrid);

      m_pHsvGrid = ::pointer < MyGridWidget >::adopt(new MyGridWidget(m_pTabWidget)).get();
      m_pHueBox = add_number_row(m_pHsvGrid, "Hue", 360);
      m_pSaturationBox = add_number_row(m_pHsvGrid, "Saturation", 100);
      m_pBrightnessBox = add_number_row(m_pHsvGrid, "Brightness", 100);
      m_pTabWidget->append_tab("HSV", m_pHsvGrid);

      m_pHexGrid = ::pointer < MyGridWidget >::adopt(new MyGridWidget(m_pTabWidget)).get();
      ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(m_pHexGrid, "#", "sans", 14));
      m_pHexBox = ::pointer < ::nanoui::TextBox >::adopt(new ::nanoui::TextBox(m_pHexGrid, "Untitled")).get();
      m_pHexBox->m_bEditable = true;
      m_pHexBox->m_iCursor = e_cursor_text;
      m_pHexBox->m_iFontSize = 14;
      m_pHexBox->set_fixed_size({ 70, 25 });
      m_pHexBox->set_value("");
      m_pHexBox->m_iAlignment = 2;
      m_pTabWidget->append_tab("HEX", m_pHexGrid);

      const auto color = opaque_of(hls);

      for (auto ppbutton : { &m_pPickButton, &m_pResetButton })
      {

         *ppbutton = ::pointer < ::nanoui::Button >::adopt(new ::nanoui::Button(ppopup, ppbutton == &m_pPickButton ? "Pick" : "Reset", 0)).get();

         (*ppbutton)->m_colorBackground = color;

         (*ppbutton)->m_colorText = contrast_color(color);

         (*ppbutton)->set_fixed_size({ 100, 20 });

      }

      connect_handlers();

      update_color(hls, true, true, true);

   }


   ColorPicker::~ColorPicker() = default;


   ::nanoui::IntBox < int > * ColorPicker::add_number_row(MyGridWidget * pgrid, const ::string & strCaption, int iMaximum)
   {

      ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(pgrid, strCaption, "sans", 14));

      auto pbox = ::pointer < ::nanoui::IntBox < int > >::adopt(new ::nanoui::IntBox < int >(pgrid)).get();

      pbox->m_bEditable = true;
      pbox->m_iCursor = e_cursor_text;
      pbox->m_iFontSize = 14;
      pbox->m_strUnits = "";
      pbox->set_fixed_size({ 70, 25 });
      pbox->set_value(0);
      pbox->m_iMinimum = 0;
      pbox->m_iMaximum = iMaximum;
      pbox->m_iAlignment = 2;
      pbox->m_bSpinnable = true;

      return pbox;

   }


   void ColorPicker::connect_handlers()
   {

      // The picker holds its children and they hold the handlers: the handlers go by address.
      auto ppicker = this;

      m_callbackChange = ::function_of < void(bool) >([ppicker](bool)
      {

         if (!ppicker->m_pPickButton->m_bPushed)
         {

            return;

         }

         const auto hls = ::color::to_hls(ppicker->m_colorBackground);

         ppicker->set_color(hls);

         ppicker->m_callbackFinal(hls);

      });

      m_pColorWheel->m_callback = ::function_of < void(const ::color::hls &) >([ppicker](const ::color::hls & hls)
      {

         ppicker->update_color(hls, true, true, true);

      });

      m_pPickButton->m_callback = ::procedure_of([ppicker]() { ppicker->on_pick(); });

      m_pResetButton->m_callback = ::procedure_of([ppicker]() { ppicker->on_reset(); });

      auto pboxa = { m_pRedBox, m_pGreenBox, m_pBlueBox };

      int iChannel = 0;

      for (auto pbox : pboxa)
      {

         pbox->set_callback(::function_of < void(int) >([ppicker, iChannel](int i) { ppicker->on_channel(iChannel, i); }));

         iChannel++;

      }

      m_pHueBox->set_callback(::function_of < void(int) >([ppicker](int i) { ppicker->on_hue(i); }));

      m_pSaturationBox->set_callback(::function_of < void(int) >([ppicker](int i) { ppicker->on_saturation(i); }));

      m_pBrightnessBox->set_callback(::function_of < void(int) >([ppicker](int i) { ppicker->on_brightness(i); }));

      m_pHexBox->m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([ppicker](const ::scoped_string & scopedstr)
      {

         return ppicker->on_hex(scopedstr);

      });

   }


   void ColorPicker::update_color(const ::color::hls & hls, bool bForceHue, bool bForceSaturation, bool bForceBrightness)
   {

      const auto color = opaque_of(hls);

      m_pPickButton->m_colorBackground = color;

      m_pPickButton->m_colorText = contrast_color(color);

      m_pColorWheel->set_hls(hls);

      if (m_callback.is_set())
      {

         m_callback(hls);

      }

      const auto hsv = ::color::hls_to_hsv(hls);

      m_pRedBox->set_value(color.m_uchRed);

      m_pGreenBox->set_value(color.m_uchGreen);

      m_pBlueBox->set_value(color.m_uchBlue);

      set_within(m_pHueBox, (int) (hsv.m_dHue * 360.0), bForceHue, 2);

      set_within(m_pSaturationBox, (int) (hsv.m_dSaturation * 100.0), bForceSaturation, 5);

      set_within(m_pBrightnessBox, (int) (hsv.m_dValue * 100.0), bForceBrightness, 5);

      ::string strHex;

      strHex.format("%02X%02X%02X", color.m_uchRed, color.m_uchGreen, color.m_uchBlue);

      m_pHexBox->set_value(strHex);

   }


   void ColorPicker::set_color(const ::color::hls & hls)
   {

      if (m_bPushed)
      {

         return;

      }

      const auto color = opaque_of(hls);

      const auto colorText = contrast_color(color);

      // Its face shows the colour: drawn again when that changes, and only then.
      if (color != m_colorBackground)
      {

         set_need_redraw();

         post_redraw();

      }

      m_colorBackground = color;

      m_colorText = colorText;

      // The wheel holds the colour as its 8-bit channels give it.
      m_pColorWheel->set_hls(::color::to_hls(color));

      for (auto pbutton : { m_pPickButton, m_pResetButton })
      {

         pbutton->m_colorBackground = color;

         pbutton->m_colorText = colorText;

      }

   }


   void ColorPicker::on_final_color(const ::color::hls & hls)
   {

      popup()->set_visible(false);

      if (m_callbackFinal.is_set())
      {

         m_callbackFinal(hls);

      }

   }


   void ColorPicker::on_pick()
   {

      if (!m_bPushed)
      {

         return;

      }

      const auto hls = m_pColorWheel->get_hls();

      ::action_context actioncontext;

      actioncontext.m_uFlags = ::e_action_context_program;

      set_pushed(false, actioncontext);

      set_color(hls);

      on_final_color(hls);

      post_redraw();

   }


   void ColorPicker::on_reset()
   {

      const auto hls = ::color::to_hls(m_pResetButton->m_colorBackground);

      const auto hlsText = ::color::to_hls(m_pResetButton->m_colorText);

      m_pColorWheel->set_hls(hls);

      m_pPickButton->m_colorBackground = opaque_of(hls);

      m_pPickButton->m_colorText = opaque_of(hlsText);

      if (m_callback.is_set())
      {

         m_callback(hls);

      }

      // Closed as Pick closes it, so that the owner's next colour is taken.
      ::action_context actioncontext;

      actioncontext.m_uFlags = ::e_action_context_program;

      set_pushed(false, actioncontext);

      on_final_color(hls);

      post_redraw();

   }


   void ColorPicker::on_channel(int iChannel, int iValue)
   {

      auto color = opaque_of(m_pColorWheel->get_hls());

      unsigned char * puchChannel = iChannel == 0 ? &color.m_uchRed : (iChannel == 1 ? &color.m_uchGreen : &color.m_uchBlue);

      *puchChannel = (unsigned char) (iValue & 0xff);

      update_color(::color::to_hls(color), true, true, true);

   }


   void ColorPicker::on_hue(int iValue)
   {

      auto hls = m_pColorWheel->get_hls();

      hls.m_dHue = iValue / 360.0;

      update_color(hls, false, true, true);

   }


   void ColorPicker::on_saturation(int iValue)
   {

      const auto hsv = ::color::hls_to_hsv(m_pColorWheel->get_hls());

      const double dLightness = (1.0 - (iValue / 100.0) * 0.5) * hsv.m_dValue;

      update_color(hls_of_value(hsv.m_dHue, hsv.m_dValue, dLightness), true, false, true);

   }


   void ColorPicker::on_brightness(int iValue)
   {

      const auto hsv = ::color::hls_to_hsv(m_pColorWheel->get_hls());

      const double dValue = iValue / 100.0;

      const double dLightness = (1.0 - hsv.m_dSaturation * 0.5) * dValue;

      update_color(hls_of_value(hsv.m_dHue, dValue, dLightness), true, true, false);

   }


   bool ColorPicker::on_hex(const ::scoped_string & scopedstr)
   {

      ::color::color color(255, 255, 255, 255);

      try
      {

         color = ::color::parse_hex(scopedstr);

      }
      catch (const ::exception &)
      {

      }

      update_color(::color::to_hls(color), true, true, true);

      return true;

   }


} // namespace nanoui
