#pragma once


#include "veru/platform/application.h"
#include "veru/user/input/activation_token.h"


namespace platform_test
{


   // Counts its about boxes and keeps the token of the last.
   class about_box_application :
      public ::platform::application
   {
   public:


      ::user::activation_token * m_pactivationtokenAbout = nullptr;
      int m_iAboutBoxes = 0;


      void show_about_box(::user::activation_token * pactivationtoken) override
      {

         m_iAboutBoxes++;

         m_pactivationtokenAbout = pactivationtoken;

      }


   };


} // namespace platform_test
