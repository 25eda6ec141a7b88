#include "led_design/settings/SettingsRasterLabel.h"

#include "led_design/document/frame_lock.h"
#include "led_design/document/Global.h"
#include "led_design/project/project.h"
#include "led_design/screen/font_size.h"
#include "led_design/settings/CheckboxWithFocus.h"
#include "led_design/settings/raster_label_edit.h"
#include "veru/function/callable_function.h"
#include "veru/message/action_context.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/grid_layout.h"
#include "veru/nanoui/label.h"
#include "veru/nanoui/screen.h"
#include "veru/nanoui/text_box.h"
#include "veru/object/synchronous_lock.h"
#include "veru/string/number_text.h"
#include "veru/user/interaction/interaction.h"

#include <algorithm>
#include <utility>


namespace Halvern_VestrelPro
{


   namespace
   {


      constexpr int LABEL_FONT_SIZE = 14;
      constexpr int LINE_BOX_WIDTH = 180;


      ::action_context quiet_context()
      {

         ::action_context actioncontext;

         actioncontext.m_uFlags = e_action_context_passed_to_target;

         return actioncontext;

      }


   } // namespace


   SettingsRasterLabel::SettingsRasterLabel(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
      ::SettingsBaseWindow(pwidgetParent, pglobal, "Raster Label")
   {

      m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_middle, { 3, 3, 3, 3 }, 3));

      auto pgrid = ::pointer < W_Grid >::adopt(new W_Grid(this));

      m_pgrid = pgrid.get();

