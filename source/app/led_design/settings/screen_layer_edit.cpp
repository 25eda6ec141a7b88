#include "led_design/settings/screen_layer_edit.h"

#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "veru/image/image_context.h"
#include "veru/object/synchronous_lock.h"
#include "veru/payload/numeric_narrowing.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>


namespace
{


   constexpr double PI = 3.141592653589793;


   ::string normalised(const ::scoped_string & scopedstr)
   {

      ::string str(scopedstr);

      str.trim();

      str.make_lower();

      return str;

   }


   // Moves [minimum, maximum] into [0, extent] when it fits; the shift, 0 otherwise. In 64
   // bits: a layer at an end of the offsets' range moves by more than an int holds.
   long long shift_onto(double dMinimum, double dMaximum, int iExtent)
   {

      if (dMaximum - dMinimum > (double) iExtent)
      {

         return 0;

      }

      if (dMinimum < 0.0)
      {

         return (long long) std::ceil(-dMinimum);

      }

      if (dMaximum > (double) iExtent)
      {

         return -(long long) std::ceil(dMaximum - (double) iExtent);

      }

      return 0;

   }


   int shifted_offset(int iOffset, long long iShift)
   {

      return saturated_number < int >(iOffset + iShift);

   }


   // Whole pixels of a side of cabinets, each at least 0, ending at the 64-bit range.
   long long typed_side_pixels(double dCabinet, double dCount)
   {

      const double d = std::ceil(dCabinet * dCount);

      if (!(d > 0.0))
      {

         return 0;

      }

      return d < 9223372036854775808.0 ? (long long) d : LLONG_MAX;

   }


} // namespace


void edit_screen_layer(::boxes_layer * player, const std::function < void(::boxes_layer *) > & function)
{

   {

      synchronous_lock lock(player->frame_mutex());

      lock.lock();

      function(player);

   }

   player->set_changed();

}


void set_half_cabinet(::boxes_layer * player, int iBit, int iPartnerBit, bool bChecked)
{

   edit_screen_layer(player, [iBit, iPartnerBit, bChecked](::boxes_layer * p)
   {

      int iHalf = p->m_iHalfColumns & ~iPartnerBit;

      p->m_iHalfColumns = bChecked ? (iHalf | iBit) : (iHalf & ~iBit);

   });

}


bool shows_pounds(const ::scoped_string & scopedstrUnit)
{

   return ::string::equals_ci_c_string(scopedstrUnit, "lb");

}


int diagonal_unit_index(const ::scoped_string & scopedstrUnit)
{

   auto str = normalised(scopedstrUnit);

   if (str == "meter")
   {

      return 2;

   }

   return str == "feet" ? 1 : 0;

}


const char * diagonal_unit_text(long long iIndex)
{

   static const char * const s_pszaUnit[] = { "inch", "feet", "meter" };

   if (iIndex < 0 || iIndex > 2)
   {

      return nullptr;

   }

   return s_pszaUnit[iIndex];

}


float degrees_from_radians(float fRadians)
{

   return (float) ((double) fRadians * 180.0 / PI);

}


float radians_from_degrees(float fDegrees)
{

   return (float) ((double) fDegrees * PI / 180.0);

}


float turn_degrees(float fDegrees)
{

   if (!std::isfinite(fDegrees))
   {

      return 0.0f;

   }

   return (float) std::fmod((double) fDegrees, 360.0);

}


void switch_weight_unit(::boxes_layer * player, const ::scoped_string & scopedstrUnit)
{

   ::string strUnit(scopedstrUnit);

   edit_screen_layer(player, [strUnit](::boxes_layer * p)
   {

      p->m_strWeightPerPanelUnit = strUnit;

      // Pounds of the largest float weight would be infinite, which no project file holds.
      const float fWeight = strUnit == "kg" ? p->m_fWeightPerPanel * kilograms_per_pound : p->m_fWeightPerPanel / kilograms_per_pound;

      p->m_fWeightPerPanel = std::clamp(fWeight, -FLT_MAX, FLT_MAX);

   });

}


int bounded_count(long long iCount)
{

   return (int) std::clamp < long long >(iCount, 0, MAXIMUM_CABINET_COUNT);

}


