#include "veru/platform/context.h"

#include "veru/exception/no_memory.h"
#include "veru/factory/construct.h"
#include "veru/file/directory_context.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/file_system.h"
#include "veru/file/path_system.h"
#include "veru/function/function.h"
#include "veru/heap/critical_section.h"
#include "veru/menu/application_menu.h"
#include "veru/windowing/windowing_service.h"
#include "veru/message_box/reified.h"
#include "veru/micro/user.h"
#include "veru/object/critical_section_lock.h"
#include "veru/parallel/fork_count.h"
#include "veru/platform/appmatter_cache.h"
#include "veru/platform/defer_new_member.h"
#include "veru/platform/held_services.h"
#include "veru/platform/node.h"
#include "veru/platform/system.h"
#include "veru/task/current_task.h"
#include "veru/task/task.h"
#include "veru/text_table/translator.h"
#include "veru/user/interaction/interaction.h"

#include <new>


namespace platform
{


   namespace
   {


      // Two threads asking first would each make the services, and one would free what the
      // other was handed.
      ::critical_section ** service_creation_lock()
      {

         static ::critical_section * s_pcriticalsection = []()
         {

            ::critical_section * p = nullptr;

            ::new_critical_section(&p);

            return p;

         }();

         return &s_pcriticalsection;

      }


      // Through the process factory; a context outside any platform (a model object on its
      // own, as tools and tests make them) gets the portable class.
      template < typename SERVICE >
      void construct_service(::platform::context * pcontext, ::pointer < SERVICE > & p)
      {

         if (p)
         {

            return;

         }

         auto pfactory = ::factory::process_factory();

         if (!pfactory)
         {

            defer_new_member(pcontext, p);

            return;

         }

         ::pointer < SERVICE > pservice;

         ::factory::__øconstruct(pcontext, pfactory, pservice);

         p = pservice;

      }


   } // namespace


   context::~context() = default;


   void context::on_initialize(long long iA, long long iB, long long iC)
   {

      ::object::on_initialize(iA, iB, iC);

      if (!m_pparticleContextOwner)
      {

         m_pparticleContextOwner = ::platform::current_system();

      }

      create_translator();

   }


   void context::forward_to_primary(long long iA, long long iB, long long iC)
   {

      on_context_start(iA, iB, iC);

   }


   void context::on_context_start(long long, long long, long long)
   {

   }


   void context::create_translator()
   {

      auto ptranslator = new (::std::nothrow) ::text::translator();

      if (!ptranslator)
      {

         throw ::no_memory();

      }

      m_ptranslator = ::pointer < ::text::translator >::initialize_new(this, ptranslator);

   }


   void context::initialize_services()
   {

      create_translator();

      // A service the owner already gave the context stays.
      construct_service(this, m_pfilecontext);

      construct_service(this, m_pdirectorycontext);

   }


   // The services' finishing hooks are empty in this program's implementations, and a
   // particle's destroy() deletes it: the references are what ends them here.
   void context::finalize_services()
   {

      // It holds the file context's HTTP service.
      m_pappmattercache.release();

      m_pdirectorycontext.release();

      m_pfilecontext.release();

      m_ptranslator.release();

   }


   ::file_context * context::get_file_context()
   {

      ::critical_section_lock lock(service_creation_lock());

      if (!m_pfilecontext)
      {

         initialize_services();

      }

      return m_pfilecontext;

   }


   ::directory_context * context::get_directory_context()
   {

      ::critical_section_lock lock(service_creation_lock());

      if (!m_pdirectorycontext)
      {

         initialize_services();

      }

      return m_pdirectorycontext;

   }


   ::directory_system * context::get_directory_system()
   {

      if (m_pdirectorysystem)
      {

         return m_pdirectorysystem;

      }

      auto psystem = ::platform::current_system();

      if (auto pdirectorysystem = psystem ? psystem->directory_system() : nullptr)
      {

         return pdirectorysystem;

      }

      return defer_new_member(this, m_pdirectorysystem);

   }


   ::file_system * context::get_file_system()
   {

      auto psystem = ::platform::current_system();

      return psystem ? psystem->file_system() : nullptr;

   }


   ::path_system * context::get_path_system()
   {

      // Read under the services lock; a caller keeping it across the system's end holds it itself.
      return ::platform::held_path_system().m_p;

   }


   long long context::fork_worker_count(long long iEnd, long long iStart)
   {

      auto pnode = ::platform::held_system_node();

      long long iCount = pnode ? pnode->processor_affinity_count() : -1;

      auto ptask = ::current_task();

      bool bForbidden = ptask && (ptask->m_eflagTask & ::e_task_flag_inherited);

      return ::parallelization::fork_share_count(iCount, iStart, iEnd, bForbidden);

   }


   void context::fork_count(long long iEnd, const ::function < void(long long, long long, long long, long long) > & function, long long iStart)
   {

      ::parallelization::fork_count(this, fork_worker_count(iEnd, iStart), iStart, iEnd, function, {});

   }


   bool context::track_popup(::menu::track_popup * ptrackpopup)
   {

      auto pwindowing = ::windowing::system_windowing();

      if (!pwindowing)
      {

         return false;

      }

      return pwindowing->track_popup(ptrackpopup);

   }


   ::pointer < ::menu::menu > context::create_menu(const ::file::path & path, ::user::interaction * pinteraction)
   {

      auto pfilecontext = get_file_context();

      if (!pfilecontext)
      {

         return nullptr;

      }

      auto pmenu = ::pointer < ::application_menu >::adopt(new ::application_menu());

      if (!pmenu->load_menu_document(pfilecontext->safe_get_string(::payload(path))))
      {

         return nullptr;

      }

      pmenu->initialize(pinteraction);

      return pmenu;

   }


   void context::on_element_press_focus(::user::interaction *)
   {

   }


   ::string context::number_text(int)
   {

      return {};

   }


   ::string context::get_context_string_1()
   {

      return m_strLocale;

   }


   ::string context::get_context_string_2()
   {

      return m_strSchema;

   }


   ::platform::appmatter_cache * context::get_appmatter_cache()
   {

      if (m_pappmattercache)
      {

         return m_pappmattercache;

      }

      auto pcache = ::pointer < ::platform::appmatter_cache >::initialize_new(this, new ::platform::appmatter_cache());

      pcache->use_services(get_directory_system(), get_file_system(), get_file_context()->http_service());

      m_pappmattercache = pcache;

      return m_pappmattercache;

   }


   ::file::path context::appmatter_cache_path(::file::path path)
   {

      return get_appmatter_cache()->appmatter_cache_path(path);

   }


   bool context::is_shortcut(const ::file::path & path)
   {

      auto pnode = ::platform::held_system_node();

      return pnode && pnode->is_shortcut(path);

   }


   bool context::is_apex_context()
   {

      return false;

   }


   ::string context::echo_text(const ::scoped_string &)
   {

      return {};

   }


   ::pointer < ::reified < ::message_box > > context::reify(::realizable < ::message_box > * prealizable)
   {

      return ::micro::system_user()->reify(prealizable);

   }


} // namespace platform
