#include "led_design/widget/in_place_edit.h"


namespace nanoui
{


   rectangle_f32 in_place_edit_mapper::map_rectangle_to_widget(const rectangle_f32 & rectangle)
   {

      auto pointTopLeft = map_to_widget({ rectangle.left, rectangle.top });

      auto pointBottomRight = map_to_widget({ rectangle.right, rectangle.bottom });

      return { pointTopLeft.x, pointTopLeft.y, pointBottomRight.x, pointBottomRight.y };

   }


   bool in_place_edit::end_edit()
   {

      if (m_iEditState <= 0)
      {

         return false;

      }

      m_iEditState = 0;

      return true;

   }


   void in_place_edit::on_edited()
   {

   }


   void in_place_edit::set_text(const ::scoped_string & scopedstr)
   {

   }


   ::string in_place_edit::get_text()
   {

      return {};

   }


   rectangle_f32 in_place_edit::get_edit_rectangle(in_place_edit_mapper * pmapper)
   {

      return pmapper->map_rectangle_to_widget(m_rectangle);

   }


   ::pointer < in_place_edit > in_place_edit_array::hit_test(const point_f32 & point, in_place_edit_mapper * pmapper)
   {

      auto pointItem = pmapper->map_from_widget(point);

      for (auto & pitem : m_itema)
      {

         if (!pitem)
         {

            continue;

         }

         auto & rectangle = pitem->m_rectangle;

         if (pointItem.x >= rectangle.left && pointItem.x <= rectangle.right && pointItem.y >= rectangle.top && pointItem.y <= rectangle.bottom)
         {

            return pitem;

         }

      }

      return {};

   }


} // namespace nanoui
