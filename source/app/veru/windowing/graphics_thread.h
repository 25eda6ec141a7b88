#pragma once


#include "veru/function/function.h"

#include <condition_variable>
#include <mutex>
#include <thread>


namespace windowing
{


   // The thread that draws one window: it sleeps until a redraw is asked for, then draws once
   // for all the requests that came meanwhile. It ends with the object.
   class graphics_thread
   {
   public:


      std::mutex m_mutex;
      std::condition_variable m_condition;
      int m_iRedrawCount = 0;
      bool m_bFinish = false;
      ::function < void() > m_procedureDraw;
      std::thread m_thread;


      explicit graphics_thread(const ::function < void() > & procedureDraw);
      ~graphics_thread();


      void post_redraw();


   protected:


      void run();


   };


} // namespace windowing
