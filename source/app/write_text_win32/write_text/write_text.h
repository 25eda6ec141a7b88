#pragma once


#include "veru/write_text/write_text.h"


namespace write_text_win32
{


   // The text service on Windows: the base's behaviour, made through the factory.
   class write_text :
      virtual public ::write_text::write_text
   {
   public:


      write_text();
      ~write_text() override;


   };


} // namespace write_text_win32
