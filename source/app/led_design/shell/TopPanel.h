#pragma once


#include "led_design/settings/SettingsFromLayer.h"
#include "veru/nanoui/widget.h"


class CheckboxWithFocus;
namespace nanoui { class Button; class Label; class TextBox; }


namespace Halvern_VestrelPro
{


   // The strip under the menu bar: the file commands, the raster size typed as arithmetic,
   // the picture's keep-aspect switch, the controller's two options and the status line.
   class TopPanel :
      public ::nanoui::Widget,
      public ::SettingsFromLayer
   {
   public:


      // Children, owned by the widget tree.
      ::nanoui::Label * m_plabelRasterWidth = nullptr;
      ::nanoui::Label * m_plabelRasterHeight = nullptr;
      ::nanoui::TextBox * m_ptextboxRasterWidth = nullptr;
      ::nanoui::TextBox * m_ptextboxRasterHeight = nullptr;
      ::nanoui::Button * m_pbuttonOpen = nullptr;
      ::nanoui::Button * m_pbuttonSave = nullptr;
      ::nanoui::Button * m_pbuttonSaveImage = nullptr;
      ::nanoui::Label * m_plabelAspectRatio = nullptr;
      ::CheckboxWithFocus * m_pcheckboxAspectRatio = nullptr;
      ::nanoui::Label * m_plabelOption = nullptr;
      ::CheckboxWithFocus * m_pcheckboxOption = nullptr;
      ::nanoui::Label * m_plabelStatus = nullptr;


      TopPanel(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
      ~TopPanel() override;


      // The typed size: no number and negatives give 0, more than a 32-bit int holds gives
      // its maximum, a fraction is cut toward zero.
      static int parse_typed_number(const ::scoped_string & scopedstr);

      // The boxes show the project's raster size, at least 1; the project is not changed.
      void update_raster_size();
      // The panel takes nothing from the selected layer.
      void update_from_layer(::boxes_layer * player) override;

      bool on_raster_width(const ::scoped_string & scopedstr);
      bool on_raster_height(const ::scoped_string & scopedstr);
      void on_aspect_ratio(bool bChecked);
      void on_black_background(bool bChecked);
      void on_auto_select(bool bChecked);

      void draw(::nano2d::context * pcontext) override;


   protected:


      void add_spacer(int iWidth = 5);
      ::nanoui::Button * add_button(const ::string & strCaption, void (::Global::* pcommand)());
      ::nanoui::Label * add_label(const ::string & strCaption);
      ::nanoui::TextBox * add_raster_box(bool (TopPanel::* pcallback)(const ::scoped_string &));
      ::CheckboxWithFocus * add_check_box(bool bChecked, void (TopPanel::* pcallback)(bool));
      // The width's or the height's box: stores the typed size, redraws, and the raster
      // label follows the edge it was flush with; the text counts as accepted.
      bool on_raster_size(::nanoui::TextBox * ptextbox, const ::scoped_string & scopedstr, bool bWidth);
      // Shows the number in the box and returns it.
      int take_typed_number(::nanoui::TextBox * ptextbox, const ::scoped_string & scopedstr);
      // A raster label flush with the raster's far edge follows that edge.
      void follow_raster_edge(long long iLabelEnd, long long iRasterEnd);


   };


} // namespace Halvern_VestrelPro
