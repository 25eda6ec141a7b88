#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/matter/property_object.h"


class request;
namespace graphics { class output_purpose; }


namespace user
{


   // What a top-level element gathers before its native window exists: the window's creation
   // takes the gathered output purposes over and is made for the request.
   class system :
      virtual public ::property_object
   {
   public:


      ::pointer_array < ::graphics::output_purpose > m_outputpurposea;
      ::pointer < ::request > m_prequest;


      system();
      ~system() override;


      // A purpose without flags asks for nothing and is not kept.
      virtual void add_output_purpose(::graphics::output_purpose * poutputpurpose);


      long long finalize() override;


   };


} // namespace user
