#pragma once


#include "aura/user/form_handler.h"


namespace axis
{


   // Through it every axis application is a form handler.
   class form_handler :
      virtual public ::user::form_handler
   {
   public:


      form_handler();
      ~form_handler() override;


   };


} // namespace axis
