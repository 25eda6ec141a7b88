#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/payload/payload_array.h"
#include "veru/database/field.h"


namespace database
{


   // What a query answered: its columns and its rows of payloads (text or null), with the limits
   // the reader asked for (-1: none).
   class result_set :
      virtual public ::particle
   {
   public:


      ::pointer < ::pointer_array < ::database::field > > m_pfielda;
      ::pointer < ::pointer_array < ::payload_array > > m_prowa;
      long long m_iRowLimit = -1;
      long long m_iColumnLimit = -1;


      result_set();
      ~result_set() override;


      ::collection::count row_count() const;


   };


} // namespace database
