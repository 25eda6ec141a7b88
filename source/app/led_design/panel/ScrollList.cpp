#include "led_design/panel/ScrollList.h"

#include "led_design/document/Global.h"
#include "led_design/document/frame_lock.h"
#include "led_design/panel/LayerPreviewImage.h"
#include "led_design/panel/ListRow.h"
#include "led_design/panel/WidgetWithBackground.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/settings/tool_controls.h"
#include "veru/exception/exception.h"
#include "veru/nano2d/context.h"
#include "veru/nano2d/text_box.h"
#include "veru/nanoui/box_layout.h"
#include "veru/nanoui/check_box.h"
#include "veru/nanoui/grid_layout.h"
#include "veru/nanoui/label.h"
#include "veru/object/synchronous_lock.h"

#include <algorithm>
#include <cstdio>


namespace Halvern_VestrelPro
{


   namespace
   {


      constexpr ::enum_status STATUS_NO_ITEM = (::enum_status) -2;


      ::string grid_count_text(int iCount, bool bHalf)
      {

         char sz[64];

         std::snprintf(sz, sizeof(sz), "%.2f", (double) iCount - (bHalf ? 0.5 : 0.0));

         return sz;

      }


      // A label keeps its caption broken into rows for its fixed width: a new caption needs
      // them broken again.
      void write_caption(::nanoui::Label * plabel, const ::string & str)
      {

         if (plabel->m_strCaption == str)
         {

            return;

         }

         plabel->m_strCaption = str;

         plabel->m_ptextbox.release();

      }


      void load_image(::context_image & image, ::nano2d::context * pcontext)
      {

         if (pcontext && image.m_iHandle < 1)
         {

            image.m_iHandle = pcontext->create_image(image.m_strPath);

         }

      }


   } // namespace


   ScrollList::list_item::list_item() = default;


   ScrollList::list_item::~list_item() = default;


