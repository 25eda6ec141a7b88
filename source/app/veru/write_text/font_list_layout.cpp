#include "veru/write_text/font_list.h"

#include "veru/collection/pointer_array.h"
#include "veru/color/color.h"
#include "veru/draw2d/graphics.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/signal/signal.h"
#include "veru/user/interaction/enum_element.h"
#include "veru/user/interaction/interaction.h"
#include "veru/write_text/font.h"
#include "veru/write_text/font_enumeration.h"
#include "veru/write_text/font_list_data.h"
#include "veru/write_text/font_list_item.h"
#include "veru/write_text/font_topic.h"

#include <string>


namespace write_text
{


   namespace
   {


      constexpr int g_iWideLeft = 40;
      constexpr int g_iWideTop = 55;
      constexpr int g_iWideGap = 15;
      constexpr int g_iWideRightReserve = 80;


      bool intersects(const ::rectangle_type < int > & r1, const ::rectangle_type < int > & r2)
      {

         return r1.left < r2.right && r1.right > r2.left && r1.top < r2.bottom && r1.bottom > r2.top;

      }


      bool contains(const ::rectangle_type < int > & r, const ::point_type < int > & p)
      {

         return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom;

      }


      ::rectangle_type < double > to_double(const ::rectangle_type < int > & r)
      {

         return { (double) r.left, (double) r.top, (double) r.right, (double) r.bottom };

      }


   } // namespace


   ::string font_list::loading_title(const ::string & strPath)
   {

      const std::string str(strPath.c_str());

      const auto iSlash = str.find_last_of("\\/");

      const auto strName = iSlash == std::string::npos ? str : str.substr(iSlash + 1);

      return ::string(strName.substr(0, strName.find('.')).c_str());

   }


   void font_list::layout()
   {

      {

         std::lock_guard lock(m_mutexFontList);

         const auto size = m_iMode == e_mode_wide ? layout_wide() : layout_single_column();

         m_sizeTotal = size;

      }

      if (m_puserinteractionOwner)
      {

         ask_owner_to_redraw(true);

      }
      else
      {

         signal_self(id_font_list_redraw_owner);

      }

      trace_information_format("font_list::layout() FINISHED 1");

      trace_information_format("font_list::layout() FINISHED 2");

      trace_information_format("font_list::layout() FINISHED 3");

   }


   ::size_type < int > font_list::layout_wide()
   {

      if (!m_puserinteractionOwner)
      {

         return { 0, 0 };

      }

      trace_information_format("font_list::layout_wide");

      std::lock_guard lock(m_mutexFontList);

      const int iWidth = m_rectangleClient.width();

      const int iUsable = iWidth - g_iWideRightReserve;

      if (!m_pdata)
      {

         return { iWidth, 0 };

      }

      int l = g_iWideLeft;

      int y = g_iWideTop;

      int v = 0;

      int f = 0;

      ::collection::index iRowStart = 0;

      const auto iCount = m_pdata->entry_count();

      for (::collection::index j = 0; j < iCount; j++)
      {

         auto pitem = item_at(j);

         if (!pitem)
         {

            return { iWidth, y + f };

         }

         if (m_penumeration && !m_penumeration->has_font_name(pitem->m_strFontName) && !m_penumeration->has_font_name(pitem->m_strName))
         {

            continue;

         }

         const auto size = pitem->m_boxa[0].m_sizeImage;

         int x = l + g_iWideGap;

         int iNext = x + size.cx + g_iWideGap;

         if (iNext > iUsable)
         {

            const auto iGaps = j - iRowStart - 1;

            if (iGaps >= 1)
            {

               const int iExtra = (int) ((iUsable - x + 60) / iGaps);

               for (::collection::index m = iRowStart + 1; m < j; m++)
               {

                  auto & rectangle = item_at(m)->m_boxa[0].m_rectangle;

                  const int iShift = (int) (iExtra * (m - iRowStart));

                  rectangle.left += iShift;

                  rectangle.right += iShift;

               }

            }

            iRowStart = j;

            y = y + g_iWideGap + v;

            v = 0;

            f = 0;

            x = g_iWideTop;

            iNext = x + size.cx + g_iWideGap;

         }

         pitem->m_boxa[0].m_rectangle = { x, y, x + size.cx, y + size.cy };

         v = v < size.cy ? size.cy : v;

         f = f < size.cy ? size.cy : f;

         l = iNext;

      }

      place_enlarged_boxes(iWidth, f);

      return { iWidth, y + 5 + f };

   }