int bounded_cabinet_side(long long iSide)
{

   return (int) std::clamp < long long >(iSide, 0, MAXIMUM_CABINET_PIXELS);

}


bool layer_picture_size::can_be_drawn() const
{

   return m_cx * m_cy == 0 || ::image::image_context::is_acceptable_size(m_cx, m_cy);

}


layer_picture_size picture_size_with(::boxes_layer * player, int ::BoxesLayerDescription::* pfield, int n)
{

   synchronous_lock lock(player->frame_mutex());

   lock.lock();

   const int iKept = player->*pfield;

   player->*pfield = n;

   layer_picture_size size{ player->get_pixel_width(), player->get_pixel_height() };

   player->*pfield = iKept;

   return size;

}


layer_picture_size typed_picture_size(::boxes_layer * player, int ::BoxesLayerDescription::* pfield, long long iTyped)
{

   synchronous_lock lock(player->frame_mutex());

   lock.lock();

   auto value = [player, pfield, iTyped](int ::BoxesLayerDescription::* p) { return p == pfield ? (double) std::max(iTyped, 0LL) : (double) (player->*p); };

   const bool bHalfColumn = (player->m_iHalfColumns & (e_half_first_column | e_half_last_column)) != 0;

   const bool bHalfRow = (player->m_iHalfColumns & (e_half_first_row | e_half_last_row)) != 0;

   const double dColumns = value(&::BoxesLayerDescription::m_iColumns) - (bHalfColumn ? 0.5 : 0.0);

   const double dRows = value(&::BoxesLayerDescription::m_iRows) - (bHalfRow ? 0.5 : 0.0);

   return { typed_side_pixels(value(&::BoxesLayerDescription::m_iBoxWidth), dColumns), typed_side_pixels(value(&::BoxesLayerDescription::m_iBoxHeight), dRows) };

}


bool shrinking_cuts_custom_paths(::boxes_layer * player, enum_grid_axis eaxis, int n)
{

   synchronous_lock lock(player->frame_mutex());

   lock.lock();

   if (eaxis == e_grid_axis_columns)
   {

      return n < player->m_iColumns && player->custom_paths_reach_column(n);

   }

   return n < player->m_iRows && player->custom_paths_reach_row(n);

}


void apply_grid_count(::boxes_layer * player, enum_grid_axis eaxis, int n, bool bRemovePaths)
{

   edit_screen_layer(player, [eaxis, n, bRemovePaths](::boxes_layer * p)
   {

      if (eaxis == e_grid_axis_columns)
      {

         if (bRemovePaths)
         {

            p->remove_custom_paths_from_column(n);

         }

         p->m_iColumns = n;

         return;

      }

      if (bRemovePaths)
      {

         p->remove_custom_paths_from_row(n);

      }

      p->m_iRows = n;

   });

}


bool apply_rotation(::boxes_layer * player, float fRadians)
{

   bool bMoved = false;

   {

      synchronous_lock lock(player->frame_mutex());

      lock.lock();

      player->m_fRotation = fRadians;

      if (player->m_pproject)
      {

         // The turned outline about the layer's own corner, then its place in double: a float
         // offset near the ends of the int range is off by hundreds of pixels.
         auto polygon = player->get_outline();

         float fMinimumX = polygon[0].x, fMaximumX = polygon[0].x, fMinimumY = polygon[0].y, fMaximumY = polygon[0].y;

         for (auto & point : polygon)
         {

            fMinimumX = std::min(fMinimumX, point.x);
            fMaximumX = std::max(fMaximumX, point.x);
            fMinimumY = std::min(fMinimumY, point.y);
            fMaximumY = std::max(fMaximumY, point.y);

         }

         const double dX = player->m_iOffsetX;

         const double dY = player->m_iOffsetY;

         const long long dx = shift_onto(dX + fMinimumX, dX + fMaximumX, player->m_pproject->output_width());

         const long long dy = shift_onto(dY + fMinimumY, dY + fMaximumY, player->m_pproject->output_height());

         player->m_iOffsetX = shifted_offset(player->m_iOffsetX, dx);

         player->m_iOffsetY = shifted_offset(player->m_iOffsetY, dy);

         bMoved = dx != 0 || dy != 0;

      }

   }

   player->set_changed();

   return bMoved;

}
