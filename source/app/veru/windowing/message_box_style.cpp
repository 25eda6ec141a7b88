#include "veru/windowing/message_box_style.h"


namespace veru
{


   namespace windowing
   {


      namespace
      {


         constexpr unsigned int BUTTON_SET_MASK = 0xF;
         constexpr unsigned int BUTTON_SET_LAST = 6;
         constexpr unsigned int ICON_MASK = 0xF0;
         constexpr unsigned int ICON_LAST = 0x40;
         constexpr unsigned int DEFAULT_BUTTON_MASK = 0xF00;
         constexpr unsigned int DEFAULT_BUTTON_LAST = 0x300;


         // The field's value when it is one of 1 to last times the field's unit, else 0.
         unsigned int known_field(unsigned int uFlags, unsigned int uMask, unsigned int uLast)
         {

            auto uField = uFlags & uMask;

            return uField <= uLast ? uField : 0;

         }


      } // namespace


      unsigned int message_box_style(int iBoxFlags)
      {

         auto uFlags = (unsigned int) iBoxFlags;

         return known_field(uFlags, BUTTON_SET_MASK, BUTTON_SET_LAST)
            | known_field(uFlags, ICON_MASK, ICON_LAST)
            | known_field(uFlags, DEFAULT_BUTTON_MASK, DEFAULT_BUTTON_LAST);

      }


   } // namespace windowing


} // namespace veru
