#pragma once


#include "led_design/settings/SettingsBaseWindow.h"
#include "led_design/settings/SettingsGrid.h"
#include "veru/nanoui/numeric_box.h"


class BoxesLayerDescription;
class CheckboxWithFocus;
class WiringLayoutSelector;
namespace nanoui { class Button; class ColorPicker; class ComboBox; class Label; class TextBox; }


// The tool window "Power": the power path's pattern, look and custom path, the electrical
// parameters that split it into circuits, and the screen's total current.
class SettingsPower :
   public ::SettingsBaseWindow
{
public:


   using W_Grid = ::SettingsGrid;


   class MainParameters :
      public ::nanoui::Widget,
      public ::SettingsFromLayer
   {
   public:


      // Not owning: the widget tree holds them.
      W_Grid * m_pgrid = nullptr;
      ::SettingsPower * m_ppowerwindow = nullptr;
      ::nanoui::Label * m_plabelLineWidth = nullptr;
      ::nanoui::Label * m_plabelVisible = nullptr;
      ::nanoui::Label * m_plabelColor = nullptr;
      ::nanoui::Label * m_plabelVolts = nullptr;
      ::nanoui::Button * m_pbuttonCustomPath = nullptr;
      ::CheckboxWithFocus * m_pcheckboxCustomPath = nullptr;
      ::nanoui::Label * m_plabelCustomVolts = nullptr;
      ::nanoui::Label * m_plabelAmperes = nullptr;
      ::nanoui::Label * m_plabelCustomAmperes = nullptr;
      ::nanoui::Label * m_plabelWatts = nullptr;
      ::nanoui::Label * m_plabelPhases = nullptr;
      ::nanoui::Label * m_plabelMaximize = nullptr;
      ::nanoui::Label * m_plabelOrganized = nullptr;
      ::nanoui::Label * m_plabelTotal = nullptr;
      ::nanoui::IntBox < int > * m_pintboxLineWidth = nullptr;
      ::CheckboxWithFocus * m_pcheckboxVisible = nullptr;
      ::nanoui::ColorPicker * m_pcolorpicker = nullptr;
      ::nanoui::ComboBox * m_pcomboVolts = nullptr;
      ::nanoui::TextBox * m_ptextboxCustomVolts = nullptr;
      ::nanoui::ComboBox * m_pcomboAmperes = nullptr;
      ::nanoui::TextBox * m_ptextboxCustomAmperes = nullptr;
      ::nanoui::IntBox < int > * m_pintboxWatts = nullptr;
      ::nanoui::ComboBox * m_pcomboPhases = nullptr;
      ::CheckboxWithFocus * m_pcheckboxMaximize = nullptr;
      ::CheckboxWithFocus * m_pcheckboxOrganized = nullptr;


      MainParameters(::SettingsPower * ppowerwindow, ::Global * pglobal);
      ~MainParameters() override;


      // Every control from the layer without a callback; the custom boxes keep their
      // editability.
      void update_from_layer(::boxes_layer * player) override;


   protected:


      void create_grid();
      void install_callbacks();
      // A fixed entry of the list, or the custom value with the box made editable.
      void on_list_choice(::nanoui::TextBox * ptextbox, const int * piaFixed, int iFixedCount, int iCustom, int ::BoxesLayerDescription::* pfield, long long iIndex);
      // The typed number goes to the field; a value of the list selects its entry and locks the box.
      void on_custom_number(::nanoui::ComboBox * pcombo, ::nanoui::TextBox * ptextbox, const int * piaFixed, int iFixedCount, int ::BoxesLayerDescription::* pfield, const ::scoped_string & scopedstr);
      // One box of the arrangement pair changed: its partner takes the opposite state.
      void on_arrangement(::CheckboxWithFocus * pcheckboxPartner, int iValueWhenChecked, bool bChecked);


   };


   // Not owning: the widget tree holds them.
   ::WiringLayoutSelector * m_pwiringselector = nullptr;
   MainParameters * m_pparameters = nullptr;


   SettingsPower(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
   ~SettingsPower() override;


   void update_from_layer(::boxes_layer * player) override;
   // The selected layer's total current into the caption; 0.00 without a layer.
   void update_amperes();


};


// "Total Power %.2f A"; a total that is not a finite number shows as 0.00.
::string total_current_caption(float fAmperes);
// The layer's total, 0 without a layer.
float shown_total_amperes(const ::boxes_layer * player);
