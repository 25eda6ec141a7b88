#include "veru/user/interaction/interaction.h"

#include "veru/payload/numeric_narrowing.h"
#include "veru/user/interaction/item.h"

#include <algorithm>


namespace user
{


   namespace
   {


      constexpr long long ITEM_RECTANGLE_NOT_SET = (long long) 0xFFFFFFFF80000000ull;
      constexpr int RESIZE_GRIP = 25;


      // Frame buttons: kind, size of the square, place from the right edge (1 outermost), and
      // whether the row stands at the bottom edge.
      struct frame_button_part
      {

         long long m_eelement;
         int m_iSize;
         int m_iPlace;
         bool m_bBottom;

      };


      constexpr frame_button_part FRAME_BUTTON_PART[] =
      {
         { 0x4000002d, 32, 1, false },
         { 0x4000003b, 32, 2, false },
         { 0x4000003d, 32, 3, false },
         { 0x4000002e, 48, 1, false },
         { 0x4000003c, 48, 2, false },
         { 0x4000003e, 48, 3, false },
         { 0x40000037, 48, 2, true },
      };


      const frame_button_part * find_frame_button_part(::enum_element eelement)
      {

         for (auto & part : FRAME_BUTTON_PART)
         {

            if (part.m_eelement == (long long) eelement)
            {

               return &part;

            }

         }

         return nullptr;

      }


   } // namespace


   void interaction::set_style_integer_3(int, int i)
   {

      m_iStyle2 = 2;

      m_iStyle3 = i;

   }


   void interaction::add_control_function(int iFunction)
   {

      const long long iValue = iFunction;

      if (std::find(m_econtrolfunction.begin(), m_econtrolfunction.end(), iValue) == m_econtrolfunction.end())
      {

         m_econtrolfunction.push_back(iValue);

      }

   }


   long long interaction::erase_control_function(int iFunction)
   {

      const auto iCountBefore = m_econtrolfunction.size();

      std::erase(m_econtrolfunction, (long long) iFunction);

      return (long long) (iCountBefore - m_econtrolfunction.size());

   }


   bool interaction::is_valid_element()
   {

      return (unsigned long long) this >= 0x10000;

   }


   bool interaction::get_redraw_option()
   {

      return m_bRedrawOption;

   }


   void interaction::set_redraw_option(bool bRedrawOption)
   {

      m_bRedrawOption = bRedrawOption;

      set_need_redraw({}, nullptr, {}, false);

   }


   bool interaction::get_element_rectangle(::rectangle_i32 & rectangle, ::enum_element eelement)
   {

      double dx = 0.0;

      double dy = 0.0;

      get_tree_scroll_offset(::user::e_layout_design, dx, dy);

      auto rectangleClient = get_client_rectangle(::user::e_layout_design);

      const ::rectangle_i32 k{ narrow_number < int >(rectangleClient.left + dx), narrow_number < int >(rectangleClient.top + dy), narrow_number < int >(rectangleClient.right + dx), narrow_number < int >(rectangleClient.bottom + dy) };

      switch ((long long) eelement)
      {
      case ::e_element_client:
         if (!m_bClientItem)
         {
            return false;
         }
         rectangle = k;
         return true;
      case ::e_element_resize:
         if (!has_drag(find_or_create_item(::e_element_resize)))
         {
            return false;
         }
         rectangle = { ::saturated_number < int >(std::max < long long >(k.left, (long long) k.right - RESIZE_GRIP)), ::saturated_number < int >(std::max < long long >(k.top, (long long) k.bottom - RESIZE_GRIP)), k.right, k.bottom };
         return true;
      case ::e_element_drop_down:
         // The item exists from the first question on; the answer does not depend on it.
         find_or_create_item(::e_element_drop_down);
         rectangle = { ::saturated_number < int >(k.right + (5 * ((long long) k.top - k.bottom)) / 8), k.top, k.right, k.bottom };
         return true;
      case ::e_element_drop_down_text:
      {
         ::rectangle_i32 rectangleDropDown{};
         get_element_rectangle(rectangleDropDown, ::e_element_drop_down);
         rectangle = { k.left, k.top, rectangleDropDown.left, k.bottom };
         return true;
      }
      default:
         break;
      }

      auto ppart = find_frame_button_part(eelement);

      if (!ppart)
      {

         return false;

      }

      const long long iRight = (long long) k.right - (ppart->m_iPlace - 1) * ppart->m_iSize;

      const long long iTop = ppart->m_bBottom ? (long long) k.bottom - ppart->m_iSize : k.top;

      rectangle = { ::saturated_number < int >(iRight - ppart->m_iSize), ::saturated_number < int >(iTop), ::saturated_number < int >(iRight), ::saturated_number < int >(iTop + ppart->m_iSize) };

      return true;

   }


   ::rectangle_type < double > & interaction::get_item_rectangle(::rectangle_type < double > & rectangle, ::item * pitem, int iLayoutState)
   {

      if (pitem->m_eelement == ::e_element_client)
      {

         auto rectangleClient = get_client_rectangle(::user::e_layout_design);

         rectangle = { (double) rectangleClient.left, (double) rectangleClient.top, (double) rectangleClient.right, (double) rectangleClient.bottom };

         return rectangle;

      }

      if (pitem->m_eitemflag & ::e_item_flag_stored_rectangle)
      {

         return get_item_stored_rectangle(rectangle, pitem, iLayoutState);

      }

      const auto & r = pitem->m_rectangleStored;

      rectangle = { (double) r.left, (double) r.top, (double) r.right, (double) r.bottom };

      return rectangle;

   }


   ::rectangle_type < double > & interaction::get_item_stored_rectangle(::rectangle_type < double > & rectangle, ::item * pitem, int)
   {

      const auto & r = pitem->m_rectangleStored;

      rectangle = { (double) r.left, (double) r.top, (double) r.right, (double) r.bottom };

      return rectangle;

   }


   long long interaction::get_item_int_rectangle(::rectangle_i32 & rectangle, ::item * pitem, int iLayoutState)
   {

      if (!::item::is_set(pitem))
      {

         rectangle = {};

         return ITEM_RECTANGLE_NOT_SET;

      }

      ::rectangle_type < double > rectangleItem{};

      get_item_rectangle(rectangleItem, pitem, iLayoutState);

      rectangle = { (int) rectangleItem.left, (int) rectangleItem.top, (int) rectangleItem.right, (int) rectangleItem.bottom };

      return 1;

   }


   void interaction::get_drop_down_arrow(std::vector < ::point_type < double > > & pointa)
   {

      ::rectangle_i32 d{};

      get_element_rectangle(d, ::e_element_drop_down);

      // Wide: the sides of a button near the int ends sum past them.
      const long long w = (long long) d.right - d.left;

      const long long q = w / 3;

      const long long a = q / 2;

      const long long h = (2 * q) / 6;

      const long long cx = ((long long) d.left + d.right) / 2;

      const long long cy = ((long long) d.top + d.bottom) / 2;

      pointa.push_back({ (double) (cx - a), (double) (cy - h) });

      pointa.push_back({ (double) (cx + a), (double) (cy - h) });

      pointa.push_back({ (double) cx, (double) (cy + h) });

   }


} // namespace user
