#pragma once


#include "led_design/document/frame_lock.h"
#include "led_design/document/Global.h"
#include "veru/object/synchronous_lock.h"

#include <atomic>
#include <chrono>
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
      std::thread m_thread;


      explicit frame_lock_holder(::Global * pglobal) :
         m_thread([this, pglobal]() { hold(pglobal); })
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

         while (!m_bRelease)
         {

            std::this_thread::sleep_for(std::chrono::milliseconds(1));

         }

      }


   };


} // namespace led_design_test
