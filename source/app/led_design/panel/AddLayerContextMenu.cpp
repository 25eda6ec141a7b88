#include "led_design/panel/AddLayerContextMenu.h"

#include "led_design/document/Global.h"
#include "led_design/project/project.h"
#include "led_design/menu/TopMenuSubmenu.h"
#include "veru/nano2d/context.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/label.h"


namespace Halvern_VestrelPro
{


   namespace
   {


      constexpr int ENTRY_WIDTH = 100;
      constexpr int ENTRY_HEIGHT = 20;
      constexpr ::size_type < int > OPEN_SIZE{ 100, 90 };
      constexpr int OPEN_ABOVE = 90;
      constexpr ::color::color ENTRY_NORMAL{ 38, 38, 38, 255 };
      constexpr ::color::color ENTRY_HOVER{ 127, 63, 63, 255 };

      enum enum_entry : int
      {
         e_entry_led_screen,
         e_entry_images,
         e_entry_logo,
         e_entry_cancel,
      };

      const char * const g_pszaEntry[] = { " Led Screen ", " Images ", " Logo ", " Cancel " };


   } // namespace


   AddLayerContextMenu::AddLayerContextMenu(::nanoui::Widget * pwidgetParent, ::Global * pglobal) :
      ::nanoui::Widget(pwidgetParent),
      m_pglobal(pglobal)
   {

      m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_middle, {}, 0));

      for (auto pszEntry : g_pszaEntry)
      {

         auto prow = ::pointer < ::nanoui::Widget >::adopt(new ::nanoui::Widget(this)).get();

         prow->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_horizontal, ::nanoui::e_alignment_middle, {}, 0));

         ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(prow, pszEntry, "sans", -1));

         prow->set_fixed_size({ ENTRY_WIDTH, ENTRY_HEIGHT });

         prow->set_size({ ENTRY_WIDTH, ENTRY_HEIGHT });

         prow->m_point = { 0, (int) (m_children.size() - 1) * ENTRY_HEIGHT };

      }

   }


   AddLayerContextMenu::~AddLayerContextMenu() = default;


   void AddLayerContextMenu::open_at(const ::point_type < int > & point)
   {

      m_iPressedEntry = -1;

      m_point = { point.x, point.y - OPEN_ABOVE };

      set_visible(true);

      set_fixed_size(OPEN_SIZE);

      set_size(OPEN_SIZE);

      set_need_redraw();

      post_redraw();

   }


   void AddLayerContextMenu::run_entry(::collection::index iEntry)
   {

      auto pproject = m_pglobal->m_pproject.get();

      // Without an open project there is nothing to add a layer to.
      if (iEntry == e_entry_led_screen && pproject)
      {

         m_pglobal->add_screen_layer();

      }
      else if (iEntry == e_entry_images && pproject)
      {

         // The picture is chosen in the open dialog; the lists and the canvas follow it.
         ::Halvern_VestrelPro::TopMenuSubmenu::addImageLayer(m_pglobal);

      }
      else if (iEntry == e_entry_logo)
      {

         m_pglobal->setLogoLayer();

      }

      set_visible(false);

   }


   ::collection::index AddLayerContextMenu::entry_at(const ::point_type < int > & point)
   {

      if (point.x < 0 || point.x >= ENTRY_WIDTH || point.y < 0)
      {

         return -1;

      }

      const auto iEntry = (::collection::index) (point.y / ENTRY_HEIGHT);

      return iEntry < (::collection::index) m_children.size() ? iEntry : -1;

   }


   bool AddLayerContextMenu::mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool, long long)
   {

      if (iButton != ::nanoui::e_mouse_button_left)
      {

         return false;

      }

      const auto iEntry = entry_at(point);

      if (bDown)
      {

         m_iPressedEntry = iEntry;

         return iEntry >= 0;

      }

      // A press on one entry and a release on another chooses neither.
      const bool bChosen = iEntry >= 0 && iEntry == m_iPressedEntry;

      m_iPressedEntry = -1;

      if (bChosen)
      {

         run_entry(iEntry);

      }

      return bChosen;

   }


   void AddLayerContextMenu::draw(::nano2d::context * pcontext)
   {

      for (auto & prow : m_children)
      {

         pcontext->begin_path();

         pcontext->fill_color(prow->m_bHover ? ENTRY_HOVER : ENTRY_NORMAL);

         pcontext->rect((float) (m_point.x + prow->m_point.x), (float) (m_point.y + prow->m_point.y), (float) prow->m_size.cx, (float) prow->m_size.cy);

         pcontext->fill();

      }

      ::nanoui::Widget::draw(pcontext);

   }


} // namespace Halvern_VestrelPro
