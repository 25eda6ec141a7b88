#pragma once


#include <mutex>


namespace windowing
{


   class window;


   // A window's own mutex and its drawing mutex, taken together: the drawing pass holds the
   // drawing mutex while it takes the window's, so taking the two one after the other
   // deadlocks against a frame drawn meanwhile. A null window locks nothing.
   class window_and_draw_lock
   {
   public:


      explicit window_and_draw_lock(::windowing::window * pwindow);


   protected:


      std::unique_lock < std::recursive_mutex > m_lockWindow;
      std::unique_lock < std::recursive_mutex > m_lockDraw;


   };


} // namespace windowing