   void font_list::place_enlarged_boxes(int iClientWidth, int & iTallest)
   {

      const int iUsable = iClientWidth - g_iWideRightReserve;

      const int iMiddle = (m_rectangleClient.left + m_rectangleClient.right) / 2;

      const auto iCount = m_pdata->entry_count();

      for (::collection::index j = 0; j < iCount; j++)
      {

         auto pitem = item_at(j);

         const auto & box0 = pitem->m_boxa[0];

         for (int k = 1; k <= 2; k++)
         {

            auto & box = pitem->m_boxa[k];

            // No usable width to push the boxes out over: they stay on the normal sample.
            if (iUsable <= 0)
            {

               box.m_rectangle = box0.m_rectangle;

               continue;

            }

            const int iAnchor = (box0.m_rectangle.left + box0.m_rectangle.right) / 2 < iMiddle ? box0.m_rectangle.left : box0.m_rectangle.right;

            const int d = (int) ((long long) (iMiddle - iAnchor) * (iClientWidth + 30) / iUsable);

            const auto size = box.m_sizeImage;

            if (d > 0)
            {

               box.m_rectangle.left = iMiddle - d;

               box.m_rectangle.right = iMiddle - d + size.cx;

            }
            else
            {

               box.m_rectangle.right = iMiddle - d;

               box.m_rectangle.left = iMiddle - d - size.cx;

            }

            box.m_rectangle.top = box0.m_rectangle.top - (size.cy - box0.m_sizeImage.cy) / 2;

            box.m_rectangle.bottom = box.m_rectangle.top + size.cy;

            iTallest = iTallest < size.cy ? size.cy : iTallest;

         }

      }

   }


   ::size_type < int > font_list::layout_single_column()
   {

      std::lock_guard lock(m_mutexFontList);

      int y = 0;

      int iWidth = 0;

      const auto iCount = m_pdata ? m_pdata->entry_count() : 0;

      for (::collection::index j = 0; j < iCount; j++)
      {

         auto pitem = item_at(j);

         if (!pitem)
         {

            break;

         }

         const auto size = pitem->m_boxa[0].m_sizeImage;

         pitem->m_boxa[0].m_rectangle = { 0, y, size.cx, y + size.cy };

         iWidth = m_sizeTotal.cx > size.cx + 4 ? m_sizeTotal.cx : size.cx + 4;

         y += size.cy;

      }

      return { iWidth, y };

   }


   void font_list::draw(::pointer < ::draw2d::graphics > & pgraphics, ::user::interaction * pinteraction)
   {

      std::lock_guard lock(m_mutexFontList);

      if (m_iMode == e_mode_wide)
      {

         draw_wide(pgraphics);

         return;

      }

      draw_single_column(pgraphics, pinteraction);

   }


   void font_list::defer_render(::write_text::font_list_item * pitem, int iBox)
   {

      auto & box = pitem->m_boxa[iBox];

      // Rendered once, again only after a new measure or a change of the dark flag.
      if (!box.is_image_ok() || box.m_uchDrawnState != (unsigned char) m_bDark)
      {

         box.render(this, iBox, pitem->m_strSample);

      }

   }


   void font_list::draw_box(::draw2d::graphics * pgraphics, ::write_text::font_list_item * pitem, int iBox)
   {

      auto & box = pitem->m_boxa[iBox];

      defer_render(pitem, iBox);

      if (!box.is_image_ok())
      {

         return;

      }

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      ::image::image_drawing imagedrawing;

      imagedrawing.m_rectangleTarget = to_double(box.m_rectangle);

      imagedrawing.m_pimagesource = ::pointer < ::image::image_source_interface >(box.m_pimage.get());

      pgraphics->draw(imagedrawing);

   }


   void font_list::draw_loading_lines(::draw2d::graphics * pgraphics)
   {

      double y = 10.0;

      for (auto & path : m_penumeration->m_pathaLoading)
      {

         pgraphics->text_out(10.0, y, "Loading " + loading_title(path));

         auto pfont = pgraphics->get_font();

         y += (double) (int) (pfont ? pfont->height(pgraphics) : 0.0);

      }

   }


