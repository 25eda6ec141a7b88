#pragma once


#include "veru/object/object.h"


namespace user
{


   // A keyboard that hands key translation on to the windowing system's keyboard.
   class keyboard :
      virtual public ::object
   {
   public:


      keyboard();
      ~keyboard() override;


      // The windowing system's keyboard answers, made through the factory on first use; 0
      // without a windowing system.
      virtual long long translate_key(long long iKey);


   };


} // namespace user
