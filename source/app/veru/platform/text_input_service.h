#pragma once


#include "veru/object/particle.h"


namespace platform
{


   // The system's text-input service, where the platform keeps one (an on-screen keyboard or
   // an input method that mirrors the focused control): text controls hand it their text and
   // selection. Its answers are not used.
   class text_input_service :
      virtual public ::particle
   {
   public:


      text_input_service();
      ~text_input_service() override;


      virtual void set_text(const ::string & strText);
      virtual void set_selection(long long iSelBeg, long long iSelEnd);
      virtual void set_selection_and_composition(long long iSelBeg, long long iSelEnd, long long iComposingBeg, long long iComposingEnd);
      // On focus gain, after the selection and the text were handed over; on focus loss.
      virtual void begin_text_input();
      virtual void end_text_input();


   };


} // namespace platform
