#include "veru/user/frame/window_display_and_layout.h"

#include "veru/memory/memory.h"
#include "veru/user/interaction/display_name.h"
#include "veru/windowing/windowing_display.h"

#include <bit>
#include <climits>
#include <cstring>


namespace
{


   constexpr ::memsize g_iRecordSize = 112;


   // The stored form is the record's own bytes: both lanes are little-endian.
   static_assert(std::endian::native == std::endian::little);


} // namespace


namespace user
{


   window_display_and_layout::window_display_and_layout()
   {

      std::memset((void *) this, 0, sizeof(*this));

   }


   void window_display_and_layout::write(::memory & memory) const
   {

      memory.assign(this, g_iRecordSize);

   }


   bool window_display_and_layout::read(const ::block & block)
   {

      if (block.size() < g_iRecordSize)
      {

         return false;

      }

      std::memcpy((void *) this, block.data(), g_iRecordSize);

      return true;

   }


   bool is_usable_rectangle(const ::rectangle_i32 & rectangle)
   {

      // A stored rectangle comes from outside: its width and height must fit the coordinates too.
      return rectangle.right > rectangle.left && rectangle.bottom > rectangle.top
         && (long long) rectangle.right - rectangle.left <= INT_MAX
         && (long long) rectangle.bottom - rectangle.top <= INT_MAX;

   }


   bool is_docking_display(::enum_display edisplay)
   {

      return (int) edisplay > 0 && (edisplay & ::e_display_docking_mask) != 0;

   }


   bool is_normal_family_display(::enum_display edisplay)
   {

      return edisplay == ::e_display_normal || edisplay == ::e_display_compact || edisplay == ::e_display_broad;

   }


   bool is_known_display(::enum_display edisplay)
   {

      return std::strncmp(display_name(edisplay).c_str(), "unknown ", 8) != 0;

   }


   bool is_rectangle_on_a_monitor(::windowing::display * pdisplay, const ::rectangle_i32 & rectangle)
   {

      return ::is_set(pdisplay) && is_usable_rectangle(rectangle) && pdisplay->get_overlapping_monitor(rectangle) >= 0;

   }


   bool is_sound_record(const ::user::window_display_and_layout & windowdisplayandlayout)
   {

      return is_known_display(windowdisplayandlayout.m_edisplay)
         && is_known_display(windowdisplayandlayout.m_edisplayPrevious)
         && is_known_display(windowdisplayandlayout.m_edisplayLastNormal);

   }


} // namespace user
