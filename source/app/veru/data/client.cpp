#include "veru/data/client.h"


namespace data
{


   ::string client::get_data_client_id()
   {

      return {};

   }


   ::string client::get_data_client_path()
   {

      return {};

   }


} // namespace data
