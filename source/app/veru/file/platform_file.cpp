#include "veru/file/platform_file.h"

#include "veru/factory/construct.h"
#include "veru/file/file.h"


::pointer < ::file::file > create_platform_file(::particle * pparticleInitializer)
{

   ::pointer < ::file::file > pfile;

   auto pfactory = pparticleInitializer->factory_map();

   if (pfactory && ::factory::has_item(pfactory->get_item(::factory::key_of < ::file::file >())))
   {

      ::factory::__øconstruct(pparticleInitializer, pfactory, pfile);

      return pfile;

   }

   pfile = ::new_platform_file();

   pfile->initialize(pparticleInitializer);

   return pfile;

}
