#include "veru/user/input/key.h"
#include "windowing_win32/windowing/keyboard.h"
#include "windowing_win32/windowing/windowing.h"

#include <windows.h>

#include <gtest/gtest.h>


TEST(Win32Keyboard, VirtualKeysTranslateByTheTableAndTextKeysStay)
{

   auto pwindowing = ::pointer < ::windowing_win32::windowing >::adopt(new ::windowing_win32::windowing());

   auto pkeyboard = ::pointer < ::windowing_win32::keyboard >::adopt(new ::windowing_win32::keyboard());

   pwindowing->on_keyboard_created(pkeyboard);

   struct case_t { int iVirtualKey; long long iKeyBefore; const char * pszText; long long iExpected; };

   const case_t cases[] =
   {
      { VK_NUMPAD1, 0, "", 0 },
      { 'Q', 0, "", 28 },
      { VK_LCONTROL, 0, "", 0x400000000 },
      { VK_SHIFT, 0, "", 0 },
      { VK_CONTROL, 0, "", 0 },
      { VK_OEM_COMMA, 0, "", 0 },
      { VK_SPACE, 0, "", 43 },
      // A key the message gives by its text keeps that meaning; without text it is translated.
      { 'Q', 1, "x", 1 },
      { 'Q', 1, "", 28 },
      { 'Q', 28, "x", 28 },
   };

   for (const auto & c : cases)
   {

      ::user::key key;

      key.m_iVirtualKey = c.iVirtualKey;

      key.m_ekey = (::user::enum_key) c.iKeyBefore;

      key.m_strText = c.pszText;

      pkeyboard->translate_os_key_message(&key, 0, 0);

      EXPECT_EQ((long long) key.m_ekey, c.iExpected) << "virtual key " << c.iVirtualKey << " text '" << c.pszText << "'";

   }

   pkeyboard->translate_os_key_message(nullptr, 0, 0);

   // Forwarded key translation ends here with no key.
   EXPECT_EQ(pkeyboard->translate_key('Q'), 0);

   pwindowing->finalize();

}
