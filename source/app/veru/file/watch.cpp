#include "veru/file/watch.h"

#include "veru/exception/exception.h"
#include "veru/file/watcher.h"

#include <algorithm>


namespace file
{


   action::action() = default;


   action::~action() = default;


   watch::watch() = default;


   watch::~watch()
   {

      for (auto & listener : m_listenera)
      {

         std::erase(listener.m_watcha, this);

      }

      if (m_procedureEnd.is_set())
      {

         auto procedure = m_procedureEnd;

         m_procedureEnd = {};

         procedure();

      }

   }


   bool watch::open(const ::file::path & path, bool bRecursive)
   {

      m_pathFolder = path;

      m_bRecursive = bRecursive;

      return true;

   }


   bool watch::add_listener(const ::file::listener & listener)
   {

      std::lock_guard lock(m_mutexListener);

      auto it = std::find_if(m_listenera.begin(), m_listenera.end(), [&](auto & listenerHeld) { return listenerHeld.m_function == listener.m_function; });

      if (it == m_listenera.end())
      {

         m_listenera.push_back(listener);

         it = m_listenera.end() - 1;

      }

      if (std::find(it->m_watcha.begin(), it->m_watcha.end(), this) == it->m_watcha.end())
      {

         it->m_watcha.push_back(this);

      }

      return true;

   }


   ::collection::count watch::remove_listener(const ::file::listener & listener)
   {

      ::collection::count cLeft;

      {

         std::lock_guard lock(m_mutexListener);

         std::erase_if(m_listenera, [&](auto & listenerHeld) { return listenerHeld.m_function == listener.m_function; });

         cLeft = (::collection::count) m_listenera.size();

      }

      if (cLeft > 0)
      {

         return cLeft;

      }

      if (m_pwatcher)
      {

         m_pwatcher->set_end_procedure(this, {});

      }

      return 0;

   }


   void watch::dispatch(::file::action * paction)
   {

      std::vector < ::file::action_function > functiona;

      {

         std::lock_guard lock(m_mutexListener);

         for (auto & listener : m_listenera)
         {

            functiona.push_back(listener.m_function);

         }

      }

      // A listener that fails must not end the deliveries of the others, nor leave the
      // watcher's thread from inside the read's completion.
      for (auto & function : functiona)
      {

         try
         {

            function(paction);

         }
         catch (const ::exception & exception)
         {

            global_trace_warning_format("file::watch: a listener of \"%s\" failed: %s", m_pathFolder.c_str(), exception.m_strMessage.c_str());

         }
         catch (...)
         {

            global_trace_warning_format("file::watch: a listener of \"%s\" failed", m_pathFolder.c_str());

         }

      }

   }


   bool watch::step()
   {

      return true;

   }


} // namespace file
