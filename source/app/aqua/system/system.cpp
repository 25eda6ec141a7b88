#include "aqua/system/system.h"

#include "aqua/multimedia/audio.h"
#include "aqua/session/session.h"
#include "veru/exception/no_memory.h"
#include "veru/factory/factory.h"
#include "veru/factory/typed_creation.h"
#include "veru/nano/nano.h"
#include "veru/nano/nano_service.h"
#include "veru/platform/application.h"
#include "veru/xml/xml.h"

#include <new>


namespace aqua
{


   system::system()
   {

      register_aqua_factory_items(m_pfactoryProcess);

   }


   system::~system()
   {

      m_pparticleAuraComponent.release();

      m_paudiomixer.release();

      m_pmultimedia.release();

      m_paudio.release();

   }


   void system::register_aqua_factory_items(::factory::factory * pfactory)
   {

      if (!pfactory)
      {

         return;

      }

      // Each registration takes the factory's lock for itself.
      pfactory->add_factory_item < ::aqua::session, ::apex::session >();

      pfactory->add_factory_item < ::xml::xml, ::xml::xml >();

   }


   bool system::has_audio()
   {

      return m_paudio.is_set();

   }


   ::xml::xml * system::xml()
   {

      if (m_pxml)
      {

         return m_pxml;

      }

      auto pxml = allocate_xml();

      if (!pxml)
      {

         throw ::no_memory();

      }

      m_pxml = pxml;

      m_pxml->initialize(this);

      m_pxml->start_department();

      m_pxml->initialize_department();

      return m_pxml;

   }


   ::pointer < ::xml::xml > system::allocate_xml()
   {

      return ::pointer < ::xml::xml >::adopt(new (std::nothrow) ::xml::xml());

   }


   void system::create_xml()
   {

      ::factory::__construct_new(this, m_pxml);

      m_pxml->initialize_department();

      m_pxml->start_department();

   }


   ::platform::application * system::application_flags()
   {

      return get_application();

   }


   void system::speak(const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB, int iFlag)
   {

      auto pflags = application_flags();

      if (pflags && pflags->is_optional_flag_on(e_byte_audio))
      {

         // Without an audio object the platform speaks, rather than a call through nothing.
         if (auto paudio = audio())
         {

            try
            {

               paudio->speak(::string(scopedstrB), ::string(scopedstrA), true, ::string());

               return;

            }
            catch (...)
            {

            }

         }

      }

      platform_speak(scopedstrA, scopedstrB, iFlag);

   }


   void system::platform_speak(const ::scoped_string & scopedstrA, const ::scoped_string & scopedstrB, int iFlag)
   {

      auto pnano = nano();

      auto pspeech = pnano ? pnano->speech(this) : nullptr;

      if (pspeech)
      {

         pspeech->speak(scopedstrA, scopedstrB, iFlag);

      }

   }


   void system::create_audio()
   {

      auto & pfactory = factory("audio");

      ::factory::create_instance(pfactory.get(), m_paudio);

      m_paudio->initialize(this);

      m_paudio->start_audio();

   }


   void system::initialize_audio()
   {

      auto pflags = application_flags();

      if (!pflags || !pflags->is_optional_flag_on(e_byte_audio) || m_paudio)
      {

         return;

      }

      create_audio();

      pflags->set_optional_flag(e_byte_audio, m_paudio.is_set());

   }


   bool system::is_audio_enabled()
   {

      auto pflags = application_flags();

      return pflags && pflags->is_optional_flag_on(e_byte_audio);

   }


   void system::create_multimedia()
   {

      if (m_pmultimedia)
      {

         return;

      }

      ::factory::__construct_new(this, m_pmultimedia);

      m_pmultimedia->on_system_multimedia(this);

   }


   void system::create_audio_mixer()
   {

      if (m_paudiomixer)
      {

         return;

      }

      auto pfactory = audio_mixer_factory();

      if (!pfactory)
      {

         return;

      }

      m_pfactoryProcess->merge(pfactory);

      ::factory::create_instance(pfactory.get(), m_paudiomixer);

      m_paudiomixer->initialize(this);

      m_paudiomixer->start_audio_mixer();

   }


   ::pointer < ::factory::factory > system::audio_mixer_factory()
   {

      return component_factory("audio_mixer", "mmsystem");

   }


   ::aqua::multimedia * system::multimedia()
   {

      if (!m_pmultimedia)
      {

         create_multimedia();

      }

      return m_pmultimedia;

   }


   ::aqua::audio_mixer * system::audio_mixer()
   {

      if (!m_paudiomixer)
      {

         create_audio_mixer();

      }

      return m_paudiomixer;

   }


   ::aqua::audio * system::audio()
   {

      return m_paudio;

   }


   ::aqua::multimedia * system::existing_multimedia()
   {

      return m_pmultimedia;

   }


} // namespace aqua
