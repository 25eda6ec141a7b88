#include "apex/database/client_array.h"

#include "apex/database/client.h"


namespace database
{


   client_array::client_array() = default;


   client_array::~client_array() = default;


   void client_array::add_unique(::database::client * pclient)
   {

      if (dynamic_cast < ::database::client * >(this) == pclient)
      {

         return;

      }

      if (contains(pclient))
      {

         return;

      }

      add(pclient);

   }


   void client_array::erase_all(::database::client * pclient)
   {

      for (auto i = get_count() - 1; i >= 0; i--)
      {

         if (element_at(i) == pclient)
         {

            this->erase(i);

         }

      }

   }


} // namespace database