      m_pgrid->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::GridLayout(2, ::nanoui::e_alignment_fill, 5, 5));

      m_plabelRasterLabel = add_label("Raster Label");

      m_pcheckboxRasterLabel = ::pointer < ::CheckboxWithFocus >::adopt(new ::CheckboxWithFocus(m_pgrid, "")).get();

      m_pcheckboxRasterLabel->m_callbackChange = ::function_of < void(bool) >([this](bool bChecked)
      {

         set_label_shown(m_pglobal->m_pproject, bChecked);

         m_stateTaken.m_bShown = bChecked;

         mark_changed_and_redraw();

      });

      m_plabelOffsetX = add_label("Offset X");

      m_ptextboxOffsetX = add_text_box(false);

      m_plabelOffsetY = add_label("Offset Y");

      m_ptextboxOffsetY = add_text_box(false);

      for (auto offset : { std::pair{ m_ptextboxOffsetX, e_label_axis_x }, std::pair{ m_ptextboxOffsetY, e_label_axis_y } })
      {

         auto ptextbox = offset.first;

         auto eaxis = offset.second;

         ptextbox->m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([this, ptextbox, eaxis](const ::scoped_string & scopedstr)
         {

            int iStored = set_label_offset(m_pglobal->m_pproject, eaxis, scopedstr);

            (eaxis == e_label_axis_x ? m_stateTaken.m_iX : m_stateTaken.m_iY) = iStored;

            show_text(ptextbox, ::number_text(iStored));

            mark_changed_and_redraw();

            return true;

         });

      }

      add_label("Font Size");

      m_pintboxFontSize = ::pointer < ::nanoui::IntBox < int > >::adopt(new ::nanoui::IntBox < int >(m_pgrid)).get();

      m_pintboxFontSize->m_bEditable = true;

      m_pintboxFontSize->m_iCursor = ::nanoui::e_cursor_text;

      m_pintboxFontSize->m_iFontSize = LABEL_FONT_SIZE;

      // The box keeps the whole 32-bit range, so a stored negative size shows as stored; a
      // typed size stops at the ends a project file holds, and the box then shows it.
      m_pintboxFontSize->set_callback(::function_of < void(int) >([this](int iFontSize)
      {

         int iStored = std::clamp(iFontSize, 0, MAXIMUM_FONT_SIZE);

         set_label_font_size(m_pglobal->m_pproject, iStored);

         m_stateTaken.m_iFontSize = iStored;

         m_pintboxFontSize->set_value(iStored);

         mark_changed_and_redraw();

      }));

      m_ptextboxLine1 = add_line_row("Line 1:", 1, m_plabelLine1);

      m_ptextboxLine2 = add_line_row("Line 2:", 2, m_plabelLine2);

      m_ptextboxLine3 = add_line_row("Line 3:", 3, m_plabelLine3);

      m_ptextboxLine4 = add_line_row("Line 4:", 4, m_plabelLine4);

      collect_tab_order(m_pgrid->m_children);

   }


   SettingsRasterLabel::~SettingsRasterLabel() = default;


   ::nanoui::Label * SettingsRasterLabel::add_label(const ::string & strText)
   {

      return ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(m_pgrid, strText, "sans", LABEL_FONT_SIZE)).get();

   }


   ::nanoui::TextBox * SettingsRasterLabel::add_text_box(bool bLine)
   {

      auto ptextbox = ::pointer < ::nanoui::TextBox >::adopt(new ::nanoui::TextBox(m_pgrid, "Untitled")).get();

      ptextbox->m_bEditable = true;

      ptextbox->m_iCursor = ::nanoui::e_cursor_text;

      ptextbox->m_iFontSize = LABEL_FONT_SIZE;

      if (bLine)
      {

         ptextbox->set_fixed_size({ LINE_BOX_WIDTH, ptextbox->m_sizeFixed.cy });

      }

      return ptextbox;

   }


   ::nanoui::TextBox * SettingsRasterLabel::add_line_row(const char * pszLabel, int iLine, ::nanoui::Label * & plabel)
   {

      plabel = add_label(pszLabel);

      auto ptextbox = add_text_box(true);

      ptextbox->m_callbackCommit = ::function_of < bool(const ::scoped_string &) >([this, iLine](const ::scoped_string & scopedstr)
      {

         set_label_line(m_pglobal->m_pproject, iLine, scopedstr);

         m_stateTaken.m_straLine[iLine - 1] = scopedstr;

         mark_changed_and_redraw();

         return true;

      });

      return ptextbox;

   }


   ::nanoui::TextBox * SettingsRasterLabel::line_box(int iLine)
   {

      ::nanoui::TextBox * const ptextboxa[] = { m_ptextboxLine1, m_ptextboxLine2, m_ptextboxLine3, m_ptextboxLine4 };

      return ptextboxa[iLine - 1];

   }


   void SettingsRasterLabel::show_text(::nanoui::TextBox * ptextbox, const ::string & str)
   {

      ptextbox->set_value(str);

      ptextbox->set_need_redraw();

      ptextbox->post_redraw();

   }


   void SettingsRasterLabel::update_from_layer(::boxes_layer * player)
   {

      // Read before the project: a project set open in between leaves the window stale.
      long long iSerial = m_pglobal->m_iProjectSerial.load();

      ::pointer < ::project > pproject = m_pglobal->m_pproject;

      if (!pproject)
      {

         return;

      }

      m_pcheckboxRasterLabel->set_checked(pproject->m_bRasterLabel, quiet_context());

      m_ptextboxOffsetX->set_value(::number_text(pproject->m_rectLabel.x));

      m_ptextboxOffsetY->set_value(::number_text(pproject->m_rectLabel.y));

      m_pintboxFontSize->set_value(pproject->m_iLabelFontSize);

      for (int iLine = 1; iLine <= 4; iLine++)
      {

         line_box(iLine)->set_value(iLine <= pproject->m_straLabel.get_count() ? pproject->m_straLabel[iLine - 1] : ::string());

      }

      // Another project's entry equal to the last one's keeps the typing in its box.
      if (iSerial != m_iProjectShown)
      {

         drop_typed_text();

      }

      m_iProjectShown = iSerial;

      m_stateTaken = label_state(pproject);

   }


   bool SettingsRasterLabel::shows_open_project() const
   {

      return m_iProjectShown == m_pglobal->m_iProjectSerial.load();

   }


   bool SettingsRasterLabel::shows_project_as_it_stands() const
   {

      return shows_open_project() && m_pglobal->m_pproject && label_state(m_pglobal->m_pproject) == m_stateTaken;

   }


   void SettingsRasterLabel::apply_to_project()
   {

      // The frame build moves a docked label under the frame lock: held from the check to
      // the write, the label cannot move in between.
      synchronous_lock lock(m_pglobal->m_pmutexFrame);

      lock.lock();

      // A window left showing an earlier project, or this one's label before it was moved
      // on the canvas (a picture layer current meanwhile, so no fill), would write those
      // values back over the label as it stands.
      if (!shows_project_as_it_stands())
      {

         return;

      }

      ::raster_label_entries entries;

      entries.m_bShown = m_pcheckboxRasterLabel->m_bChecked;

      entries.m_strOffsetX = m_ptextboxOffsetX->m_strValue;

      entries.m_strOffsetY = m_ptextboxOffsetY->m_strValue;

      entries.m_iFontSize = m_pintboxFontSize->value();

      for (int iLine = 1; iLine <= 4; iLine++)
      {

         entries.m_straLine[iLine - 1] = line_box(iLine)->m_strValue;

      }

      apply_label_entries(m_pglobal->m_pproject, entries);

      m_stateTaken = label_state(m_pglobal->m_pproject);

   }


   void SettingsRasterLabel::mark_changed_and_redraw()
   {

      auto pscreen = screen();

      m_pglobal->m_bProjectChanged.exchange(true);

      if (!pscreen || !pscreen->m_phost)
      {

         return;

      }

      pscreen->set_need_layout();

      pscreen->m_phost->set_need_redraw({}, {});

      pscreen->m_phost->post_redraw();

   }


} // namespace Halvern_VestrelPro
