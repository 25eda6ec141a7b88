#pragma once


#include "veru/message/enum_message.h"
#include "veru/object/particle.h"


namespace veru
{


   // The operating system's message values and the handled flag.
   class message :
      virtual public ::particle
   {
   public:


      ::enum_message m_emessage = ::e_message_null;
      unsigned long long m_wparam = 0;
      long long m_lparam = 0;
      long long m_lresult = 0;
      bool m_bHandled = false;


      message() = default;
      ~message() override;


      // The object the message comes from; none by default.
      virtual ::particle * get_source();


   };


} // namespace veru
