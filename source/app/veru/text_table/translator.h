#pragma once


#include "veru/collection/address_array.h"
#include "veru/object/object.h"


namespace text
{


   class data;


   // Every platform context keeps one; its data items are not owned.
   class translator :
      virtual public ::object
   {
   public:


      ::address_array < ::text::data * > m_dataa;


      translator();
      ~translator() override;


   };


} // namespace text
