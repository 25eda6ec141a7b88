#include "veru/nano/nano.h"

#include "veru/atom/atom.h"
#include "veru/factory/construct.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/system.h"


namespace nano
{


   nano::nano()
   {

   }


   nano::~nano()
   {

      m_pspeech.release();

      m_pidn.release();

      m_phttp.release();

      m_pgraphics.release();

      m_parchive.release();

   }


   bool nano::has_process_factory_item(const ::atom & atom)
   {

      ::pointer < ::factory::factory > pfactory(::factory::process_factory());

      return pfactory && pfactory->has_factory_item(atom);

   }


   void nano::merge_nano_component(::particle * pparticleCreator, const char * pszImplementation)
   {

      pparticleCreator->printf_line_out("Trying to create component \"nano_%s\".", pszImplementation);

      auto psystem = dynamic_cast < ::platform::system * >(::process_platform);

      if (psystem)
      {

         psystem->merge_component_factory("nano", pszImplementation);

      }

   }


   template < typename TYPE >
   TYPE * nano::get_nano_component(::particle * pparticleCreator, ::pointer < TYPE > & ptarget, const char * pszImplementation)
   {

      // Read under the lock too: a first request on another thread may be setting it.
      ::critical_section_lock lock(&m_pcriticalsection);

      if (ptarget)
      {

         return ptarget;

      }

      if (!has_process_factory_item(::factory::key_of < TYPE >()))
      {

         merge_nano_component(pparticleCreator, pszImplementation);

      }

      ::pointer < TYPE > p;

      ::factory::__øconstruct(pparticleCreator, pparticleCreator->factory_map(), p);

      ptarget = p;

      return ptarget;

   }


   ::nano::archive::archive * nano::archive(::particle * pparticleCreator)
   {

      return get_nano_component(pparticleCreator, m_parchive, "archive");

   }


   ::nano::graphics::graphics * nano::graphics(::particle * pparticleCreator)
   {

      return get_nano_component(pparticleCreator, m_pgraphics, "graphics");

   }


   ::nano::http::http * nano::http(::particle * pparticleCreator)
   {

      return get_nano_component(pparticleCreator, m_phttp, "http");

   }


   ::nano::idn::idn * nano::idn(::particle * pparticleCreator)
   {

      return get_nano_component(pparticleCreator, m_pidn, "idn");

   }


   ::nano::speech::speech * nano::speech(::particle * pparticleCreator)
   {

      return get_nano_component(pparticleCreator, m_pspeech, "speech");

   }


   namespace speech
   {


      void speech::speak(const ::scoped_string &, const ::scoped_string &, int)
      {

      }


   } // namespace speech


} // namespace nano
