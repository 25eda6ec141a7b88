#pragma once


#include "veru/micro/elemental.h"


namespace micro
{


   // The push button: a framed, centred caption that reports a click or Enter and Space by its id.
   class button :
      virtual public ::micro::elemental
   {
   public:


      long long m_iResult = 2;
      // Carried for its owner; nothing here reads it.
      char m_chLetter = 0;


      button();
      ~button() override;


      void on_draw(::nano::graphics::device * pdevice) override;
      void on_char(int iCharacter) override;
      bool is_focusable() override;


   };


} // namespace micro
