#include "apex/session/session.h"

#include "apex/filesystem/fs/fs.h"
#include "apex/filesystem/fs/link.h"
#include "apex/filesystem/fs/native.h"
#include "apex/filesystem/fs/remote_native.h"
#include "apex/filesystem/fs/set.h"
#include "apex/filesystem/ifs.h"
#include "veru/collection/pointer_array.h"
#include "veru/exception/no_memory.h"
#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/application.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/property/property_set.h"

#include <new>


namespace apex
{


   namespace
   {


      // Made with new and initialized with the session; no_memory when nothing comes.
      template < typename TYPE, typename... ARGUMENTS >
      ::pointer < TYPE > new_session_object(::apex::session * psession, ARGUMENTS &&... arguments)
      {

         auto p = new (::std::nothrow) TYPE(static_cast < ARGUMENTS && >(arguments)...);

         if (!p)
         {

            throw ::no_memory();

         }

         return ::pointer < TYPE >::initialize_new(psession, p);

      }


   } // namespace


   session::session()
   {

      ::new_critical_section(&m_pcriticalsectionKey);

   }


   session::~session()
   {

      trace_information_format("apex::session::~session()");

      ::delete_critical_section(m_pcriticalsectionKey);

   }


   void session::initialize(::particle * pparticleOwner)
   {

      ::thread::initialize(pparticleOwner);

      m_papplicationCurrent.release();

   }


   void session::init_thread()
   {

      ::thread::init_thread();

      run_init_steps();

   }


   void session::term_thread()
   {

      run_end_steps();

      ::thread::term_thread();

   }


   void session::init1()
   {

      ::platform::session::init1();

      m_pfs = new_session_object < ::fs::fs >(this);

      if (!m_pifs)
      {

         m_pifs = new_session_object < ::ifs >(this, "");

      }

      if (!m_premotefs)
      {

         m_premotefs = new_session_object < ::fs::remote_native >(this, "");

      }

      if (m_pfsdata)
      {

         return;

      }

      auto pset = new_session_object < ::fs::set >(this);

      auto plink = new_session_object < ::fs::link >(this);

      plink->open_bookmarks();

      pset->m_spafsdata.add(plink.m_p);

      pset->m_spafsdata.add(new_session_object < ::fs::native >(this, 1).m_p);

      m_pfsdata = pset;

   }


   void session::init2()
   {

      if (!initialize_local_data_central())
      {

         trace_information_format("Could not initialize Local data central");

      }

   }


   void session::term1()
   {

      try
      {

         ::critical_section_lock lock(&m_pcriticalsectionKey);

         m_pmapKeyPressed.release();

      }
      catch (...)
      {

      }

   }


   void session::finish_step()
   {

      // Out of the list under its lock first: a listener's thread may be copying it.
      auto applicationa = take_applications();

      for (auto & papplication : applicationa)
      {

         try
         {

            papplication.release();

         }
         catch (...)
         {

         }

      }

      ::platform::session::finish_step();

   }


   void session::route_message(::message::message * pmessage)
   {

      ::thread::route_message(pmessage);

      if (!pmessage || pmessage->m_bHandled)
      {

         return;

      }

      if (auto pchannelSystem = dynamic_cast < ::channel * >(::platform::current_system()))
      {

         pchannelSystem->route_message(pmessage);

      }

   }


   bool session::compose_task_name(::string & strName)
   {

      auto psystem = ::platform::current_system();

      if (psystem && (psystem->m_uchFlags & ::platform::platform::e_flag_console))
      {

         return false;

      }

      return ::thread::compose_task_name(strName);

   }


   ::fs::data * session::fs_data()
   {

      return m_pfsdata;

   }


   unsigned int session::default_color(unsigned int)
   {

      auto psystem = ::platform::current_system();

      if (psystem && psystem->held_node())
      {

         return psystem->opaque_black_color();

      }

      return 0x7F000000u;

   }


   bool session::is_install_or_uninstall()
   {

      if (!m_ppropertyset)
      {

         return false;

      }

      for (auto pszName : { "install", "uninstall" })
      {

         auto pproperty = m_ppropertyset->find_property(pszName);

         if (pproperty && pproperty->holds_value())
         {

            return true;

         }

      }

      return false;

   }


   bool session::initialize_local_data_central()
   {

      return true;

   }


   ::pointer < ::apex::session > session::apex_session()
   {

      return this;

   }


   bool session::is_remote_session()
   {

      auto pnode = ::platform::system_node();

      return pnode && pnode->is_remote_session();

   }


   void session::application_lookup(const ::scoped_string & scopedstrAppId, ::particle *, ::platform::application *)
   {

      find_application_by_id(scopedstrAppId);

   }


} // namespace apex
