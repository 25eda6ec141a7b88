#include "veru/user/thread/thread.h"
#include "veru/object/critical_section_lock.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"


namespace user
{


   thread::thread() = default;


   thread::~thread() = default;


   void thread::initialize_user_thread(::windowing::window * pwindow)
   {

      m_pwindow = pwindow;

      m_strTaskName = window_element_name();

   }


   ::string thread::window_element_name()
   {

      if (!m_pwindow || ::is_null(m_pwindow->m_pinteractionHost))
      {

         return {};

      }

      return m_pwindow->m_pinteractionHost->m_id.as_string();

   }


   long long thread::finalize()
   {

      ::pointer < ::windowing::window > pwindow;

      {

         ::critical_section_lock lock(&m_pcriticalsectionThread);

         pwindow = m_pwindow;

         m_pwindow.release();

      }

      // Only a thread that never ran still holds its window here: its finishing step took it.
      if (pwindow)
      {

         pwindow->finalize();

      }

      return ::thread::finalize();

   }


} // namespace user
