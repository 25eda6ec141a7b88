#include "veru/user/control/list_box.h"

#include "veru/draw2d/graphics.h"
#include "veru/exception/exception.h"
#include "veru/heap/critical_section.h"
#include "veru/message/action_context.h"
#include "veru/message/dispatcher.h"
#include "veru/message/key.h"
#include "veru/message/mouse.h"
#include "veru/message/window_message.h"
#include "veru/platform/session.h"
#include "veru/platform/system.h"
#include "veru/sequence/extended_topic.h"
#include "veru/user/control/combo_box.h"
#include "veru/user/interaction/interaction_layout.h"
#include "veru/user/interaction/item.h"
#include "veru/user/control/style_base.h"
#include "veru/windowing/window.h"
#include "veru/windowing/windowing_display.h"
#include "veru/windowing/windowing_service.h"
#include "veru/write_text/font.h"

#include <algorithm>
#include <mutex>


namespace user
{


   namespace
   {


      constexpr long long LIST_BOX_ID_CLICK = 0x40000006;
      constexpr unsigned long long LIST_BOX_USER_ACTION = 0x100000;
      constexpr unsigned long long LIST_BOX_FLAG_OWN_THREAD = 0x200;
      // The element starts no timer while it is set.
      constexpr unsigned long long LIST_BOX_FLAG_NO_TIMER = 0x2000;
      constexpr int LIST_BOX_STATE_CURRENT = 1;
      constexpr int LIST_BOX_STATE_HOVER = 2;
      constexpr int LIST_BOX_OUTPUT_PURPOSE = 0x8000;
      constexpr long long LIST_BOX_NO_ACTIVATE = 3;
      constexpr int LIST_BOX_DROP_DOWN_ACTIVATION = 7;
      constexpr int LIST_BOX_SHOWN_ACTIVATION = 1;
      constexpr ::veru::time LIST_BOX_FOCUS_LOSS_GUARD{ 0, 300'000'000 };


      bool list_box_not_before(const ::veru::time & time, const ::veru::time & timeLimit)
      {

         return time.m_iSecond > timeLimit.m_iSecond || (time.m_iSecond == timeLimit.m_iSecond && time.m_iNanosecond >= timeLimit.m_iNanosecond);

      }


      ::rectangle_type < double > list_box_doubles(const ::rectangle_i32 & r)
      {

         return { (double) r.left, (double) r.top, (double) r.right, (double) r.bottom };

      }


      ::rectangle_i32 list_box_moved(const ::rectangle_i32 & r, int dx, int dy)
      {

         return { r.left + dx, r.top + dy, r.right + dx, r.bottom + dy };

      }


      long long list_box_item_index(const ::item * pitem)
      {

         return ::is_set(pitem) ? pitem->m_iItem : -1;

      }


   } // namespace


   list_box::list_box()
   {

      m_bClickMessages = true;

      m_bMouseMoveMessages = true;

      m_eflag |= LIST_BOX_FLAG_OWN_THREAD | LIST_BOX_FLAG_NO_TIMER;

      m_pscrolllayoutY->set_enabled(true);

      new_critical_section(&m_pcriticalsectionRows);

   }


   list_box::~list_box()
   {

      delete_critical_section(m_pcriticalsectionRows);

   }


   ::pointer < ::subparticle > list_box::clone()
   {

      return ::pointer < ::user::list_box >::initialize_new(this, new ::user::list_box());

   }


   void list_box::install_message_routing(::channel * pchannel)
   {

      ::user::scroll_base::install_message_routing(pchannel);

      pchannel->add_message_handler(::e_message_create, ::message::dispatcher(this, &list_box::on_message_create));
      pchannel->add_message_handler(::e_message_destroy, ::message::dispatcher(this, &list_box::on_message_destroy));
      pchannel->add_message_handler(::e_message_activate, ::message::dispatcher(this, &list_box::on_message_activate));
      pchannel->add_message_handler(::e_message_close, ::message::dispatcher(this, &list_box::on_message_close));
      pchannel->add_message_handler(::e_message_mouse_activate, ::message::dispatcher(this, &list_box::on_message_mouse_activate));
      pchannel->add_message_handler(::e_message_key_down, ::message::dispatcher(this, &list_box::on_message_key_down));
      pchannel->add_message_handler(::e_message_key_up, ::message::dispatcher(this, &list_box::on_message_key_up));
      pchannel->add_message_handler(::e_message_non_client_left_button_down, ::message::dispatcher(this, &list_box::on_message_non_client_left_button_down));
      pchannel->add_message_handler(::e_message_middle_button_down, ::message::dispatcher(this, &list_box::on_message_other_button_down));
      pchannel->add_message_handler(::e_message_right_button_down, ::message::dispatcher(this, &list_box::on_message_other_button_down));
      pchannel->add_message_handler(::e_message_show_window, ::message::dispatcher(this, &list_box::on_message_show_window));
      pchannel->add_message_handler(::e_message_left_button_down, ::message::dispatcher(this, &list_box::on_message_left_button_down));
      pchannel->add_message_handler(::e_message_left_button_up, ::message::dispatcher(this, &list_box::on_message_left_button_up));

   }


