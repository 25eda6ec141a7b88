#pragma once


#include "led_design/settings/SettingsBaseWindow.h"
#include "veru/nanoui/numeric_box.h"


class CheckboxWithFocus;
class WiringLayoutSelector;
namespace nanoui { class Button; class ColorPicker; class Label; }


// The tool window "Data-Flow Diagram": the data path's pattern, look, custom path, blank
// cabinets, diagram style and the pixel limit of one data port.
class SettingsDataDiagram :
   public ::SettingsBaseWindow
{
public:


   class MainParameters :
      public ::nanoui::Widget,
      public ::SettingsFromLayer
   {
   public:


      // Not owning: the widget tree holds them.
      ::nanoui::Label * m_plabelLineWidth = nullptr;
      ::nanoui::Label * m_plabelColor = nullptr;
      ::nanoui::Label * m_plabelRandomColors = nullptr;
      ::nanoui::Label * m_plabelVisible = nullptr;
      ::nanoui::Label * m_plabelSkipBlank = nullptr;
      ::nanoui::Button * m_pbuttonCustomPath = nullptr;
      ::nanoui::Label * m_plabelPixelLimit = nullptr;
      ::nanoui::Label * m_plabelNovastar = nullptr;
      ::nanoui::Label * m_plabelOtherType = nullptr;
      ::nanoui::IntBox < int > * m_pintboxLineWidth = nullptr;
      ::nanoui::ColorPicker * m_pcolorpicker = nullptr;
      ::CheckboxWithFocus * m_pcheckboxRandomColors = nullptr;
      ::CheckboxWithFocus * m_pcheckboxVisible = nullptr;
      ::CheckboxWithFocus * m_pcheckboxSkipBlank = nullptr;
      ::CheckboxWithFocus * m_pcheckboxCustomPath = nullptr;
      ::CheckboxWithFocus * m_pcheckboxNovastar = nullptr;
      ::CheckboxWithFocus * m_pcheckboxOtherType = nullptr;
      ::nanoui::IntBox < int > * m_pintboxPixelLimit = nullptr;


      MainParameters(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
      ~MainParameters() override;


      void update_from_layer(::boxes_layer * player) override;


   protected:


      void create_controls();
      void install_callbacks();
      void on_skip_blank(bool bChecked);
      // One box of the style pair changed: its partner takes the opposite state.
      void on_style(::CheckboxWithFocus * pcheckboxPartner, int iValueWhenChecked, bool bChecked);


   };


   // Not owning: the widget tree holds them.
   ::WiringLayoutSelector * m_pwiringselector = nullptr;
   MainParameters * m_pparameters = nullptr;


   SettingsDataDiagram(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
   ~SettingsDataDiagram() override;


   void update_from_layer(::boxes_layer * player) override;


};
