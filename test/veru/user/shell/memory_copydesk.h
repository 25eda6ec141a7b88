#pragma once


#include "veru/user/shell/copydesk.h"


namespace copydesk_test
{


   // The clipboard of a process without a windowing back-end: a text in memory.
   class memory_copydesk :
      public ::user::copydesk
   {
   public:


      ::string m_str;
      bool m_bHas = false;


      bool _set_plain_text(const ::string & str) override { m_str = str; m_bHas = true; return true; }
      bool _get_plain_text(::string & str) override { str = m_str; return m_bHas; }
      bool _has_plain_text() override { return m_bHas; }
      bool _has_file_list() override { return false; }
      bool _has_image() override { return false; }


   };


} // namespace copydesk_test
