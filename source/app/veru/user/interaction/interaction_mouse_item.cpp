#include "veru/user/interaction/interaction.h"

#include "veru/collection/pointer_array.h"
#include "veru/message/mouse.h"
#include "veru/user/interaction/enum_cursor.h"
#include "veru/user/interaction/item.h"
#include "veru/user/interaction/item_base.h"
#include "veru/user/interaction/same_item.h"
#include "veru/user/interaction/user_item.h"
#include "veru/user/interaction/veru_tool.h"
#include "veru/windowing/cursor.h"
#include "veru/windowing/window.h"


namespace user
{


   namespace
   {


      constexpr int HOVER_ZORDER_FRONT = 1;
      constexpr int HOVER_ZORDER_BACK = 2;
      constexpr int HOVER_ZORDER_ANY = 3;
      // Bit 2 of the small flag byte: the element asks for no leave tracking of its own.
      constexpr unsigned char NO_HOVER_TRACKING = 4;


      bool inclusive_contains(const ::rectangle_i32 & rectangle, const ::point_i32 & point)
      {

         return point.x >= rectangle.left && point.x <= rectangle.right && point.y >= rectangle.top && point.y <= rectangle.bottom;

      }


      bool window_hands_input_to_appearance(::user::interaction * pinteraction)
      {

         auto pwindow = pinteraction->windowing_window();

         return ::is_set(pwindow) && pwindow->hands_input_to_appearance();

      }


      ::pointer < ::item > no_item()
      {

         return ::pointer < ::item >::adopt(new ::item(::e_element_none));

      }


      // The drawing thread copies the hover item under the element's lock: replaced outside it,
      // the item the copy is taking may be freed under it.
      bool replace_hover_item(::user::interaction * pinteraction, ::item * pitem, ::pointer < ::item > & pitemOld)
      {

         ::user::interaction_lock lock(pinteraction);

         if (::is_same_item(pitem, pinteraction->m_pitemHover))
         {

            return false;

         }

         pitemOld = pinteraction->m_pitemHover;

         pinteraction->m_pitemHover = pitem;

         return true;

      }


   } // namespace


   ::pointer < ::item > interaction::update_hover(::message::mouse * pmouse, int iZorder)
   {

      if (iZorder == HOVER_ZORDER_ANY)
      {

         auto pitemFront = update_hover(pmouse, HOVER_ZORDER_FRONT);

         if (::item::is_set(pitemFront))
         {

            return pitemFront;

         }

         return update_hover(pmouse, HOVER_ZORDER_BACK);

      }

      auto pitem = hit_test_item(pmouse, iZorder);

      bool bCursorHandled = false;

      if (::item::is_set(pitem))
      {

         bCursorHandled = drag_on_mouse_hover(pitem, pmouse);

         if (::is_null(get_mouse_cursor(pmouse)))
         {

            set_mouse_cursor(pmouse, get_cursor_of_kind(::e_cursor_arrow));

         }

      }

      ::pointer < ::item > pitemOld;

      if (replace_hover_item(this, pitem, pitemOld))
      {

         on_hover_item_changed(m_pitemHover);

         if (::item::is_set(m_pitemHover) && !::item::is_set(pitemOld))
         {

            try
            {

               track_mouse_hover();

            }
            catch (...)
            {

            }

         }

         std::vector < ::rectangle_i32 > rectanglea;

         for (auto pitemRedraw : { pitemOld.m_p, m_pitemHover.m_p })
         {

            if (!::item::is_set(pitemRedraw))
            {

               continue;

            }

            ::rectangle_i32 rectangle{};

            if (get_item_int_rectangle(rectangle, pitemRedraw, ::user::e_layout_design) != 1 || rectangle.left >= rectangle.right || rectangle.top >= rectangle.bottom)
            {

               continue;

            }

            rectanglea.push_back({ rectangle.left - 1, rectangle.top - 1, rectangle.right + 1, rectangle.bottom + 1 });

         }

         if (!rectanglea.empty())
         {

            trace_information_format("user::interaction::update_hover set_need_redraw (%d rectangle(s))", (int) rectanglea.size());

            for (auto & rectangle : rectanglea)
            {

               trace_information_format("user::interaction::update_hover set_need_redraw (%d, %d, %d, %d)", rectangle.left, rectangle.top, rectangle.right, rectangle.bottom);

            }

            set_need_redraw(rectanglea, nullptr, {}, false);

            post_redraw(false);

         }

      }

      if (::item::is_set(m_pitemHover) && !(m_uchInteractionFlags & NO_HOVER_TRACKING))
      {

         try
         {

            track_mouse_hover();

         }
         catch (...)
         {

         }

      }

      // A window that hands the input to the appearance after the handlers would lose it to
      // the cursor: there the cursor does not take the message.
      if (bCursorHandled && !window_hands_input_to_appearance(this))
      {

         pmouse->m_bHandled = true;

      }

      return pitem;

   }


   ::pointer < ::item > interaction::hit_test_item(::message::mouse * pmouse, int iZorder)
   {

      const auto point = mouse_client_point(pmouse);

      if (!inclusive_contains(get_client_rectangle(::user::e_layout_design), point))
      {

         return no_item();

      }

      auto pitem = hit_test_item_at(point, iZorder);

      if (!pitem)
      {

         return no_item();

      }

      auto puseritem = get_item_base(pitem)->m_puseritem;

      puseritem->m_pointHost = pmouse->m_pointClient;

      puseritem->m_pmessage = pmouse;

      return pitem;

   }


