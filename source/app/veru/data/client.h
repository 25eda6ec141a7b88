#pragma once


#include "veru/object/particle.h"
#include "veru/string/string.h"


namespace data
{


   // Gives a data store the two texts that identify its client.
   class client :
      virtual public ::particle
   {
   public:


      virtual ::string get_data_client_id();
      virtual ::string get_data_client_path();


   };


} // namespace data