   void font_list::draw_enlarged(::pointer < ::draw2d::graphics > & pgraphics, ::item * pitemState, int iBox)
   {

      auto pitem = dynamic_cast < ::write_text::font_list_item * >(pitemState);

      if (!pitem)
      {

         return;

      }

      if (!pitem->m_boxa[iBox].is_layout_ok())
      {

         update_box_extent(m_pdata, pitem, pgraphics, iBox);

      }

      // A box the data has no size for (data built in single-column mode) stays undrawn.
      if (!pitem->m_boxa[iBox].is_layout_ok())
      {

         return;

      }

      draw_box(pgraphics, pitem, iBox);

   }


   void font_list::draw_wide(::pointer < ::draw2d::graphics > & pgraphics)
   {

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      auto puserinteraction = m_puserinteractionOwner;

      if (!puserinteraction)
      {

         return;

      }

      const auto rectangleVisible = puserinteraction->get_client_rectangle(::user::e_layout_design);

      if (!m_pdata)
      {

         trace_information_format("!pfontlistdata");

         ask_owner_to_redraw(true);

         return;

      }

      if (auto penumeration = m_penumeration)
      {

         if (penumeration != m_penumerationListened)
         {

            m_penumerationListened = penumeration;

            penumeration->get_signal_default(::atom(::write_text::e_atom_font_id, id_font_list_redraw_owner))->add_subscriber(this);

         }

         std::lock_guard lockEnumeration(penumeration->m_mutexList);

         pgraphics->set_solid_brush(::color::color{ 255, 255, 255, 255 });

         if (!penumeration->m_pathaLoading.is_empty())
         {

            draw_loading_lines(pgraphics);

            return;

         }

      }

      auto pitemCurrent = puserinteraction->first_current_item();

      auto pitemHover = puserinteraction->m_pitemHover;

      const auto iCount = m_pdata->entry_count();

      for (::collection::index i = 0; i < iCount; i++)
      {

         auto pitem = item_at(i);

         if (!pitem)
         {

            trace_information_format("!pitem (pfontlistdata->element_at(i))");

            continue;

         }

         if (pitem == pitemCurrent.get() || pitem == pitemHover.get())
         {

            continue;

         }

         if (!pitem->m_boxa[0].is_layout_ok())
         {

            trace_information_format("!pitem (pbox->is_layout_ok(this))");

            continue;

         }

         if (!intersects(pitem->m_boxa[0].m_rectangle, rectangleVisible))
         {

            continue;

         }

         draw_box(pgraphics, pitem, 0);

      }

      if (::item::is_set(pitemCurrent))
      {

         draw_enlarged(pgraphics, pitemCurrent, 1);

      }

      if (::item::is_set(pitemHover) && pitemHover != pitemCurrent)
      {

         draw_enlarged(pgraphics, pitemHover, 2);

      }

   }


   void font_list::draw_single_column(::pointer < ::draw2d::graphics > & pgraphics, ::user::interaction * pinteraction)
   {

      pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

      if (!m_pdata || !pinteraction)
      {

         return;

      }

      const auto rectangleVisible = pinteraction->get_client_rectangle(::user::e_layout_design);

      const int iRowWidth = m_sizeTotal.cx;

      auto pitemCurrent = pinteraction->first_current_item();

      auto pitemHover = pinteraction->m_pitemHover;

      bool bDrawnAny = false;

      const auto iCount = m_pdata->entry_count();

      for (::collection::index i = 0; i < iCount; i++)
      {

         auto pitem = item_at(i);

         if (!pitem)
         {

            continue;

         }

         auto & box = pitem->m_boxa[0];

         const ::rectangle_type < int > rectangleRow{ box.m_rectangle.left, box.m_rectangle.top, box.m_rectangle.left + iRowWidth, box.m_rectangle.bottom };

         defer_render(pitem, 0);

         if (!intersects(rectangleRow, rectangleVisible))
         {

            if (bDrawnAny)
            {

               break;

            }

            continue;

         }

         bDrawnAny = true;

         const bool bCurrent = pitem == pitemCurrent.get();

         const bool bHover = pitem == pitemHover.get();

         const int iState = bCurrent && bHover ? 3 : (bCurrent ? 1 : (bHover ? 2 : 0));

         if (iState != 0)
         {

            pgraphics->fill_rectangle(to_double(rectangleRow), pinteraction->get_color(pinteraction->get_style_for_graphics(pgraphics), ::e_element_background, iState));

         }

         draw_box(pgraphics, pitem, 0);

      }

   }