   ::pointer < ::item > interaction::hit_test_item_at(const ::point_i32 & point, int iZorder)
   {

      ::rectangle_i32 rectangleClientArea{};

      if (get_element_rectangle(rectangleClientArea, ::e_element_client_area) && !inclusive_contains(rectangleClientArea, point))
      {

         return {};

      }

      auto pitem = hit_test_item_or_default(point, iZorder);

      if (pitem)
      {

         get_item_base(pitem)->m_puseritem->m_pointCurrent = point;

      }

      return pitem;

   }


   ::pointer < ::item > interaction::hit_test_item_or_default(const ::point_i32 & point, int iZorder)
   {

      auto pitem = hit_test_items(point, iZorder);

      if (pitem)
      {

         return pitem;

      }

      if (m_bClientItem && (iZorder & HOVER_ZORDER_BACK))
      {

         return hit_test_element(point);

      }

      return no_item();

   }


   ::pointer < ::item > interaction::hit_test_items(const ::point_i32 & point, int iZorder)
   {

      if (auto pitem = hit_test_item_collection(point, iZorder, tool()))
      {

         return pitem;

      }

      for (auto & node : m_mapItemContainer)
      {

         if (auto pitem = hit_test_item_collection(point, iZorder, node.m_value))
         {

            return pitem;

         }

      }

      return {};

   }


   ::pointer < ::item > interaction::hit_test_item_collection(const ::point_i32 & point, int iZorder, ::item_container * pitemcontainer)
   {

      if (::is_null(pitemcontainer) || !pitemcontainer->m_pitema)
      {

         return {};

      }

      ::user::interaction_lock lock(this);

      const ::point_i32 pointScrolled{ point.x - m_pointScroll.x, point.y - m_pointScroll.y };

      auto & itema = *pitemcontainer->m_pitema;

      for (auto i = itema.get_count(); i > 0; i--)
      {

         ::pointer < ::item > pitem(itema[i - 1]);

         if (!pitem)
         {

            continue;

         }

         auto pitembase = get_item_base(pitem);

         if (pitem->item_flag(pitembase, 0) || !(pitembase->m_puseritem->m_iKind & iZorder))
         {

            continue;

         }

         if (is_point_on_item(pitem, pointScrolled))
         {

            return pitem;

         }

      }

      return {};

   }


   bool interaction::is_point_on_item(::item * pitem, const ::point_i32 & point)
   {

      auto puseritem = get_item_base(pitem)->m_puseritem;

      if (puseritem->m_bShape)
      {

         return false;

      }

      auto & rectangle = puseritem->m_rectangle;

      return point.x >= rectangle.left && point.x <= rectangle.right && point.y >= rectangle.top && point.y <= rectangle.bottom;

   }


   ::pointer < ::user::item > interaction::get_user_item(::item * pitem)
   {

      if (!::item::is_set(pitem))
      {

         return {};

      }

      return get_item_base(pitem)->m_puseritem;

   }


   void interaction::update_client_item_rectangle()
   {

      if (has_drag(find_or_create_item(::e_element_client)))
      {

         update_client_item_drag_rectangle();

      }

   }


   void interaction::update_client_item_drag_rectangle()
   {

      auto pitem = find_or_create_item(::e_element_client);

      ::rectangle_i32 rectangle{};

      if (get_element_rectangle(rectangle, ::e_element_client) && rectangle.left < rectangle.right && rectangle.top < rectangle.bottom)
      {

         get_item_base(pitem)->m_puseritem->m_rectangle = { (double) rectangle.left, (double) rectangle.top, (double) rectangle.right, (double) rectangle.bottom };

      }

   }


   void interaction::update_resize_item_rectangle()
   {

      auto pitem = find_or_create_item(::e_element_resize);

      ::rectangle_i32 rectangle{};

      if (has_drag(pitem) && get_element_rectangle(rectangle, ::e_element_resize) && rectangle.left < rectangle.right && rectangle.top < rectangle.bottom)
      {

         get_item_base(pitem)->m_puseritem->m_rectangle = { (double) rectangle.left, (double) rectangle.top, (double) rectangle.right, (double) rectangle.bottom };

      }

   }


   void interaction::on_hover_item_changed(::item *)
   {

   }


   void interaction::track_mouse_leave()
   {

      auto puserinteractionHost = get_host_or_self();

      if (::is_null(puserinteractionHost))
      {

         return;

      }

      puserinteractionHost->track_mouse_leave_for(this);

   }


   void interaction::track_mouse_hover()
   {

      track_mouse_leave();

   }


   void interaction::track_mouse_leave_for(::user::interaction * puserinteraction)
   {

      auto pwindow = windowing_window();

      if (::is_null(pwindow) || ::is_null(puserinteraction))
      {

         return;

      }

      pwindow->add_mouse_leave(puserinteraction);

   }


   bool interaction::is_tracking_mouse_leave(::user::interaction * puserinteraction)
   {

      auto puserinteractionHost = get_host_or_self();

      if (::is_null(puserinteractionHost) || puserinteractionHost == this)
      {

         return false;

      }

      auto pwindow = puserinteractionHost->windowing_window();

      if (::is_null(pwindow))
      {

         return false;

      }

      std::lock_guard lock(pwindow->m_mutexWindow);

      return pwindow->m_interactionaMouseLeave.contains(puserinteraction);

   }


} // namespace user
