#include "veru/user/thread.h"
#include "veru/windowing/window.h"


namespace user
{


   thread::thread() = default;


   thread::~thread() = default;


   void thread::initialize_user_thread(::windowing::window * pwindow)
   {

      m_pwindow = pwindow;

   }


   long long thread::finalize()
   {

      m_pwindow.release();

      return ::thread::finalize();

   }


} // namespace user
