#include "veru/file/watcher.h"

#include "veru/factory/construct.h"
#include "veru/task/task_start_attributes.h"
#include "veru/string/string.h"

#include <algorithm>


namespace file
{


   watcher::watcher()
   {

      m_id = ::atom("file_watcher");

   }


   watcher::~watcher() = default;


   ::pointer < ::file::watch > watcher::create_watch()
   {

      ::pointer < ::file::watch > pwatch;

      ::factory::__øconstruct(this, factory_map(), pwatch);

      return pwatch;

   }


   std::vector < ::pointer < ::file::watch > > watcher::watches()
   {

      std::lock_guard lock(m_mutexWatch);

      return m_watcha;

   }


   ::pointer < ::file::watch > watcher::add_watch_listener(const ::file::path & path, const ::file::listener & listener, bool bRecursive)
   {

      if (path.is_empty())
      {

         return {};

      }

      std::lock_guard lock(m_mutexWatch);

      auto pwatch = create_watch();

      pwatch->m_pwatcher = this;

      m_watcha.push_back(pwatch);

      if (!pwatch->open(path, bRecursive))
      {

         m_watcha.pop_back();

         return {};

      }

      if (m_bStartOnDemand && !m_hThread)
      {

         create_thread(false, {});

      }

      pwatch->add_listener(listener);

      pwatch->m_pathFolder = path;

      return pwatch;

   }


   ::pointer < ::file::watch > watcher::add_watch(const ::file::path & path, const ::file::action_function & function, bool bRecursive)
   {

      return add_watch_listener(path, ::file::listener(function), bRecursive);

   }


   void watcher::set_end_procedure(::file::watch * pwatch, const ::procedure & procedure)
   {

      std::lock_guard lock(m_mutexWatch);

      if (std::any_of(m_watcha.begin(), m_watcha.end(), [pwatch](auto & pwatchHeld) { return pwatchHeld.m_p == pwatch; }))
      {

         pwatch->m_procedureEnd = procedure;

      }

   }


   void watcher::clear_end_procedure(const ::file::path & path)
   {

      std::lock_guard lock(m_mutexWatch);

      for (auto & pwatch : m_watcha)
      {

         if (::file_path_is_same(pwatch->m_pathFolder, path))
         {

            set_end_procedure(pwatch, {});

            return;

         }

      }

   }


   bool watcher::step()
   {

      auto watcha = watches();

      for (auto & pwatch : watcha)
      {

         pwatch->step();

      }

      return !watcha.empty();

   }


   void watcher::erase_watch(::file::watch * pwatch)
   {

      ::pointer < ::file::watch > pwatchHeld(pwatch);

      {

         std::lock_guard lock(m_mutexWatch);

         std::erase_if(m_watcha, [pwatch](auto & pwatchHeld) { return pwatchHeld.m_p == pwatch; });

      }

      pwatchHeld->finalize();

   }


   bool watcher::run()
   {

      while (task_get_run() && step())
      {

      }

      return true;

   }


   long long watcher::finalize()
   {

      std::vector < ::pointer < ::file::watch > > watcha;

      {

         std::lock_guard lock(m_mutexWatch);

         watcha.swap(m_watcha);

      }

      for (auto & pwatch : watcha)
      {

         pwatch->finalize();

      }

      watcha.clear();

      // A running thread ends once the set is empty and finalises the task at its end: done
      // here as well, both threads would release the same members at once (and the thread's
      // exception translator would be detached from the calling thread).
      if (m_hThread && !is_current_task())
      {

         return ::e_flag_finalized;

      }

      return ::task::finalize();

   }


} // namespace file
