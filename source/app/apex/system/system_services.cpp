#include "apex/system/system.h"

#include "apex/system/attached_service.h"
#include "apex/system/shell_launcher.h"
#include "veru/crypto/crypto.h"
#include "veru/exception/throw_exception.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/file/file_system.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "veru/networking/networking.h"
#include "veru/platform/application.h"
#include "veru/platform/session.h"
#include "veru/trace/trace_statement.h"


namespace apex
{


   void system::initialize_crypto()
   {

      m_pfactoryCrypto = component_factory("crypto", "openssl");

      ::factory::__øconstruct(this, m_pfactoryCrypto, m_pcrypto);

      m_pcrypto->m_pfilesystem = file_system();

   }


   ::crypto::crypto * system::crypto()
   {

      if (!m_pcrypto)
      {

         initialize_crypto();

      }

      return m_pcrypto;

   }


   ::string system::text_digest(const ::scoped_string & scopedstr)
   {

      auto phasher = crypto()->create_hasher(::crypto::e_hash_md5);

      phasher->update(::block(scopedstr.m_begin, (memsize) scopedstr.length()));

      return ::crypto::upper_hex(phasher->finish());

   }


   void system::initialize_networking()
   {

      try
      {

         m_pfactoryProcess->merge(component_factory("networking", "bsd"));

         // Known before creating: a creation that throws for a missing item is caught here,
         // and Wine, with a debugger attached, does not survive that unwinding at start-up.
         if (m_pfactoryProcess->has_factory_item(::factory::key_of < ::networking::networking >()))
         {

            ::factory::create(m_pfactoryProcess, m_pnetworking);

            m_pnetworking->initialize(this);

            return;

         }

         trace_warning_format("Factory hasn't creator for type \"networking::networking\"");

      }
      catch (...)
      {

      }

      m_pnetworking.release();

      // Not tried again at start-up.
      if (m_papplication)
      {

         m_papplication->set_optional_flag(::APPLICATION_FLAGS::e_byte_networking, false);

      }

   }


   ::networking::networking * system::networking()
   {

      if (!m_pnetworking)
      {

         initialize_networking();

      }

      return m_pnetworking;

   }


   ::string system::library_of_factory_type(const ::scoped_string & scopedstrType)
   {

      ::string strType(scopedstrType);

      if (strType == ::string("fs_raw_folder_protocol"))
      {

         return "apex/filesystem/fs/raw_folder";

      }

      return {};

   }


   void system::on_allocation_error(const ::scoped_string & scopedstrTypeName)
   {

      ::string strTypeName(scopedstrTypeName);

      ::string strText;

      strText.format("system::on_allocation_error Implement \"%s\" allocation\n", strTypeName.c_str());

      trace_information() << strText;

   }


   void system::update_application_matter(const ::scoped_string &, const ::scoped_string &, const ::scoped_string &, const ::scoped_string &)
   {

   }


   void system::on_node_layer_call(long long, long long, long long)
   {

   }


   void system::filehandler(const ::scoped_string &)
   {

      ::throw_exception_with_message("filehandler");

   }


   void system::filehandler(const ::file::path &, const ::scoped_string &)
   {

      ::throw_exception_with_message("filehandler");

   }


   long long system::handle_special_identifier(::particle * pparticle, long long iIdentifier, long long iArgument)
   {

      if (iIdentifier == e_identifier_session_finish || iIdentifier == e_identifier_session_finish_2)
      {

         auto pcontext = pparticle ? pparticle->m_pcontext : nullptr;

         auto psession = pcontext ? dynamic_cast < ::platform::session * >(pcontext->m_pparticleContextOwner) : nullptr;

         if (psession)
         {

            psession->finish_step();

         }

         return 0;

      }

      if (iIdentifier == e_identifier_system_finish)
      {

         if (auto psystem = dynamic_cast < ::task * >(::platform::current_system()))
         {

            psystem->request_finish();

         }

         return 0;

      }

      return iIdentifier;

   }


   void system::set_attached_service(::apex::attached_service * pservice, long long iA, long long iB)
   {

      if (!pservice)
      {

         m_pattachedservice.release();

         return;

      }

      if (pservice == m_pattachedservice.m_p)
      {

         return;

      }

      ::pointer < ::apex::attached_service > pservicePrevious(m_pattachedservice);

      pservice->on_attach(pservicePrevious, iA, iB);

      m_pattachedservice = pservice;

   }


   ::apex::attached_service * system::attached_service()
   {

      return m_pattachedservice;

   }


   void system::send_to_attached_service(const ::scoped_string & scopedstr)
   {

      if (m_pattachedservice)
      {

         m_pattachedservice->receive_text(::string(scopedstr));

      }

   }


   void system::post_system_notification(long long, long long)
   {

      // An integer atom of kind 1, as the user service raises it.
      signal_default(::atom(1, e_notification_system));

   }


   ::pointer < ::apex::shell_launcher > system::create_shell_launcher()
   {

      ::pointer < ::apex::shell_launcher > pshelllauncher;

      ::factory::__øconstruct(this, m_pfactoryProcess, pshelllauncher);

      return pshelllauncher;

   }


} // namespace apex
