#pragma once


#include "veru/user/element.h"


namespace veru
{


   namespace windowing
   {


      // The base layer's native window record.
      class window :
         virtual public ::user::element
      {
      public:


         window();
         ~window() override;


      };


   } // namespace windowing


} // namespace veru
