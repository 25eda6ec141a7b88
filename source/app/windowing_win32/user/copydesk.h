#pragma once


#include "veru/user/copydesk.h"


namespace windowing_win32
{


   // The system clipboard's plain text: Unicode text, with 8-bit text as a fallback.
   class copydesk :
      public ::user::copydesk
   {
   public:


      copydesk();
      ~copydesk() override;


      bool _set_plain_text(const ::string & str) override;
      bool _get_plain_text(::string & str) override;


   };


} // namespace windowing_win32
