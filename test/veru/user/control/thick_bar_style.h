#pragma once


#include "veru/user/control/style.h"


namespace scroll_base_test
{


   // A style whose scroll bars are 16 pixels thick.
   class thick_bar_style :
      public ::user::style_base
   {
   public:


      bool get_int(::user::interaction *, int iMetric, int, int & i) override
      {

         if (iMetric != 20)
         {

            return false;

         }

         i = 16;

         return true;

      }


   };


} // namespace scroll_base_test
