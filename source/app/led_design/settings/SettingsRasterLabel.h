#pragma once


#include "led_design/settings/SettingsBaseWindow.h"
#include "led_design/settings/SettingsGrid.h"
#include "led_design/settings/raster_label_edit.h"
#include "veru/nanoui/numeric_box.h"


class CheckboxWithFocus;
namespace nanoui { class Label; class TextBox; }


namespace Halvern_VestrelPro
{


   // The tool window "Raster Label": shown or not, position, font size and the four lines of
   // the raster label, written straight into the open project.
   class SettingsRasterLabel :
      public ::SettingsBaseWindow
   {
   public:


      // The grid of the window's rows.
      using W_Grid = ::SettingsGrid;


      // Not owning: the widget tree holds them.
      W_Grid * m_pgrid = nullptr;
      ::CheckboxWithFocus * m_pcheckboxRasterLabel = nullptr;
      ::nanoui::TextBox * m_ptextboxOffsetX = nullptr;
      ::nanoui::TextBox * m_ptextboxOffsetY = nullptr;
      ::nanoui::IntBox < int > * m_pintboxFontSize = nullptr;
      ::nanoui::TextBox * m_ptextboxLine1 = nullptr;
      ::nanoui::TextBox * m_ptextboxLine2 = nullptr;
      ::nanoui::TextBox * m_ptextboxLine3 = nullptr;
      ::nanoui::TextBox * m_ptextboxLine4 = nullptr;
      ::nanoui::Label * m_plabelRasterLabel = nullptr;
      ::nanoui::Label * m_plabelOffsetX = nullptr;
      ::nanoui::Label * m_plabelOffsetY = nullptr;
      ::nanoui::Label * m_plabelLine1 = nullptr;
      ::nanoui::Label * m_plabelLine2 = nullptr;
      ::nanoui::Label * m_plabelLine3 = nullptr;
      ::nanoui::Label * m_plabelLine4 = nullptr;
      // The project serial of the last fill; -1 before the first.
      long long m_iProjectShown = -1;
      // The label as the project held it at the last fill or edit through the window.
      ::raster_label_state m_stateTaken;


      SettingsRasterLabel(::nanoui::Widget * pwidgetParent, ::Global * pglobal);
      ~SettingsRasterLabel() override;


      // Shows the open project's label; the layer is not used. Callbacks stay quiet.
      void update_from_layer(::boxes_layer * player) override;
      // The entries as they stand into the project, the offsets as decimal prefixes; nothing
      // while the window shows another project than the open one, or one whose label has
      // changed since the window took it.
      void apply_to_project();
      bool shows_open_project() const;
      bool shows_project_as_it_stands() const;
      // The project changed: the main screen lays out and redraws.
      void mark_changed_and_redraw();


   protected:


      ::nanoui::Label * add_label(const ::string & strText);
      ::nanoui::TextBox * add_text_box(bool bLine);
      ::nanoui::TextBox * add_line_row(const char * pszLabel, int iLine, ::nanoui::Label * & plabel);
      ::nanoui::TextBox * line_box(int iLine);
      void show_text(::nanoui::TextBox * ptextbox, const ::string & str);


   };


} // namespace Halvern_VestrelPro
