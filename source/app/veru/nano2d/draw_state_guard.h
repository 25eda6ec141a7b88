#pragma once


namespace nano2d
{


   class context;


   // Restores the context's drawing state once when the scope ends, also by an exception;
   // the code that makes the guard saves the state itself.
   class draw_state_guard
   {
   public:


      ::nano2d::context * m_pcontext;


      explicit draw_state_guard(::nano2d::context * pcontext) : m_pcontext(pcontext) {}
      ~draw_state_guard();

      draw_state_guard(const draw_state_guard &) = delete;
      draw_state_guard & operator = (const draw_state_guard &) = delete;


   };


} // namespace nano2d
