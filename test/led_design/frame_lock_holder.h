#pragma once


#include "led_design/document/frame_lock.h"
#include "led_design/document/Global.h"
#include "veru/object/synchronous_lock.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>


namespace led_design_test
{


   // The drawing thread in the middle of a frame build: holds the controller's frame lock,
   // taken twice as the canvas and the frame build both take it, until released.
   class frame_lock_holder
   {
   public:


      std::atomic < bool > m_bHeld{ false };
      std::atomic < bool > m_bRelease{ false };
      std::function < void() > m_functionLook;
      std::thread m_thread;


      explicit frame_lock_holder(::Global * pglobal) :
         m_thread([this, pglobal]() { hold(pglobal); })
      {

         wait_held();

      }


      // Lets go by itself after a tenth of a second, looking at the design just before: for an
      // edit made on the test's own thread, which waits for the lock meanwhile.
      frame_lock_holder(::Global * pglobal, std::function < void() > functionLook) :
         m_functionLook(std::move(functionLook)),
         m_thread([this, pglobal]() { hold(pglobal); })
      {

         wait_held();

      }


      void wait_held()
      {

         while (!m_bHeld)
         {

            std::this_thread::yield();

         }

      }


      ~frame_lock_holder()
      {

         release();

      }


      void release()
      {

         m_bRelease = true;

         if (m_thread.joinable())
         {

            m_thread.join();

         }

      }


      void hold(::Global * pglobal)
      {

         synchronous_lock lock(pglobal->m_pmutexFrame);

         lock.lock();

         synchronous_lock lockAgain(pglobal->m_pmutexFrame);

         lockAgain.lock();

         m_bHeld = true;

         const auto timeEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);

         while (!m_bRelease && !(m_functionLook && std::chrono::steady_clock::now() >= timeEnd))
         {

            std::this_thread::sleep_for(std::chrono::milliseconds(1));

         }

         if (m_functionLook)
         {

            m_functionLook();

         }

      }


   };


} // namespace led_design_test
