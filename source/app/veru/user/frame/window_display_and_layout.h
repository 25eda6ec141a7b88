#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/user/interaction/enum_display.h"

#include <cstddef>


class block;
class memory;
namespace windowing { class display; }


namespace user
{


   // How and where a window was shown, stored as these 112 bytes, little-endian, in this order.
   class window_display_and_layout
   {
   public:


      ::enum_display m_edisplayPrevious;
      ::enum_display m_edisplayLastNormal;
      ::enum_display m_edisplay;
      int m_iReserved;
      ::rectangle_i32 m_rectangleSnapping;
      ::rectangle_i32 m_rectangleNormal;
      ::rectangle_i32 m_rectangleBroad;
      ::rectangle_i32 m_rectangleCompact;
      ::rectangle_i32 m_rectangleWindow;
      int m_iReserved2;
      int m_iPadding;
      long long m_llReserved;


      // Every byte zero, reserved fields and padding included: they are written to the store.
      window_display_and_layout();


      // The stored form; the reserved fields go out as they are.
      void write(::memory & memory) const;
      // False, and nothing changed, when fewer than 112 bytes are given; bytes past them are ignored.
      bool read(const ::block & block);


   };


   static_assert(sizeof(window_display_and_layout) == 112);
   static_assert(offsetof(window_display_and_layout, m_rectangleSnapping) == 16);
   static_assert(offsetof(window_display_and_layout, m_rectangleWindow) == 80);
   static_assert(offsetof(window_display_and_layout, m_iReserved2) == 96);
   static_assert(offsetof(window_display_and_layout, m_llReserved) == 104);


   // Not all zero, with right > left and bottom > top.
   bool is_usable_rectangle(const ::rectangle_i32 & rectangle);
   // Above zero with one of the docking bits.
   bool is_docking_display(::enum_display edisplay);
   // Normal, compact or broad.
   bool is_normal_family_display(::enum_display edisplay);
   // One of the named values of enum_display.
   bool is_known_display(::enum_display edisplay);
   // Usable and shown, at least in part, on a monitor of the display.
   bool is_rectangle_on_a_monitor(::windowing::display * pdisplay, const ::rectangle_i32 & rectangle);
   // A record read from outside may be applied: every display field a named value (or zero).
   bool is_sound_record(const ::user::window_display_and_layout & windowdisplayandlayout);


} // namespace user
