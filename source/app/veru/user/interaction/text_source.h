#pragma once


#include "veru/object/particle.h"
#include "veru/string/string_fwd.h"


namespace user
{


   // Answers an element's text in place of its text property while the element holds it.
   class text_source :
      virtual public ::particle
   {
   public:


      virtual void get_source_text(::string & str) = 0;


   };


} // namespace user
