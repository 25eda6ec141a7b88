#include "led_design/screen/boxes_layer.h"

#include "led_design/wiring/grid_axis.h"
#include "veru/collection/numeric_array.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/object/synchronous_lock.h"


namespace
{


   unsigned int cabinet_key(int iColumn, int iRow)
   {

      return ((unsigned int) iColumn << 16) | (unsigned int) iRow;

   }


} // namespace


bool boxes_layer::cabinet_at(float x, float y, unsigned int & uKey) const
{

   int iColumn = grid_axis::columns_of(*this).index_strictly_containing(x);

   int iRow = grid_axis::rows_of(*this).index_strictly_containing(y);

   if (iColumn < 0 || iRow < 0)
   {

      return false;

   }

   uKey = cabinet_key(iColumn, iRow);

   return true;

}


::cabinet_key_array boxes_layer::hit_test(const ::rectangle_type < int > & rectangle) const
{

   int iFirstColumn;

   int iLastColumn;

   int iFirstRow;

   int iLastRow;

   grid_axis::columns_of(*this).indexes_overlapping(rectangle.left, rectangle.right, iFirstColumn, iLastColumn);

   grid_axis::rows_of(*this).indexes_overlapping(rectangle.top, rectangle.bottom, iFirstRow, iLastRow);

   ::cabinet_key_array keya;

   for (int iRow = iFirstRow; iRow <= iLastRow; iRow++)
   {

      for (int iColumn = iFirstColumn; iColumn <= iLastColumn; iColumn++)
      {

         keya.add(cabinet_key(iColumn, iRow));

      }

   }

   return keya;

}


bool boxes_layer::trigger_for_exclude_boxes(float x, float y)
{

   unsigned int uKey;

   if (!cabinet_at(x, y, uKey))
   {

      return true;

   }

   bool bExcluded;

   {

      synchronous_lock lock(frame_mutex());

      lock.lock();

      bExcluded = m_setExcludeBoxes.add(uKey);

      if (!bExcluded)
      {

         m_setExcludeBoxes.erase(uKey);

      }

   }

   set_changed();

   return bExcluded;

}


void boxes_layer::trigger_for_override_path(::snake * psnake, float x, float y, bool bRemove)
{

   unsigned int uKey;

   if (!cabinet_at(x, y, uKey))
   {

      return;

   }

   {

      synchronous_lock lock(frame_mutex());

      lock.lock();

      if (!psnake->m_pdescription->edit_custom_path(uKey, bRemove))
      {

         return;

      }

   }

   set_changed();

}


void boxes_layer::set_boxes_excluded(const ::cabinet_key_array & keya, bool bExclude)
{

   {

      synchronous_lock lock(frame_mutex());

      lock.lock();

      for (auto uKey : keya)
      {

         if (bExclude)
         {

            m_setExcludeBoxes.add(uKey);

         }
         else
         {

            m_setExcludeBoxes.erase(uKey);

         }

      }

   }

   set_changed();

}
