#pragma once


#include "veru/string/string.h"
#include "veru/user/input/enum_key.h"


namespace user
{


   // The data of a key event: the raw codes the factory decodes, and the framework's key
   // code and text that the keyboard translation adds.
   class key
   {
   public:


      int m_iReserved = 0;
      unsigned long long m_iKeyCode = 0;
      unsigned long long m_iScanCode = 0;
      int m_iRepeatCount = 0;
      int m_iKeyFlags = 0;
      bool m_bExtendedKey = false;
      int m_iVirtualKey = 0;
      ::user::enum_key m_ekey = ::user::e_key_none;
      ::string m_strText;


      key();
      virtual ~key();


   };


} // namespace user