   long long list_box::item_count()
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionRows);

      return (long long) m_straItem.get_count();

   }


   bool list_box::get_item_text(long long iItem, ::string & strText)
   {

      strText.clear();

      ::heap::critical_section_guard guard(m_pcriticalsectionRows);

      if (iItem < 0 || iItem >= (long long) m_straItem.get_count())
      {

         return false;

      }

      strText = m_straItem[(::collection::index) iItem];

      return true;

   }


   long long list_box::find_item(const ::string & strText)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionRows);

      return m_bCaseSensitive ? m_straItem.find_first(strText) : m_straItem.case_insensitive_find_first(strText);

   }


   long long list_box::add_item(const ::string & strText, const ::atom & atom)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionRows);

      m_straItem.add(strText);

      m_atomaItem.push_back(atom);

      return (long long) m_straItem.get_count() - 1;

   }


   long long list_box::insert_item(long long iItem, const ::string & strText)
   {

      long long iCount = 0;

      {

         ::heap::critical_section_guard guard(m_pcriticalsectionRows);

         iCount = (long long) m_straItem.get_count();

         if (iItem < 0 || iItem > iCount)
         {

            return -1;

         }

         m_straItem.insert_at((::collection::index) iItem, strText);

         m_atomaItem.insert(m_atomaItem.begin() + iItem, ::atom());

      }

      follow_current_row(iItem, 1, iCount);

      return iItem;

   }


   long long list_box::delete_item(long long iItem)
   {

      long long iCount = 0;

      {

         ::heap::critical_section_guard guard(m_pcriticalsectionRows);

         iCount = (long long) m_straItem.get_count();

         if (iItem < 0 || iItem >= iCount)
         {

            return -1;

         }

         m_straItem.erase((::collection::index) iItem);

         m_atomaItem.erase(m_atomaItem.begin() + iItem);

      }

      follow_current_row(iItem, -1, iCount);

      return iItem;

   }


   void list_box::reset_items()
   {

      {

         ::user::interaction_lock lock(this);

         ::heap::critical_section_guard guard(m_pcriticalsectionRows);

         m_straItem.clear();

         m_atomaItem.clear();

      }

      if (auto pitemCurrent = current_item())
      {

         replace_current_row(pitemCurrent, nullptr);

      }

   }


   void list_box::follow_current_row(long long iItem, int iDelta, long long iCountBefore)
   {

      ::pointer < ::item > pitemCurrent = current_item();

      // Only a chosen row at or after the change, and one that existed, follows it.
      if (!pitemCurrent || pitemCurrent->m_eelement != ::e_element_item || pitemCurrent->m_iItem < iItem || pitemCurrent->m_iItem >= iCountBefore)
      {

         return;

      }

      const long long iCurrent = pitemCurrent->m_iItem;

      // A deleted chosen row takes the choice with it; else the choice moves with its row.
      ::pointer < ::item > pitemFollowing;

      if (iDelta > 0 || iCurrent > iItem)
      {

         pitemFollowing = ::pointer < ::item >::adopt(new ::item(::e_element_item, iCurrent + iDelta));

      }

      replace_current_row(pitemCurrent, pitemFollowing);

   }


   void list_box::replace_current_row(::item * pitemCurrent, ::item * pitemFollowing)
   {

      // The owner holds the same choice; no topic: the choice is the same row, or gone with it.
      for (::user::interaction * puserinteraction : { (::user::interaction *) this, (::user::interaction *) m_pcombo.get() })
      {

         if (!puserinteraction)
         {

            continue;

         }

         ::user::interaction_lock lock(puserinteraction);

         if (puserinteraction->m_pitemFirstCurrent.m_p == pitemCurrent)
         {

            puserinteraction->m_pitemFirstCurrent = pitemFollowing;

         }

      }

      set_need_redraw({}, nullptr, {}, true);

   }


   long long list_box::atom_index(const ::atom & atom)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionRows);

      auto iterator = std::find(m_atomaItem.begin(), m_atomaItem.end(), atom);

      return iterator == m_atomaItem.end() ? -1 : iterator - m_atomaItem.begin();

   }


   void list_box::set_current_item_by_index(long long iItem, const ::action_context & actioncontext)
   {

      {

         ::heap::critical_section_guard guard(m_pcriticalsectionRows);

         if (iItem < 0 || iItem >= (long long) m_atomaItem.size())
         {

            return;

         }

      }

      set_current_item(::pointer < ::item >::adopt(new ::item(::e_element_item, iItem)), actioncontext);

   }


   void list_box::set_current_item_by_atom(const ::atom & atom, const ::action_context & actioncontext)
   {

      const auto iItem = atom_index(atom);

      if (iItem < 0)
      {

         return;

      }

      set_current_item_by_index(iItem, actioncontext);

   }


   void list_box::set_current_item_by_text(const ::string & strText, const ::action_context & actioncontext)
   {

      long long iItem = -1;

      {

         ::heap::critical_section_guard guard(m_pcriticalsectionRows);

         iItem = m_straItem.find_first(strText);

      }

      if (iItem < 0)
      {

         return;

      }

      set_current_item_by_index(iItem, actioncontext);

   }


   ::string list_box::get_current_item_text()
   {

      ::string strText;

      get_item_text(list_box_item_index(current_item()), strText);

      return strText;

   }


   ::atom list_box::get_current_item_atom()
   {

      const auto iItem = list_box_item_index(current_item());

      ::heap::critical_section_guard guard(m_pcriticalsectionRows);

      if (iItem < 0 || iItem >= (long long) m_atomaItem.size())
      {

         return {};

      }

      return m_atomaItem[(size_t) iItem];

   }


   void list_box::set_current_item(::item * pitem, const ::action_context & actioncontext)
   {

      if (m_pcombo)
      {

         m_pcombo->set_current_item(pitem, actioncontext);

         return;

      }

      ::user::interaction::set_current_item(pitem, actioncontext);

   }


   int list_box::get_item_height()
   {

      return (int) (2.0 * m_iItemPadding + m_dLineHeight);

   }


   int list_box::edit_row_count()
   {

      return m_pcombo && m_pcombo->m_bEditable ? 1 : 0;

   }


   ::pointer < ::write_text::font > list_box::get_style_font(::user::style_base * pstyle, ::enum_element eelement, int iState)
   {

      if (m_pcombo)
      {

         if (auto pfont = m_pcombo->get_style_font(pstyle, eelement, iState))
         {

            return pfont;

         }

      }

      return ::user::scroll_base::get_style_font(pstyle, eelement, iState);

   }


   void list_box::select_font(::draw2d::graphics * pgraphics)
   {

      if (auto pfont = get_style_font(get_style_for_graphics(pgraphics), ::e_element_none, 0))
      {

         pgraphics->set(pfont.get());

      }

   }


   void list_box::calculate_list_size(::draw2d::graphics * pgraphics, ::size_i32 & size)
   {

      ::user::interaction_lock lock(this);

      select_font(pgraphics);

      pgraphics->set_text_rendering_hint(::draw2d::e_text_rendering_hint_anti_alias);

      size.cx = 0;

      m_dLineHeight = 0.0;

      const int p = m_iItemPadding;

      const long long iCount = item_count();

      for (long long i = 0; i < iCount; i++)
      {

         ::string strText;

         get_item_text(i, strText);

         const auto sizeText = pgraphics->get_text_extent(strText);

         if (2 * p + sizeText.cx > size.cx)
         {

            size.cx = (int) (2 * p + sizeText.cx);

         }

         if (sizeText.cy > m_dLineHeight)
         {

            m_dLineHeight = (double) (int) sizeText.cy;

         }

      }

      m_dLineHeight += 4.0;

      long long iExtra = edit_row_count();

      // The minimum counts the edit row.
      if (m_iMinimumRowCount > 0 && m_iMinimumRowCount - iCount > 0)
      {

         iExtra = m_iMinimumRowCount - iCount;

      }

      size.cy = (int) ((iCount + iExtra) * get_item_height());

      size.cx += 20;

   }


   void list_box::on_layout_content(::draw2d::graphics * pgraphics)
   {

      calculate_list_size(pgraphics, m_sizeList);

      set_total_size(::size_type < double >{ (double) m_sizeList.cx, (double) m_sizeList.cy }, ::user::e_layout_design);

      ::user::scroll_base::on_layout_content(pgraphics);

   }


   void list_box::_001OnDraw(::draw2d::graphics * pgraphics)
   {

      draw_list(pgraphics);

   }


   ::string_array list_box::row_texts()
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionRows);

      return m_straItem;

   }


   void list_box::draw_list(::draw2d::graphics * pgraphics)
   {

      // A copy: the user thread may change the rows while this frame is drawn.
      const auto straItem = row_texts();

      const long long iCount = (long long) straItem.get_count();

      auto pstyle = get_style_for_graphics(pgraphics);

      const auto rectangleClient = get_client_rectangle(::user::e_layout_design);

      pgraphics->set_solid_brush(get_color(pstyle, ::e_element_background, 0));

      pgraphics->fill_rectangle(list_box_doubles(rectangleClient));

      const int h = get_item_height();

      const int p = m_iItemPadding;

      int y = rectangleClient.top + h * edit_row_count();

      select_font(pgraphics);

      ::pointer < ::item > pitemHover;

      ::pointer < ::item > pitemCurrent;

      {

         // The user thread replaces both, and frees the old ones, under the element's lock.
         ::user::interaction_lock lock(this);

         pitemHover = m_pitemHover;

         pitemCurrent = current_item();

      }

      // Rows outside the shown band of the content draw nothing: they are skipped.
      const double dTop = get_scroll_offset_y(::user::e_layout_design);

      const double dBottom = dTop + m_layout.design().m_size.cy;

      for (long long i = 0; i < iCount; i++)
      {

         const ::rectangle_i32 rectangleRow{ rectangleClient.left, y, rectangleClient.right, y + h };

         y += h;

         if (rectangleRow.bottom < dTop || rectangleRow.top > dBottom)
         {

            continue;

         }

         int iState = 0;

         if (pitemHover && pitemHover->m_iItem == i)
         {

            iState = LIST_BOX_STATE_HOVER;

            trace_information_format("hover_item : %lld", i);

         }

         if (pitemCurrent && pitemCurrent->m_iItem == i)
         {

            iState |= LIST_BOX_STATE_CURRENT;

         }

         pgraphics->set_solid_brush(get_color(pstyle, ::e_element_item_background, iState));

         pgraphics->fill_rectangle(list_box_doubles(rectangleRow));

         const auto & strText = straItem[(::collection::index) i];

         pgraphics->set_solid_brush(get_color(pstyle, ::e_element_item_text, iState));

         ::rectangle_type < double > rectangleText{ (double) (rectangleRow.left + p + 2), (double) (rectangleRow.top + p), (double) (rectangleRow.right - p - 2), (double) (rectangleRow.bottom - p) };

         pgraphics->draw_text(strText, rectangleText, (::enum_align) 3, (::enum_draw_text) 0);

      }

      pgraphics->set_solid_pen(1.0, ::color::color{ 0, 0, 0, 255 });

      const ::rectangle_type < double > rectangleFrame{ rectangleClient.left + 1.0, rectangleClient.top + 1.0, rectangleClient.right - 1.0, rectangleClient.bottom - 1.0 };

      pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_none);

      pgraphics->draw_rectangle(rectangleFrame);

      pgraphics->set_smooth_mode(::draw2d::e_smooth_mode_high);

   }


   ::pointer < ::item > list_box::row_item(long long iItem, const ::rectangle_i32 & rectangle)
   {

      if ((long long) m_itemaRow.size() <= iItem)
      {

         m_itemaRow.resize((size_t) iItem + 1);

      }

      auto & pitem = m_itemaRow[(size_t) iItem];

      if (!pitem)
      {

         pitem = ::pointer < ::item >::adopt(new ::item(::e_element_item, iItem));

      }

      pitem->m_rectangleStored = rectangle;

      return pitem;

   }


   ::pointer < ::item > list_box::hit_test_element(const ::point_i32 & point)
   {

      const long long iCount = item_count();

      const auto client = get_client_rectangle(::user::e_layout_design);

      const int h = get_item_height();

      const int e = edit_row_count();

      const bool bInsideX = point.x >= client.left && point.x <= client.right;

      for (long long i = 0; bInsideX && i < iCount; i++)
      {

         // In 64 bits: a row far down must not wrap onto the point.
         const long long iTop = client.top + (long long) h * (e + i);

         // The rows run downwards: none further on reaches up to the point.
         if (iTop > point.y)
         {

            break;

         }

         if (point.y <= iTop + h)
         {

            return row_item(i, { client.left, (int) iTop, client.right, (int) (iTop + h) });

         }

      }

      if (bInsideX && point.y >= client.top && point.y <= client.top + h)
      {

         return ::pointer < ::item >::adopt(new ::item(::e_element_edit_row, -1));

      }

      return ::pointer < ::item >::adopt(new ::item(::e_element_none, -1));

   }


   void list_box::ensure_item_visible(long long iItem)
   {

      const bool bScrolls = m_pscrollbarY && m_pscrolllayoutY && m_pscrolllayoutY->state(::user::e_layout_sketch).m_bNeeded;

      if (bScrolls && iItem >= 0 && m_pcombo && iItem < m_pcombo->item_count())
      {

         set_scroll_offset_y((double) (iItem * get_item_height()), ::user::e_layout_sketch);

         return;

      }

      set_scroll_offset_y(0.0, ::user::e_layout_sketch);

   }


   ::rectangle_i32 list_box::drop_down_start(const ::rectangle_i32 & rectangleOwner, const ::size_i32 & size)
   {

      const int iWidth = std::max(rectangleOwner.right - rectangleOwner.left, size.cx);

      return { rectangleOwner.left, rectangleOwner.bottom - 1, rectangleOwner.left + iWidth, rectangleOwner.bottom + size.cy };

   }


   ::rectangle_i32 list_box::fit_drop_down(::rectangle_i32 r, const ::rectangle_i32 & rectangleOwner, const ::size_i32 & size, const ::rectangle_i32 & w, int m)
   {

      if (r.bottom > w.bottom - m)
      {

         r.bottom = w.bottom - m;

         if (rectangleOwner.bottom > w.top + (2 * (w.bottom - w.top)) / 3)
         {

            // Above the owner the list is 20 pixels wider than below it.
            r.left = rectangleOwner.left;
            r.right = rectangleOwner.left + std::max(rectangleOwner.right - rectangleOwner.left, size.cx) + 20;
            r.bottom = rectangleOwner.top;
            r.top = rectangleOwner.top - size.cy;

            if (r.top < w.top + m)
            {

               r.top = w.top + m;

            }

         }

      }

      if (r.right > w.right - m)
      {

         r = list_box_moved(r, w.right - m - r.right, 0);

      }

      if (r.left < w.left)
      {

         r = list_box_moved(r, w.left - r.left, 0);

      }

      return r;

   }


   void list_box::trace_drop_down_step(int iStep, const ::rectangle_i32 & r)
   {

      trace_information_format("on_drop_down (%d) : xy(%d, %d)-wh(%d, %d)", iStep, r.left, r.top, r.right - r.left, r.bottom - r.top);

   }


   // The windowing's answer; without a windowing the list lives in the owner's parent.
   bool list_box::drop_down_has_own_window()
   {

      return ::is_set(::windowing::system_windowing()) && windowing_query();

   }


   void list_box::on_drop_down(const ::rectangle_i32 & rectangleOwner, const ::size_i32 & size)
   {

      ::pointer < ::user::combo_box > pcombo = m_pcombo;

      ::rectangle_i32 rectangleWorkArea{};

      const long long iMonitor = get_best_workspace(&rectangleWorkArea, rectangleOwner, {});

      auto r = drop_down_start(rectangleOwner, size);

      trace_drop_down_step(1, r);

      ::user::interaction * puserinteractionParent = pcombo ? pcombo->get_parent() : nullptr;

      if (iMonitor < 0)
      {

         if (puserinteractionParent)
         {

            rectangleWorkArea = puserinteractionParent->get_screen_rectangle(::user::e_layout_design);

         }
         else if (auto pdisplay = get_display())
         {

            // Neither a monitor nor a parent: the main monitor's work area.
            ::rectangle_i32 rectangleMonitor{};

            pdisplay->get_main_monitor(rectangleMonitor);

            get_best_workspace(&rectangleWorkArea, rectangleMonitor, {});

         }

      }

      trace_drop_down_step(2, r);

      r = fit_drop_down(r, rectangleOwner, size, rectangleWorkArea, m_iScreenMargin);

      trace_drop_down_step(3, r);

      if (pcombo && pcombo->m_pitemHover.m_p != current_item().m_p)
      {

         pcombo->m_pitemHover = current_item();

      }

      trace_drop_down_step(4, r);

      if (pcombo && !pcombo->m_pitemHover)
      {

         pcombo->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_item, 0));

      }

      trace_drop_down_step(5, r);

      ensure_item_visible(pcombo ? list_box_item_index(pcombo->m_pitemHover) : -1);

      trace_drop_down_step(6, r);

      const bool bOwnWindow = drop_down_has_own_window();

      // A list that lives in the owner's parent is placed in that parent's coordinates.
      if (puserinteractionParent && (iMonitor < 0 || !bOwnWindow))
      {

         const auto pointOffset = puserinteractionParent->screen_to_client_offset(::user::e_layout_design);

         r = list_box_moved(r, pointOffset.x, pointOffset.y);

      }

      trace_drop_down_step(7, r);

      set_total_size(::size_type < double >{ (double) size.cx, (double) size.cy }, ::user::e_layout_sketch);

      set_owner(pcombo.get());

      trace_drop_down_step(8, r);

      set_sketch_activation(::user::activation(LIST_BOX_DROP_DOWN_ACTIVATION));

      if (m_eflag & e_flag_parent_link_only)
      {

         set_visibility_flag(true);

      }

      m_bClickMessages = true;

      trace_drop_down_step(9, r);

      set_sketch_activation(::user::activation(LIST_BOX_DROP_DOWN_ACTIVATION));

      display(::e_display_normal);

      set_activation(::user::e_layout_sketch, ::user::activation(LIST_BOX_SHOWN_ACTIVATION));

      place(r, ::user::e_layout_sketch);

      trace_drop_down_step(10, r);

      set_owner(pcombo.get());

      if (!(m_eflag & e_flag_created))
      {

         if (bOwnWindow)
         {

            create_host_window(r);

         }
         else if (puserinteractionParent)
         {

            create_as_child(puserinteractionParent);

            place(r, ::user::e_layout_sketch);

         }

      }

      if (windowing_window() && !get_output_purpose(this))
      {

         add_output_purpose_for(this, LIST_BOX_OUTPUT_PURPOSE);

      }

      set_keyboard_focus();

   }


   void list_box::set_owner_hover_row(long long iItem)
   {

      m_pcombo->m_pitemHover = ::pointer < ::item >::adopt(new ::item(::e_element_item, iItem));

   }


   void list_box::close_and_focus_next()
   {

      ::pointer < ::user::combo_box > pcombo = m_pcombo;

      pcombo->show_drop_down(false);

      auto pnext = pcombo->next_in_tree(false, nullptr);

      if (pnext == this)
      {

         pnext = next_in_tree(false, nullptr);

      }

      if (pnext)
      {

         pnext->set_keyboard_focus();

      }

   }


   void list_box::on_message_key_down(::message::message * pmessage)
   {

      auto pkey = dynamic_cast < ::message::key * >(pmessage);

      if (!pkey || !m_pcombo)
      {

         return;

      }

      ::pointer < ::user::combo_box > pcombo = m_pcombo;

      switch (pkey->m_ekey)
      {
      case ::user::e_key_escape:
         pcombo->show_drop_down(false);
         break;
      case ::user::e_key_tab:
         close_and_focus_next();
         break;
      case ::user::e_key_down:
         if (pcombo->m_pitemHover)
         {
            // Compared before the step: a hover index at the end of its range must not wrap.
            const long long iLast = pcombo->item_count() - 1;
            const long long iHover = pcombo->m_pitemHover->m_iItem;
            set_owner_hover_row(iHover >= iLast ? iLast : iHover + 1);
         }
         break;
      case ::user::e_key_up:
         if (pcombo->m_pitemHover)
         {
            const long long iHover = pcombo->m_pitemHover->m_iItem;
            set_owner_hover_row(iHover <= 0 ? 0 : iHover - 1);
         }
         break;
      case ::user::e_key_return:
      {
         ::pointer < ::item > pitemHover = pcombo->m_pitemHover;
         // An empty list leaves its hover on a row that does not exist: nothing is chosen.
         if (!pitemHover || (pitemHover->m_iItem >= 0 && pitemHover->m_iItem < pcombo->item_count()))
         {
            ::action_context actioncontext;
            actioncontext.m_uFlags = LIST_BOX_USER_ACTION;
            pcombo->set_current_item(pitemHover, actioncontext);
         }
         close_and_focus_next();
         break;
      }
      default:
         break;
      }

   }


   void list_box::on_message_key_up(::message::message *)
   {

   }


   void list_box::on_message_non_client_left_button_down(::message::message * pmessage)
   {

      on_message_left_button_down_handler(pmessage);

   }


   ::pointer < ::item > list_box::row_at(::message::mouse * pmouse)
   {

      auto pitem = hit_test_element(mouse_client_point(pmouse));

      return pitem->m_eelement == ::e_element_item ? pitem : nullptr;

   }


   void list_box::on_message_left_button_down(::message::message * pmessage)
   {

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (!pmouse)
      {

         return;

      }

      m_pitemPressed = row_at(pmouse);

      if (!m_pitemPressed)
      {

         return;

      }

      set_keyboard_focus();

      pmessage->m_bHandled = true;

   }


   void list_box::on_message_left_button_up(::message::message * pmessage)
   {

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      ::pointer < ::item > pitemPressed = m_pitemPressed;

      m_pitemPressed.release();

      if (!pmouse || !pitemPressed || row_at(pmouse).m_p != pitemPressed.m_p)
      {

         return;

      }

      pmessage->m_bHandled = true;

      // The release over the pressed row is the row's click.
      auto ptopic = ::pointer < ::extended_topic >::initialize_new(this, new ::extended_topic(::atom(1, LIST_BOX_ID_CLICK)));

      ptopic->m_pparticleElement = this;

      ptopic->m_pparticleA = pitemPressed;

      ptopic->m_actioncontext.m_uFlags = LIST_BOX_USER_ACTION;

      deliver_topic(ptopic, nullptr);

   }


   void list_box::on_message_other_button_down(::message::message * pmessage)
   {

      pmessage->m_bHandled = true;

      auto pmouse = dynamic_cast < ::message::mouse * >(pmessage);

      if (!pmouse || !m_pcombo)
      {

         return;

      }

      const auto point = mouse_client_point(pmouse);

      const auto client = get_client_rectangle(::user::e_layout_design);

      if (point.x < client.left || point.x > client.right || point.y < client.top || point.y > client.bottom)
      {

         ::pointer < ::user::combo_box > pcombo = m_pcombo;

         pcombo->show_drop_down(false);

      }

   }


   void list_box::on_message_create(::message::message * pmessage)
   {

      pmessage->previous();

      add_listener(this);

   }


   void list_box::on_message_destroy(::message::message * pmessage)
   {

      if (windowing_window())
      {

         ::user::host_window_lock lock(this);

         erase_from_window_list(this);

      }

      pmessage->previous();

   }


   void list_box::on_message_activate(::message::message * pmessage)
   {

      pmessage->m_lresult = 0;

      pmessage->m_bHandled = true;

   }


   void list_box::on_message_close(::message::message * pmessage)
   {

      pmessage->m_bHandled = true;

      display(::e_display_none);

      set_need_redraw({}, nullptr, {}, true);

   }


   void list_box::on_message_mouse_activate(::message::message * pmessage)
   {

      pmessage->m_lresult = LIST_BOX_NO_ACTIVATE;

      pmessage->m_bHandled = true;

   }


   void list_box::on_message_show_window(::message::message * pmessage)
   {

      auto pshowwindow = dynamic_cast < ::message::show_window * >(pmessage);

      if (pshowwindow && pshowwindow->m_bShow && m_pcombo)
      {

         set_keyboard_focus();

      }

   }


   void list_box::handle_topic(::topic * ptopic, ::handler_context *)
   {

      if (ptopic->m_atom.m_iId != LIST_BOX_ID_CLICK || ptopic->m_pparticleElement.m_p != (::particle *) (::user::interaction *) this)
      {

         return;

      }

      auto pextendedtopic = ptopic->get_extended_topic();

      ::pointer < ::item > pitem = pextendedtopic ? dynamic_cast < ::item * >(pextendedtopic->m_pparticleA.m_p) : nullptr;

      if (!m_pcombo)
      {

         ::user::interaction::set_current_item(pitem, ptopic->m_actioncontext);

         return;

      }

      ::pointer < ::user::combo_box > pcombo = m_pcombo;

      pcombo->set_current_item(pitem, ptopic->m_actioncontext);

      pcombo->show_drop_down(false);

      ptopic->m_iTopicWord |= 1;

   }


   void list_box::on_set_keyboard_focus()
   {

      if (!m_pcombo)
      {

         return;

      }

      m_pcombo->m_pitemHover = m_pcombo->current_item();

      set_need_redraw({}, nullptr, {}, true);

   }


   void list_box::on_kill_keyboard_focus()
   {

      if (!(m_eflag & e_flag_creation_finished))
      {

         return;

      }

      const auto timeNow = ::veru::time::now();

      m_timeLastKillFocus = timeNow;

      if (!m_pcombo)
      {

         return;

      }

      // A focus loss right after dropping down leaves the list shown.
      if (!list_box_not_before(timeNow - m_pcombo->m_timeLastDropDown, LIST_BOX_FOCUS_LOSS_GUARD))
      {

         return;

      }

      // The press that chooses a row clears the focus on its way down the tree first.
      if (is_pointer_on_list())
      {

         return;

      }

      m_timeHidden = timeNow;

      hide();

   }


   bool list_box::is_pointer_on_list()
   {

      if (!windowing_window())
      {

         return false;

      }

      const auto point = get_client_pointer_position();

      const auto client = get_client_rectangle(::user::e_layout_design);

      return point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom;

   }


   bool list_box::takes_focus_on_click()
   {

      return true;

   }


   void list_box::on_visibility_change()
   {

      ::user::scroll_base::on_visibility_change();

      if (!m_pcombo)
      {

         return;

      }

      register_shown(is_shown_display(m_layout.layout().m_edisplay));

   }


   void list_box::register_shown(bool bShown)
   {

      auto psystem = ::platform::current_system();

      auto psession = psystem ? psystem->session(0) : nullptr;

      if (!psession)
      {

         return;

      }

      {

         std::scoped_lock lock(psession->m_mutexDropDown);

         auto & interactiona = psession->m_interactionaDropDown;

         auto iterator = std::find_if(interactiona.begin(), interactiona.end(), [this](const auto & p) { return p.m_p == (::user::interaction *) this; });

         if (!bShown)
         {

            if (iterator != interactiona.end())
            {

               interactiona.erase(iterator);

            }

            return;

         }

         interactiona.push_back(this);

      }

      set_keyboard_focus();

   }


   bool list_box::hide_popup()
   {

      auto puserinteractionParent = get_parent();

      const bool bParentShown = !puserinteractionParent || puserinteractionParent->is_created_and_shown(::user::e_layout_design);

      if (!bParentShown || !is_shown_display(m_layout.sketch().m_edisplay))
      {

         return true;

      }

      display(::e_display_hide);

      set_need_redraw({}, nullptr, {}, true);

      post_redraw(true);

      if (m_pcombo && m_pcombo->is_created_and_shown(::user::e_layout_design))
      {

         m_pcombo->set_keyboard_focus();

      }

      return true;

   }


   bool list_box::check_create_parent(::user::interaction * puserinteractionParent)
   {

      auto puserinteractionTop = ::is_set(puserinteractionParent) ? puserinteractionParent->get_top_level() : nullptr;

      if (::is_set(puserinteractionTop) && ::is_set(puserinteractionTop->get_host()) && puserinteractionTop->get_host() != puserinteractionTop)
      {

         throw ::exception(::e_status((long long) (int) 0x80000034), "list_box::check_create_parent");

      }

      return true;

   }


   long long list_box::finalize()
   {

      m_pcombo.release();

      m_pitemPressed.release();

      m_itemaRow.clear();

      m_particleaListener.clear();

      return ::user::scroll_base::finalize();

   }


} // namespace user
