#pragma once


#include "veru/micro/elemental.h"


namespace nano { namespace graphics { class icon; } }


namespace micro
{


   // A text or a picture at a fixed place; as a link it takes the focus, follows the mouse and
   // can be clicked.
   class still :
      virtual public ::micro::elemental
   {
   public:


      // Its creators set it after construction when they want a link.
      bool m_bLink = false;
      ::pointer < ::nano::graphics::icon > m_picon;


      still();
      ~still() override;


      virtual void set_icon(::nano::graphics::icon * picon);

      void on_draw(::nano::graphics::device * pdevice) override;
      void on_char(int iCharacter) override;
      void fit_to_text() override;
      void on_mouse_move(::user::mouse * pmouse) override;
      bool is_focusable() override;


   };


} // namespace micro
