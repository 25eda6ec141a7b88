#include "veru/thread/posted_object_table.h"
#include "veru/thread/posted_token_table.h"
#include "veru/object/particle.h"


namespace
{


   ::posted_token_table & process_table()
   {

      static ::posted_token_table s_table;

      return s_table;

   }


} // namespace


namespace posted_object_table
{


   long long add(::particle * pparticle)
   {

      return process_table().add(pparticle);

   }


   ::pointer < ::particle > take(long long iToken)
   {

      return process_table().take(iToken);

   }


} // namespace posted_object_table
