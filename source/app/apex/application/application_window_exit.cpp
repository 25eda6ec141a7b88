#include "apex/application/application.h"

#include "veru/task/time.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/interaction_array.h"

#include <chrono>
#include <thread>


namespace apex
{


   namespace
   {


      constexpr ::veru::time EXIT_PHASE_LIMIT{ 20, 0 };
      constexpr ::veru::time EXIT_PASS_PAUSE{ 0, 300'000'000 };


   } // namespace


   void application::show_main_interaction_default()
   {

      ::pointer < ::user::interaction > puserinteraction;

      {

         std::scoped_lock lock(m_mutexUserInteraction);

         puserinteraction = m_puserinteractionMain;

      }

      if (!puserinteraction)
      {

         return;

      }

      try
      {

         puserinteraction->display((::enum_display) 0x80000001);

         puserinteraction->set_need_redraw({}, nullptr, {}, false);

         puserinteraction->post_redraw(true);

      }
      catch (...)
      {

      }

   }


   ::veru::time application::exit_clock_now()
   {

      return ::veru::time::now();

   }


   void application::exit_wait(const ::veru::time & time)
   {

      std::this_thread::sleep_for(std::chrono::milliseconds(time.wait_milliseconds()));

   }


   void application::destroy_windows_on_exit()
   {

      // The lists are copied under the lock and walked without it: the windows leave them from
      // their own threads meanwhile.
      auto copy_of = [this](::pointer < ::user::interaction_array > & pinteractiona)
      {

         std::scoped_lock lock(m_mutexUserInteraction);

         return pinteractiona ? pinteractiona->m_interactiona : ::pointer_array < ::user::interaction >();

      };

      auto destroy_until_gone = [this](auto functionLeft)
      {

         const auto timeStart = exit_clock_now();

         for (auto interactiona = functionLeft(); interactiona.has_element(); interactiona = functionLeft())
         {

            for (auto & puserinteraction : interactiona)
            {

               puserinteraction->destroy_window();

            }

            if (exit_clock_now() - timeStart > EXIT_PHASE_LIMIT)
            {

               return;

            }

            exit_wait(EXIT_PASS_PAUSE);

         }

      };

      for (auto ppinteractiona : { &m_puserinteractionaFrame, &m_puserinteractiona })
      {

         destroy_until_gone([&]() { return copy_of(*ppinteractiona); });

         std::scoped_lock lock(m_mutexUserInteraction);

         ppinteractiona->release();

      }

      destroy_until_gone([this]()
      {

         std::scoped_lock lock(m_mutexUserInteraction);

         ::pointer_array < ::user::interaction > interactiona;

         if (m_puserinteractionMain)
         {

            interactiona.add(m_puserinteractionMain.m_p);

         }

         return interactiona;

      });

      std::scoped_lock lock(m_mutexUserInteraction);

      m_puserinteractionMain.release();

   }


} // namespace apex
