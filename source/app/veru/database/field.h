#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"


namespace database
{


   // One column of a query result, by name.
   class field :
      virtual public ::particle
   {
   public:


      ::string m_strName;


      field();
      ~field() override;


   };


} // namespace database