   ScrollList::ScrollList(::nanoui::Widget * pwidgetParent, ::Global * pglobal, bool bLayerList) :
      ::nanoui::Widget(pwidgetParent),
      m_bLayerList(bLayerList),
      m_pglobal(pglobal)
   {

      m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_vertical, ::nanoui::e_alignment_fill, { 5, 5, 0, 5 }, 0));

      m_imageDown.m_strPath = "matter://res/down.png";

      m_imageUp.m_strPath = "matter://res/up.png";

   }


   ScrollList::~ScrollList()
   {

      m_imageDown.reset();

      m_imageUp.reset();

      m_mapItem.clear();

   }


   void ScrollList::dispose()
   {

      // Rows of departed layers are no children, but their items keep them.
      for (auto & node : m_mapItem)
      {

         if (node.m_value && node.m_value->m_prowKept && m_children.find_first(node.m_value->m_prowKept.get()) < 0)
         {

            node.m_value->m_prowKept->dispose();

         }

      }

      ::nanoui::Widget::dispose();

      m_prowHover = nullptr;

      m_mapItem.clear();

   }


   ::pointer < ListRow > ScrollList::new_row()
   {

      return ::pointer < ListRow >::adopt(new ListRow(this, m_pglobal));

   }


   void ScrollList::on_init_contained_item(list_item *, long long)
   {

   }


   void ScrollList::finish_new(list_item *, long long)
   {

   }


   void ScrollList::update(list_item *, long long)
   {

   }


   ::nanoui::Widget * ScrollList::hover_item()
   {

      return (::nanoui::Widget *) m_prowHover;

   }


   void ScrollList::set_hover_item(::nanoui::Widget * pwidget)
   {

      auto prow = dynamic_cast < WidgetWithBackground * >(pwidget);

      if (prow == m_prowHover)
      {

         return;

      }

      if (m_prowHover)
      {

         m_prowHover->set_need_redraw();

      }

      m_prowHover = prow;

      if (prow)
      {

         prow->set_need_redraw();

         prow->post_redraw();

      }

   }


   bool ScrollList::mouse_enter_event(const ::point_type < int > & point, bool bEnter, long long iModifiers)
   {

      const bool bHandled = ::nanoui::Widget::mouse_enter_event(point, bEnter, iModifiers);

      if (!bEnter && m_prowHover)
      {

         auto prow = m_prowHover;

         m_prowHover = nullptr;

         prow->set_need_redraw();

         prow->post_redraw();

      }

      return bHandled;

   }


   void ScrollList::draw(::nano2d::context * pcontext)
   {

      // The list is as tall as its rows; the scroll panel around it shows a part. A row out of
      // that part would be drawn to no pixel, and a frame asked for a place the rows' widgets
      // overlap in the host (the other list's) would draw it.
      const auto pointOffset = m_pwidgetParent ? m_pwidgetParent->child_offset() : ::point_type < int >{};

      const int iShownHeight = m_pwidgetParent ? std::min(m_size.cy, m_pwidgetParent->m_size.cy) : m_size.cy;

      pcontext->translate((float) m_point.x, (float) m_point.y);

      for (auto & pchild : m_children)
      {

         if (!pchild->visible())
         {

            continue;

         }

         pchild->defer_layout(pcontext);

         if (pchild->m_point.y < iShownHeight - pointOffset.y && pchild->m_point.y + pchild->m_size.cy > -pointOffset.y)
         {

            pchild->defer_draw(pcontext);

         }

      }

      pcontext->translate((float) -m_point.x, (float) -m_point.y);

   }


   ::pointer_array < ::app_layer > * ScrollList::source_layers()
   {

      if (!m_pglobal)
      {

         return nullptr;

      }

      if (!m_bLayerList)
      {

         return &m_pglobal->get_presets();

      }

      if (!m_pglobal->m_pproject)
      {

         return nullptr;

      }

      return &m_pglobal->m_pproject->m_layera;

   }


   ::pointer < ScrollList::list_item > ScrollList::get_item(long long iIndex)
   {

      auto playera = source_layers();

      if (iIndex < 0 || !playera || iIndex >= playera->get_count())
      {

         return {};

      }

      auto & pitem = m_mapItem[(*playera)[iIndex].get()];

      if (!pitem)
      {

         pitem = new_item(iIndex);

      }

      update(pitem, iIndex);

      return pitem;

   }


   ::pointer < ScrollList::list_item > ScrollList::new_item(long long iIndex)
   {

      auto prow = new_row();

      prow->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::BoxLayout(::nanoui::e_orientation_horizontal, ::nanoui::e_alignment_fill, {}, 0));

      auto pitem = ::pointer < list_item >::initialize_new(this, new list_item());

      prow->m_pitem = pitem;

      auto pinfo = ::pointer < ClickableWidget >::adopt(new ClickableWidget(prow, m_pglobal)).get();

      pinfo->m_playout = ::pointer < ::nanoui::Layout >::adopt(new ::nanoui::GridLayout(2, ::nanoui::e_alignment_middle, 0, 0));

      pitem->m_pinfo = pinfo;

      auto label = [pinfo](const char * psz)
      {

         return ::pointer < ::nanoui::Label >::adopt(new ::nanoui::Label(pinfo, psz, "sans", -1)).get();

      };

      label("Width");

      pitem->m_plabelWidth = label("");

      label("Height");

      pitem->m_plabelHeight = label("");

      label("Columns");

      pitem->m_plabelColumns = label("");

      label("Rows");

      pitem->m_plabelRows = label("");

      pitem->m_plabelRows->set_fixed_size({ 50, 16 });

      finish_new(pitem, iIndex);

      pitem->m_prow = prow;

      pitem->m_prowKept = prow;

      pitem->m_ppreview = ::pointer < LayerPreviewImage >::adopt(new LayerPreviewImage(prow, m_pglobal)).get();

      on_init_contained_item(pitem, iIndex);

      return pitem;

   }


   void ScrollList::arrange_items()
   {

      auto playera = source_layers();

      const ::collection::count count = playera ? playera->get_count() : 0;

      for (::collection::index i = 0; i < count; i++)
      {

         auto pitem = get_item(i);

         if (!pitem || !pitem->m_prow)
         {

            throw ::exception(STATUS_NO_ITEM);

         }

         const auto iPosition = m_bLayerList ? count - 1 - i : i;

         if (iPosition >= m_children.get_count())
         {

            m_children.set_size(iPosition + 1);

         }

         if (m_children[iPosition].get() != (::nanoui::Widget *) pitem->m_prow)
         {

            m_children[iPosition] = pitem->m_prow;

         }

      }

      m_children.set_size(count);

   }


   bool ScrollList::rows_follow_layers()
   {

      auto playera = source_layers();

      const ::collection::count count = playera ? playera->get_count() : 0;

      if (m_children.get_count() != count)
      {

         return false;

      }

      for (::collection::index i = 0; i < count; i++)
      {

         ::pointer < list_item > pitem;

         if (!m_mapItem.lookup((*playera)[i].get(), pitem) || !pitem || !pitem->m_prow)
         {

            return false;

         }

         const auto iPosition = m_bLayerList ? count - 1 - i : i;

         if (m_children[iPosition].get() != (::nanoui::Widget *) pitem->m_prow)
         {

            return false;

         }

      }

      return true;

   }


   void ScrollList::redraw_row(::app_layer * player)
   {

      ::pointer < list_item > pitem;

      if (!player || !m_mapItem.lookup(player, pitem) || !pitem || !pitem->m_prow)
      {

         return;

      }

      pitem->m_prow->set_need_redraw();

   }


   void ScrollList::hide_departed(const ::pointer_array < ::app_layer > & layera)
   {

      // Compared by address only: the key of a departed layer may point at freed memory.
      for (auto & node : m_mapItem)
      {

         if (!node.m_value || layera.find_first(node.m_key) >= 0)
         {

            continue;

         }

         auto pitem = node.m_value.get();

         pitem->m_prow->set_visible(false);

         pitem->m_ppreview->set_visible(false);

         pitem->m_ppreview->drop_layer();

         if (m_prowHover == pitem->m_prow)
         {

            m_prowHover = nullptr;

         }

      }

   }


   void ScrollList::write_values(list_item * pitem, ::app_layer * player)
   {

      if (pitem->m_pcheckboxVisible)
      {

         pitem->m_pcheckboxVisible->set_checked(!player->m_bHidden, ::silent_action());

      }

      if (auto pscreen = dynamic_cast < ::boxes_layer * >(player))
      {

         write_caption(pitem->m_plabelColumns, grid_count_text(pscreen->m_iColumns, pscreen->m_iHalfColumns & (::e_half_first_column | ::e_half_last_column)));

         write_caption(pitem->m_plabelRows, grid_count_text(pscreen->m_iRows, pscreen->m_iHalfColumns & (::e_half_first_row | ::e_half_last_row)));

      }
      else
      {

         write_caption(pitem->m_plabelColumns, "N/A");

         write_caption(pitem->m_plabelRows, "N/A");

      }

      write_caption(pitem->m_plabelWidth, std::to_string(player->get_pixel_width()).c_str());

      write_caption(pitem->m_plabelHeight, std::to_string(player->get_pixel_height()).c_str());

   }


   void ScrollList::update_from_project(::nano2d::context * pcontext)
   {

      load_image(m_imageDown, pcontext);

      load_image(m_imageUp, pcontext);

      // The refresh runs in the drawing thread's layout pass, the layer commands on the input
      // thread, which change the layers under the frame lock: an erase half done must not be
      // read, nor a layer it lets go handed to a preview.
      synchronous_lock lock(m_pglobal ? m_pglobal->m_pmutexFrame.get() : nullptr);

      lock.lock();

      auto playera = source_layers();

      if (!playera)
      {

         return;

      }

      auto & layera = *playera;

      hide_departed(layera);

      arrange_items();

      for (::collection::index i = 0; i < layera.get_count(); i++)
      {

         auto pitem = get_item(i);

         pitem->m_prow->set_visible(true);

         pitem->m_ppreview->set_visible(true);

         pitem->m_ppreview->set_layer(layera[i]);

         pitem->m_ppreview->render_preview(pcontext);

         write_values(pitem, layera[i]);

      }

      // Every preview with a layer was rendered above, the others have none to render: a
      // second pass would draw the same pixels again, half of a refresh's time.
      set_need_layout();

      set_need_redraw();

      post_redraw();

   }


   long long ScrollList::index_of_widget(::nanoui::Widget * pwidget)
   {

      auto playera = source_layers();

      if (!pwidget || !playera)
      {

         return -1;

      }

      for (auto & node : m_mapItem)
      {

         auto pitem = node.m_value.get();

         if (pitem && (pwidget == (::nanoui::Widget *) pitem->m_ppreview || pwidget == (::nanoui::Widget *) pitem->m_pinfo || pwidget == (::nanoui::Widget *) pitem->m_prow))
         {

            return playera->find_first(node.m_key);

         }

      }

      return -1;

   }


} // namespace Halvern_VestrelPro
