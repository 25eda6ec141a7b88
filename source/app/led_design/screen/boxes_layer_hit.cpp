#include "led_design/screen/boxes_layer.h"

#include "led_design/wiring/grid_axis.h"
#include "veru/collection/numeric_array.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/object/synchronous_lock.h"


namespace
{


   // A last index of 0 counts: paths that only use column or row 0 reach a grid shrunk to none.
   bool reaches(int iLastData, int iLastPower, int n)
   {

      return (iLastData >= 0 && iLastData >= n) || (iLastPower >= 0 && iLastPower >= n);

   }


   void remove_from_both(::boxes_layer & layer, void (::snake_description::* premove)(int), int n)
   {

      synchronous_lock lock(layer.frame_mutex());

      lock.lock();

      (layer.m_descriptionData.*premove)(n);

      (layer.m_descriptionPower.*premove)(n);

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


bool boxes_layer::begin_custom_port(::snake * psnake)
{

   {

      synchronous_lock lock(frame_mutex());

      lock.lock();

      auto & paths = psnake->m_pdescription->m_customPaths;

      if (paths.empty() || paths.back().size() < 2)
      {

         return false;

      }

      paths.emplace_back();

   }

   set_changed();

   return true;

}


::snake * boxes_layer::edited_custom_snake()
{

   if (m_descriptionData.m_bCustomPath && m_bEditDataPath)
   {

      return &m_snakeData;

   }

   if (m_descriptionPower.m_bCustomPath && !m_bEditDataPath)
   {

      return &m_snakePower;

   }

   return nullptr;

}


bool boxes_layer::custom_paths_reach_column(int n) const
{

   return reaches(m_descriptionData.get_last_custom_column(), m_descriptionPower.get_last_custom_column(), n);

}


bool boxes_layer::custom_paths_reach_row(int n) const
{

   return reaches(m_descriptionData.get_last_custom_row(), m_descriptionPower.get_last_custom_row(), n);

}


void boxes_layer::remove_custom_paths_from_column(int n)
{

   remove_from_both(*this, &::snake_description::remove_custom_paths_from_column, n);

}


void boxes_layer::remove_custom_paths_from_row(int n)
{

   remove_from_both(*this, &::snake_description::remove_custom_paths_from_row, n);

}
