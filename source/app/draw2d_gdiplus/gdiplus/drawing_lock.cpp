#include "draw2d_gdiplus/gdiplus/drawing_lock.h"
#include "veru/heap/critical_section.h"


namespace draw2d_gdiplus
{


   ::critical_section * drawing_mutex()
   {

      static ::critical_section * s_pcriticalsection = []()
      {

         ::critical_section * p = nullptr;

         new_critical_section(&p);

         return p;

      }();

      return s_pcriticalsection;

   }


   drawing_lock::drawing_lock()
   {

      enter_critical_section(drawing_mutex());

   }


   drawing_lock::~drawing_lock()
   {

      leave_critical_section(drawing_mutex());

   }


} // namespace draw2d_gdiplus
