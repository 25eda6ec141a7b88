#pragma once


#include "led_design/settings/SettingsBaseWindow.h"
#include "led_design/settings/SettingsGrid.h"
#include "veru/nanoui/numeric_box.h"


class BoxesLayerDescription;
class CheckboxWithFocus;
class FontSize;
namespace nanoui { class ColorPicker; class Label; class TextBox; }


// The tool window "Labels": which labels the canvas draws on and around the selected screen
// layer, their colour and sizes, and the layer's name.
class SettingsLabels :
   public ::SettingsBaseWindow
{
public:


   using W_Grid = ::SettingsGrid;


   // Not owning: the widget tree holds them.
   W_Grid * m_pgridOptions = nullptr;
   W_Grid * m_pgridName = nullptr;
   // Offset labels by corner: top-left, top-right, bottom-left, bottom-right (bits 0 to 3).
   ::CheckboxWithFocus * m_pcheckboxaCorner[4] = {};
   ::CheckboxWithFocus * m_pcheckboxLayerName = nullptr;
   ::CheckboxWithFocus * m_pcheckboxScreenSize = nullptr;
   ::CheckboxWithFocus * m_pcheckboxShowMM = nullptr;
   ::CheckboxWithFocus * m_pcheckboxShowFT = nullptr;
   ::CheckboxWithFocus * m_pcheckboxPower = nullptr;
   ::CheckboxWithFocus * m_pcheckboxInfo = nullptr;
   ::nanoui::Label * m_plabelOffsets = nullptr;
   ::nanoui::ColorPicker * m_pcolorpicker = nullptr;
   ::nanoui::IntBox < int > * m_pintboxLabelFontSize = nullptr;
   ::nanoui::IntBox < int > * m_pintboxNameFontSize = nullptr;
   ::nanoui::TextBox * m_ptextboxName = nullptr;


   SettingsLabels(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
   ~SettingsLabels() override;


   void update_from_layer(::boxes_layer * player) override;
   // An offset check box's change: its corner's bit of the layer's corners mode.
   void set_corners_mode_bit(int iBit, bool bSet);


protected:


   // A caption and the check box of a layer flag.
   ::CheckboxWithFocus * add_flag_row(const char * pszCaption, int ::BoxesLayerDescription::* pfield);
   ::nanoui::IntBox < int > * add_font_size_row(const char * pszCaption, ::FontSize BoxesLayerDescription::* pfield);
   void create_name_grid();
   // The name goes to the selected layer of any kind; nothing without one.
   void commit_name(const ::scoped_string & scopedstr);


};
