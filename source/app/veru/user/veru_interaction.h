#pragma once


#include "veru/user/element.h"


namespace veru
{


   namespace user
   {


      // The base layer's window-like element, on which the small built-in dialogs stand
      // and from which every full interface element derives.
      class interaction :
         virtual public ::user::element
      {
      public:


         interaction();
         ~interaction() override;


      };


   } // namespace user


} // namespace veru
