#pragma once


#include "veru/write_text/fonts.h"


namespace write_text_win32
{


   // The font registry on Windows: the base's behaviour, made through the factory.
   class fonts :
      virtual public ::write_text::fonts
   {
   public:


      fonts();
      ~fonts() override;


   };


} // namespace write_text_win32
