#include "veru/factory/construct.h"

#include "veru/atom/type_name.h"
#include "veru/exception/no_memory.h"
#include "veru/exception/throw_exception.h"


namespace factory
{


   void throw_no_factory_for_type(::particle * pparticleCreator, const ::std::type_info & typeinfo)
   {

      ::string strMessage;

      strMessage.format("No factory for type : '%s'", ::demangled_type_name(typeinfo));

      if (::is_set(pparticleCreator))
      {

         pparticleCreator->trace_error_format("%s", strMessage.c_str());

      }

      ::throw_exception_with_message(strMessage);

   }


   void throw_system_construct_failure(const char * pszFormat, const ::string & strFirst, const ::string & strSecond)
   {

      ::string strMessage;

      strMessage.format(pszFormat, strFirst.c_str(), strSecond.c_str());

      ::throw_exception_with_message(strMessage);

   }


   void create_by_atom(::particle * pparticleInitializer, ::pointer < ::particle > & p, const ::atom & atom, ::factory::factory * pfactory)
   {

      if (::is_null(pfactory))
      {

         pfactory = ::factory::process_factory();

      }

      if (::is_null(pfactory))
      {

         ::throw_plain_exception();

      }

      auto pitem = pfactory->get_item(atom);

      if (!::factory::has_item(pitem))
      {

         ::throw_plain_exception();

      }

      auto pparticle = pitem->__call__create_particle();

      if (!pparticle)
      {

         throw ::no_memory();

      }

      if (::is_set(pparticleInitializer))
      {

         pparticle->initialize(pparticleInitializer);

      }

      p = static_cast < ::pointer < ::particle > && >(pparticle);

   }


} // namespace factory
