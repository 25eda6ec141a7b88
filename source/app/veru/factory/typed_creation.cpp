#include "veru/factory/typed_creation.h"


namespace factory
{


   void throw_no_factory_for_class(::particle * pparticleCreator, const ::atom & atom)
   {

      ::string strMessage;

      strMessage.format("No factory for type : 'class %s'", atom.as_string().c_str());

      if (::is_set(pparticleCreator))
      {

         pparticleCreator->trace_error_format("%s", strMessage.c_str());

      }

      ::throw_exception_with_message(strMessage);

   }


   void throw_create_instance_failure(::factory::factory * pfactory, const char * pszMessage, const ::atom & atom)
   {

      ::string strMessage(pszMessage);

      strMessage += atom.as_string();

      strMessage += "\"";

      pfactory->trace_warning_format("%s", strMessage.c_str());

      ::throw_exception_with_message(strMessage);

   }


} // namespace factory
