#pragma once


#include "led_design/settings/SettingsBaseWindow.h"
#include "led_design/settings/screen_layer_edit.h"
#include "veru/nanoui/numeric_box.h"


class CheckboxWithFocus;
namespace nanoui { class ColorPicker; class ComboBox; class Label; class ToolButton; }


// The tool window "Screen Info": geometry and display settings of the current screen layer,
// each edit written straight into the layer.
class SettingsBoxes :
   public ::SettingsBaseWindow
{
public:


   // Several controls side by side in one cell of the window's grid.
   class MyBoxWidget :
      public ::nanoui::Widget
   {
   public:


      explicit MyBoxWidget(::nanoui::Widget * pwidgetParent);
      ~MyBoxWidget() override;


   };


   // Not owning: the widget tree holds them.
   ::nanoui::TextBox * m_ptextboxOffsetX = nullptr;
   ::nanoui::TextBox * m_ptextboxOffsetY = nullptr;
   ::nanoui::TextBox * m_ptextboxBoxWidth = nullptr;
   ::nanoui::TextBox * m_ptextboxBoxHeight = nullptr;
   ::nanoui::TextBox * m_ptextboxColumns = nullptr;
   ::nanoui::TextBox * m_ptextboxRows = nullptr;
   ::nanoui::TextBox * m_ptextboxPhysW = nullptr;
   ::nanoui::TextBox * m_ptextboxPhysH = nullptr;
   ::nanoui::FloatBox < float > * m_pfloatboxWeight = nullptr;
   ::nanoui::ToolButton * m_pbuttonKilograms = nullptr;
   ::nanoui::ToolButton * m_pbuttonPounds = nullptr;
   ::CheckboxWithFocus * m_pcheckboxShowWeight = nullptr;
   ::nanoui::ComboBox * m_pcomboDiagonalUnit = nullptr;
   ::CheckboxWithFocus * m_pcheckboxShowDiagonal = nullptr;
   ::CheckboxWithFocus * m_pcheckboxHalfFirstColumn = nullptr;
   ::CheckboxWithFocus * m_pcheckboxHalfLastColumn = nullptr;
   ::CheckboxWithFocus * m_pcheckboxHalfFirstRow = nullptr;
   ::CheckboxWithFocus * m_pcheckboxHalfLastRow = nullptr;
   ::nanoui::FloatBox < float > * m_pfloatboxRotation = nullptr;
   ::nanoui::ColorPicker * m_pcolorpickerBorder = nullptr;
   ::nanoui::IntBox < int > * m_pintboxCircleWidth = nullptr;
   ::nanoui::IntBox < int > * m_pintboxGridWidth = nullptr;
   ::CheckboxWithFocus * m_pcheckboxDrawGrid = nullptr;
   ::CheckboxWithFocus * m_pcheckboxDrawCircle = nullptr;
   ::CheckboxWithFocus * m_pcheckboxNames = nullptr;
   ::CheckboxWithFocus * m_pcheckboxNamesReverse = nullptr;
   ::nanoui::IntBox < int > * m_pintboxNamesFontSize = nullptr;
   ::nanoui::ColorPicker * m_pcolorpickerNames = nullptr;


   SettingsBoxes(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
   ~SettingsBoxes() override;


   void update_from_layer(::boxes_layer * player) override;
   // Measures the integer boxes for their widest values before the window is laid out.
   ::size_type < int > preferred_size(::nano2d::context * pcontext, bool bRecalculate = true) override;

   ::nanoui::TextBox * add_text_row(const ::string & strLabel);
   ::nanoui::IntBox < int > * add_int_row(const ::string & strLabel);
   void update_half_checkboxes(::boxes_layer * player);
   // Depth first, into the row containers and the pop-ups.
   void collect_tab_order(const ::pointer_array < ::nanoui::Widget > & widgeta);
   void install_callbacks_handlers();


protected:


   ::nanoui::Label * add_label(const ::string & strText);
   MyBoxWidget * add_row_container();
   void install_text_callbacks();
   void install_check_callbacks();
   void install_value_callbacks();
   // Counts: asks before a shrink that cuts custom paths.
   void on_count_typed(enum_grid_axis eaxis, const ::scoped_string & scopedstr);
   void apply_count(::boxes_layer * player, enum_grid_axis eaxis, int n, bool bRemovePaths);
   // A typed geometry value below 1, or one whose screen no picture can hold, is refused: the
   // box shows the stored value again and the user is told the size the typed value makes;
   // false when n, the typed value in the field's bounds, can be applied.
   bool refuses_geometry(::boxes_layer * player, ::nanoui::TextBox * ptextbox, const char * pszName, int ::BoxesLayerDescription::* pfield, long long iTyped, int n);
   void refuse_geometry(::boxes_layer * player, ::nanoui::TextBox * ptextbox, const char * pszName, int ::BoxesLayerDescription::* pfield, const ::layer_picture_size & size);
   void switch_weight(const char * pszUnit);
   void on_rotation(float fDegrees);
   ::nanoui::TextBox * count_box(enum_grid_axis eaxis);
   // Each integer box is wide enough to show the widest value it can hold whole.
   void widen_integer_boxes(::nano2d::context * pcontext);


};