   ::pointer < ::item > font_list::hit_test(const ::point_type < int > & point)
   {

      std::lock_guard lock(m_mutexFontList);

      return m_iMode == e_mode_wide ? hit_test_wide(point) : hit_test_single_column(point);

   }


   ::pointer < ::item > font_list::hit_test_wide(const ::point_type < int > & point)
   {

      std::lock_guard lock(m_mutexFontList);

      if (!m_pdata)
      {

         return ::pointer < ::item >::adopt(new ::item(::e_element_none, -1));

      }

      if (m_puserinteractionOwner)
      {

         ::pointer < ::item > pitemHover = m_puserinteractionOwner->m_pitemHover;

         auto pitem = dynamic_cast < ::write_text::font_list_item * >(pitemHover.get());

         if (pitem && contains(pitem->m_boxa[2].m_rectangle, point))
         {

            return pitemHover;

         }

      }

      for (::collection::index i = 0; i < m_pdata->entry_count(); i++)
      {

         auto pitem = item_at(i);

         if (pitem && contains(pitem->m_boxa[0].m_rectangle, point))
         {

            return pitem;

         }

      }

      return nullptr;

   }


   ::pointer < ::item > font_list::hit_test_single_column(const ::point_type < int > & point)
   {

      std::lock_guard lock(m_mutexFontList);

      if (!m_pdata)
      {

         return ::pointer < ::item >::adopt(new ::item(::e_element_none, -1));

      }

      for (::collection::index i = 0; i < m_pdata->entry_count(); i++)
      {

         auto pitem = item_at(i);

         if (pitem && contains(index_rectangle_single_column(i), point))
         {

            return pitem;

         }

      }

      return nullptr;

   }


   ::rectangle_type < int > font_list::index_rectangle_wide(long long iIndex)
   {

      return item_at(iIndex)->m_boxa[0].m_rectangle;

   }


   ::rectangle_type < int > font_list::index_rectangle_single_column(long long iIndex)
   {

      auto rectangle = item_at(iIndex)->m_boxa[0].m_rectangle;

      rectangle.right = rectangle.left + m_sizeTotal.cx;

      return rectangle;

   }


   bool font_list::index_rectangle(::rectangle_type < int > & rectangle, long long iIndex)
   {

      std::lock_guard lock(m_mutexFontList);

      if (!item_at(iIndex))
      {

         return false;

      }

      rectangle = m_iMode == e_mode_wide ? index_rectangle_wide(iIndex) : index_rectangle_single_column(iIndex);

      return true;

   }


   ::e_status font_list::item_rectangle(::rectangle_type < int > & rectangle, ::item * pitem)
   {

      if (index_rectangle(rectangle, pitem ? pitem->m_iItem : -1))
      {

         return ::success;

      }

      rectangle = {};

      return ::error_failed;

   }


   long long font_list::find_family(const ::string & strName)
   {

      std::lock_guard lock(m_mutexFontList);

      const auto iCount = m_pdata ? m_pdata->entry_count() : 0;

      for (::collection::index i = 0; i < iCount; i++)
      {

         auto pitem = item_at(i);

         if (!pitem)
         {

            continue;

         }

         const bool bMatch = pitem->m_strName.is_empty() ? strName.is_empty() : (!strName.is_empty() && ::write_text::font_enumeration::name_equals_ci(pitem->m_strName, strName));

         if (bMatch)
         {

            return i;

         }

      }

      return -1;

   }


   bool font_list::select_family(const ::string & strName)
   {

      std::lock_guard lock(m_mutexFontList);

      auto puserinteraction = m_puserinteractionOwner;

      m_strSelectedName = strName;

      if (!puserinteraction)
      {

         return false;

      }

      const auto i = find_family(strName);

      // Written straight into the holder: selecting by name sends no change notice.
      puserinteraction->m_pitemFirstCurrent = i >= 0 ? item_at(i) : nullptr;

      return ::item::is_set(puserinteraction->first_current_item());

   }


} // namespace write_text
